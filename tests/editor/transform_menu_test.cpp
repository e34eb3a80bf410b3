// The 变换 menu through its handlers, the dialogs answered by the test host: the copies each
// command makes from the selection, cancelled dialogs, refusals (which change nothing), the marks,
// and the enabling of the items when the menu opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "../support/logged_figure.h"
#include "editing/transform_dialogs.h"
#include "editor_fixture.h"
#include "model/lookup.h"
#include "model/recalc.h"

using namespace forms;
using model::Engine;

namespace {

class TransformMenuTest : public EditorTest {
 protected:
  // A(1,0,0), B(0,2,0), C(0,0,3), P(1,1,1); line 线A through A and B; plane 面A (A B C); the free
  // variable a = 90 and the text variable s.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 1, 0, 0);
    fig.Point("B", 0, 2, 0);
    fig.Point("C", 0, 0, 3);
    fig.Point("P", 1, 1, 1);
    fig.Line("线A", "A", "B", model::lkLine);
    fig.Face("面A", {"A", "B", "C"});
    fig.Variable("a", model::vsFree, "90");
    f.vars.items[fig.Variable("s", model::vsFree, "abc")].valueType = model::vtString;
    model::RecalcModel(f, 1);
    f.modifiedCount = 0;
    return f;
  }

  static void Select(Engine& e, const std::string& names) {
    EXPECT_TRUE(model::testing::SelectNames(e, names)) << names;
  }

  TMenuItem* Item(const std::string& name) const {
    auto* item = dynamic_cast<TMenuItem*>(form->FindComponent(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  // Opens the 变换 menu (enabling its items) and clicks the item, as the menu does.
  void Choose(const std::string& name) {
    form->B3->Click();
    Item(name)->Click();
  }
  // Calls the item's command whatever the enabling says.
  void Run(const std::string& name) { Item(name)->OnClick(Item(name)); }

  // The selected objects: for a point "name:derivation p1 p2 p3 mode [param1|param2|param3|param4]".
  static std::string Describe(const Engine& e) {
    std::ostringstream out;
    auto parent = [](int type, const std::string& name) {
      return type ? std::to_string(type) + ":" + name : "-";
    };
    for (int k = 0; k < e.selCount; ++k) {
      const Engine::SelEntry s = e.selList[static_cast<size_t>(k)];
      if (k) out << ", ";
      if (s.type != model::otPoint) {
        out << "type " << s.type;
        continue;
      }
      const Engine::dot& d = *e.dotPool[static_cast<size_t>(s.index)];
      out << d.name << ':' << d.derivation << ' ' << parent(d.parent1Type, d.parent1Name) << ' '
          << parent(d.parent2Type, d.parent2Name) << ' ' << parent(d.parent3Type, d.parent3Name) << ' '
          << d.transformMode << " [" << d.param1 << '|' << d.param2 << '|' << d.param3 << '|' << d.param4
          << ']';
    }
    return out.str();
  }

  // The one message shown, or none for "".
  void ExpectMessage(const std::string& message) const {
    if (message.empty()) {
      EXPECT_TRUE(host.Messages.empty());
    } else {
      ASSERT_EQ(host.Messages.size(), 1u);
      EXPECT_EQ(host.Messages[0].Text, message);
    }
  }

  // Everything a refused command must leave alone.
  static std::string State(const Engine& e) {
    std::ostringstream out;
    out << e.dotCount << " log " << e.buildLogCount << " mod " << e.modifiedCount << " names "
        << e.dotNameCounter << " marks " << e.centreMark << ',' << e.axisMark << ',' << e.mirrorMark << ','
        << e.vectorMarkStart << ',' << e.vectorMarkEnd << " sel";
    for (int k = 0; k < e.selCount; ++k) out << ' ' << e.selList[k].type << ':' << e.selList[k].index;
    return out.str();
  }

  // Marks set as "centre,axis,mirror,vector start,vector end".
  static void SetMarks(Engine& e, const std::string& marks) {
    size_t from = 0;
    for (std::string* m : {&e.centreMark, &e.axisMark, &e.mirrorMark, &e.vectorMarkStart, &e.vectorMarkEnd}) {
      const size_t to = std::min(marks.find(',', from), marks.size());
      *m = from < marks.size() ? marks.substr(from, to - from) : "";
      from = to + 1;
    }
  }

  // Dialog scripts.
  static std::function<void(TPyForm&)> PyByAxes(const char* x, const char* y, const char* z) {
    return [=](TPyForm& d) {
      d.RadioButton1->Click();
      d.Edit1->SetText(x), d.Edit2->SetText(y), d.Edit5->SetText(z);
      d.Button1->Click();
    };
  }
  static std::function<void(TPyForm&)> PyByVector(bool radians, const char* amount, const char* alpha,
                                                  const char* beta, const char* gamma) {
    return [=](TPyForm& d) {
      d.RadioButton2->Click();
      (radians ? d.RadioButton6 : d.RadioButton5)->Click();
      d.Edit3->SetText(amount), d.Edit4->SetText(alpha), d.Edit6->SetText(beta), d.Edit7->SetText(gamma);
      d.Button1->Click();
    };
  }
  static std::function<void(TXzForm&)> Xz(bool radians, const char* angle, bool keep = true) {
    return [=](TXzForm& d) {
      (radians ? d.RadioButton6 : d.RadioButton5)->Click();
      d.Edit1->SetText(angle);
      d.CheckBox1->SetChecked(keep);
      d.Button1->Click();
    };
  }
  static std::function<void(TSfForm&)> Sf(const char* factor) {
    return [=](TSfForm& d) {
      d.Edit1->SetText(factor);
      d.Button1->Click();
    };
  }
  static void Jx(TJxForm& d) { d.Button1->Click(); }
};

struct CopyCase {
  const char* item;
  const char* marks;  // centre,axis,mirror,vector start,vector end
  const char* selection;
  std::function<void(testhost::TestHost&)> dialog;
  const char* copies;  // Describe() afterwards
};

}  // namespace

// Each command and form: one copy per selected point in click order, the reference object and
// other kinds passed over; the copies become the selection, each logged and counted once.
TEST_F(TransformMenuTest, CopiesFollowTheSelectionAndTheDialog) {
  const CopyCase cases[] = {
      {"N20", "", "A 线A B", [](testhost::TestHost& h) { h.ExpectModal<TPyForm>(PyByAxes("1", "a", "-3")); },
       "D:20 1:A - - 0 [1|a|-3|], E:20 1:B - - 0 [1|a|-3|]"},
      {"N20", "", "P",
       [](testhost::TestHost& h) { h.ExpectModal<TPyForm>(PyByVector(false, "2", "90", "90", "")); },
       "D:20 1:P - - 2 [2|90|90|]"},
      {"N20", "", "面A C",
       [](testhost::TestHost& h) { h.ExpectModal<TPyForm>(PyByVector(true, "a", "", "0.5", "1")); },
       "D:20 1:C - - 1 [a||0.5|1]"},
      // The dialog opens on the marked vector.
      {"N20", ",,,A,B", "C P",
       [](testhost::TestHost& h) { h.ExpectModal<TPyForm>([](TPyForm& d) { d.Button1->Click(); }); },
       "D:20 1:C 1:A 1:B 3 [|||], E:20 1:P 1:A 1:B 3 [|||]"},
      {"X6", "", "线A C P", [](testhost::TestHost& h) { h.ExpectModal<TXzForm>(Xz(false, "30")); },
       "D:21 2:线A 1:C - 1 [30|||], E:21 2:线A 1:P - 1 [30|||]"},
      {"X6", ",坐标轴Z", "A B", [](testhost::TestHost& h) { h.ExpectModal<TXzForm>(Xz(true, "1.5")); },
       "D:21 2:坐标轴Z 1:A - 0 [1.5|||], E:21 2:坐标轴Z 1:B - 0 [1.5|||]"},
      // With a mark the first selected point is copied too.
      {"X6", ",线A", "C", [](testhost::TestHost& h) { h.ExpectModal<TXzForm>(Xz(false, "a")); },
       "D:21 2:线A 1:C - 1 [a|||]"},
      {"N21", "", "P A 线A B", [](testhost::TestHost& h) { h.ExpectModal<TSfForm>(Sf("2")); },
       "D:22 1:P 1:A - 0 [2|||], E:22 1:P 1:B - 0 [2|||]"},
      {"N21", "C", "A B", [](testhost::TestHost& h) { h.ExpectModal<TSfForm>(Sf("a")); },
       "D:22 1:C 1:A - 0 [a|||], E:22 1:C 1:B - 0 [a|||]"},
      {"N21", "原点", "P", [](testhost::TestHost& h) { h.ExpectModal<TSfForm>(Sf("-1")); },
       "D:22 1:原点 1:P - 0 [-1|||]"},
      {"F2", "", "面A P C", [](testhost::TestHost& h) { h.ExpectModal<TJxForm>(Jx); },
       "D:23 3:面A 1:P - 0 [|||], E:23 3:面A 1:C - 0 [|||]"},
      {"F2", ",,XY面", "A", [](testhost::TestHost& h) { h.ExpectModal<TJxForm>(Jx); },
       "D:23 3:XY面 1:A - 0 [|||]"},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.marks + " / " + c.selection);
    TMainForm& f = StartWithFigure();
    SetMarks(f, c.marks);
    Select(f, c.selection);
    const int points = f.dotCount, log = f.buildLogCount;
    c.dialog(host);
    MarkView();
    Choose(c.item);
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(Describe(f), c.copies);
    for (int k = 0; k < f.selCount; ++k) {
      EXPECT_EQ(f.selList[k].index, points + k);
      const Engine::LogEntry& entry = f.BuildLog[static_cast<size_t>(log + k)];
      EXPECT_EQ(entry.drawType * 10 + entry.recalcType, 11);
      EXPECT_EQ(entry.slot, points + k);
    }
    EXPECT_EQ(f.dotCount, points + f.selCount);
    EXPECT_EQ(f.buildLogCount, log + f.selCount);
    EXPECT_EQ(f.modifiedCount, f.selCount);
    EXPECT_TRUE(Redrawn());
    EXPECT_TRUE(host.Messages.empty());
    Application->DestroyForms();
  }
}

// A cancelled dialog changes nothing; only 缩放 and 镜像 have put the marked object in front by then.
TEST_F(TransformMenuTest, CancelledDialogsMakeNothing) {
  const struct {
    const char* item;
    const char* dialog;
    const char* marks;
    const char* selectionAfter;  // Describe() of the selection "C A B" afterwards
  } cases[] = {
      {"N20", "PyForm", "", "C:0 - - - 0 [|||], A:0 - - - 0 [|||], B:0 - - - 0 [|||]"},
      {"X6", "XzForm", ",坐标轴Z", "C:0 - - - 0 [|||], A:0 - - - 0 [|||], B:0 - - - 0 [|||]"},
      {"N21", "SfForm", "P", "P:0 - - - 0 [|||], C:0 - - - 0 [|||], A:0 - - - 0 [|||], B:0 - - - 0 [|||]"},
      {"F2", "JxForm", ",,面A", "type 3, C:0 - - - 0 [|||], A:0 - - - 0 [|||], B:0 - - - 0 [|||]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    TMainForm& f = StartWithFigure();
    SetMarks(f, c.marks);
    Select(f, "C A B");
    host.ExpectModal(c.dialog, [](TForm& d) { dynamic_cast<TPropertyDialog&>(d).Button2->Click(); });
    const int points = f.dotCount, log = f.buildLogCount;
    MarkView();
    Choose(c.item);
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(host.ModalForms.size(), 1u);
    EXPECT_EQ(Describe(f), c.selectionAfter);
    EXPECT_EQ(f.dotCount, points);
    EXPECT_EQ(f.buildLogCount, log);
    EXPECT_EQ(f.modifiedCount, 0);
    EXPECT_FALSE(Redrawn());
    host.ModalForms.clear();
    Application->DestroyForms();
  }
}

namespace {
struct RefusalCase {
  const char* item;
  const char* marks;
  const char* selection;
  std::function<void(Engine&)> prepare;
  const char* message;  // "" for a silent refusal
};
}  // namespace

// A refused command shows no dialog and changes nothing: counts, log, name counter, marks,
// selection and modifiedCount stay; only a table or log without room for every copy says so.
TEST_F(TransformMenuTest, RefusalsChangeNothing) {
  auto fullLogForTwo = [](Engine& e) { e.buildLogCount = model::kLogCapacity - 1; };
  // The selection filled up with the line 线A after its point.
  auto fullSelection = [](Engine& e) {
    for (int k = e.selCount; k < model::kSelectionCapacity; ++k)
      e.selList[static_cast<size_t>(k)] = {model::otLine, 0};
    e.selCount = model::kSelectionCapacity;
  };
  const RefusalCase cases[] = {
      // Nothing to copy.
      {"N20", "", "", {}, ""},
      {"N20", "", "线A 面A", {}, ""},
      {"X6", "", "线A", {}, ""},
      {"N21", "", "P 线A", {}, ""},
      {"F2", "", "面A", {}, ""},
      // The first selected object of the wrong kind.
      {"X6", "", "A B", {}, ""},
      {"X6", "", "面A A", {}, ""},
      {"N21", "", "线A A", {}, ""},
      {"F2", "", "A B", {}, ""},
      {"F2", "", "线A A", {}, ""},
      // A mark naming nothing, or an object of another kind.
      {"X6", ",线Q", "A", {}, ""},
      {"X6", ",A", "线A A", {}, ""},
      {"N21", "Q", "P A", {}, ""},
      {"N21", "线A", "P A", {}, ""},
      {"F2", ",,面Q", "面A A", {}, ""},
      {"F2", ",,A", "面A A", {}, ""},
      // No room in front of a full selection for the marked object.
      {"X6", ",坐标轴Z", "A", fullSelection, ""},
      {"N21", "P", "A", fullSelection, ""},
      {"F2", ",,XY面", "A", fullSelection, ""},
      // No room in the log or the point table for every copy.
      {"N20", "", "A B", fullLogForTwo, "器件用完了"},
      {"X6", "", "线A A B", fullLogForTwo, "器件用完了"},
      {"N21", "P", "A B", fullLogForTwo, "器件用完了"},
      {"F2", "", "面A A B", fullLogForTwo, "器件用完了"},
      {"N20", "", "A B C P A B C P A B", [](Engine& e) { e.dotCount = 990; }, "器件用完了"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.marks + " / " + c.selection);
    TMainForm& f = StartWithFigure();
    const int points = f.dotCount;
    SetMarks(f, c.marks);
    Select(f, c.selection);
    if (c.prepare) c.prepare(f);
    const std::string before = State(f);
    host.Messages.clear();
    MarkView();
    Run(c.item);
    EXPECT_EQ(State(f), before);
    EXPECT_TRUE(host.ModalForms.empty());
    EXPECT_FALSE(Redrawn());
    ExpectMessage(c.message);
    f.dotCount = points;
    f.buildLogCount = 0;
    Application->DestroyForms();
  }
}

// 平移 by the marked vector whose points are gone: the dialog was confirmed, nothing is made.
TEST_F(TransformMenuTest, TranslationByAVectorWhosePointsAreGone) {
  for (const char* marks : {",,,Q,B", ",,,A,Q"}) {
    SCOPED_TRACE(marks);
    TMainForm& f = StartWithFigure();
    SetMarks(f, marks);
    Select(f, "C");
    host.ExpectModal<TPyForm>([](TPyForm& d) {
      EXPECT_TRUE(d.RadioButton3->Checked());
      d.Button1->Click();
    });
    const std::string before = State(f);
    MarkView();
    Run("N20");
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(State(f), before);
    EXPECT_FALSE(Redrawn());
    Application->DestroyForms();
  }
}

// "保持动态约束关系" unticked: the copies are free points where they were first computed, and stay
// there when their source moves.
TEST_F(TransformMenuTest, WithoutConstraintsTheCopiesAreFree) {
  TMainForm& f = StartWithFigure();
  Select(f, "坐标轴Z A");
  host.ExpectModal<TXzForm>(Xz(false, "180", false));
  Choose("X6");
  EXPECT_EQ(Describe(f), "D:0 - - - 1 [|||]");  // the unit stays in transformMode
  const Engine::dot& copy = *f.dotPool[static_cast<size_t>(f.selList[0].index)];
  EXPECT_NEAR(copy.x, -1.0f, 1e-5);
  f.dotPool[0]->x = 5;
  model::RecalcModel(f, 1);
  EXPECT_NEAR(copy.x, -1.0f, 1e-5);
  EXPECT_NEAR(copy.y, 0.0f, 1e-5);
  // The option box is kept for the next showing.
  Select(f, "坐标轴Z B");
  host.ExpectModal<TXzForm>([](TXzForm& d) {
    EXPECT_FALSE(d.CheckBox1->Checked());
    d.Button2->Click();
  });
  Choose("X6");
  EXPECT_TRUE(host.Failures.empty());
}

// A rotation angle given as a variable is stored as its name: the copy turns with the variable. A
// text variable is refused by the dialog, which stays open.
TEST_F(TransformMenuTest, RotationAngleMayNameAVariable) {
  TMainForm& f = StartWithFigure();
  Select(f, "坐标轴Z A");
  host.ExpectModal<TXzForm>([](TXzForm& d) {
    d.RadioButton5->Click();
    d.Edit1->SetText("s");
    d.Button1->Click();
    d.Edit1->SetText("a");
    d.Button1->Click();
  });
  Choose("X6");
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "这不是一个有效的数值,也不是一个有限的变量名");
  EXPECT_EQ(Describe(f), "D:21 2:坐标轴Z 1:A - 1 [a|||]");
  const Engine::dot& copy = *f.dotPool[static_cast<size_t>(f.selList[0].index)];
  EXPECT_NEAR(copy.x, 0.0f, 1e-5);
  EXPECT_NEAR(copy.y * copy.y, 1.0f, 1e-5);  // a quarter turn
  f.vars.items[model::FindBl(f, "a")].value = "180";
  model::RecalcModel(f, 1);
  EXPECT_NEAR(copy.x, -1.0f, 1e-5);
  EXPECT_NEAR(copy.y, 0.0f, 1e-5);
}

// The mark commands set a mark from a fitting selection and do nothing otherwise; the cancel
// commands empty theirs. None changes the model, modifiedCount or the view.
TEST_F(TransformMenuTest, MarksAreSetAndCleared) {
  const struct {
    const char* item;
    const char* selection;
    const char* marks;  // centre,axis,mirror,vector start,vector end afterwards
    const char* message;
  } cases[] = {
      {"N236", "P", "P,x,x,x,x", ""},
      {"N236", "原点", "原点,x,x,x,x", ""},
      {"N236", "P A", "x,x,x,x,x", ""},
      {"N236", "线A", "x,x,x,x,x", ""},
      {"N239", "P", ",x,x,x,x", ""},
      {"N63", "线A", "x,线A,x,x,x", ""},
      {"N63", "坐标轴X", "x,坐标轴X,x,x,x", ""},
      {"N63", "线A 面A", "x,x,x,x,x", ""},
      {"N63", "A", "x,x,x,x,x", ""},
      {"N68", "", "x,,x,x,x", ""},
      {"N237", "面A", "x,x,面A,x,x", ""},
      {"N237", "YZ面", "x,x,YZ面,x,x", ""},
      {"N237", "", "x,x,x,x,x", ""},
      {"N237", "线A", "x,x,x,x,x", ""},
      {"N240", "面A", "x,x,,x,x", ""},
      {"N238", "B A", "x,x,x,B,A", ""},
      {"N238", "C P 线A", "x,x,x,C,P", ""},
      {"N238", "A", "x,x,x,,", "请以先后顺序选中两个点代表一个向量"},
      {"N238", "A 线A", "x,x,x,,", "请以先后顺序选中两个点代表一个向量"},
      {"N238", "面A A B", "x,x,x,,", "请以先后顺序选中两个点代表一个向量"},
      {"W1", "A B", "x,x,x,,", ""},
  };
  TMainForm& f = StartWithFigure();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " / " + c.selection);
    SetMarks(f, "x,x,x,x,x");
    Select(f, c.selection);
    const int points = f.dotCount, log = f.buildLogCount, selected = f.selCount;
    host.Messages.clear();
    MarkView();
    Run(c.item);
    EXPECT_EQ(f.centreMark + "," + f.axisMark + "," + f.mirrorMark + "," + f.vectorMarkStart + "," +
                  f.vectorMarkEnd,
              c.marks);
    EXPECT_EQ(f.dotCount, points);
    EXPECT_EQ(f.buildLogCount, log);
    EXPECT_EQ(f.selCount, selected);
    EXPECT_EQ(f.modifiedCount, 0);
    EXPECT_FALSE(Redrawn());
    ExpectMessage(c.message);
  }
}

// Opening 变换 enables exactly the items that fit the selection and the marks.
TEST_F(TransformMenuTest, OpeningTheMenuEnablesFittingItems) {
  const struct {
    const char* marks;
    const char* selection;
    const char* enabled;
  } cases[] = {
      {"", "", ""},
      {"", "A", "N20 N236"},
      {"", "A B", "N20 N21 N238"},
      {"", "A B C", "N20 N21"},
      {"", "线A", "N63"},
      {"", "线A A", "N20 X6"},
      {"", "线A 面A", ""},
      {"", "A 线A", "N20"},
      {"", "面A", "N237"},
      {"", "面A 线A B", "N20 F2"},
      {"", "A 面A", "N20"},
      {"A,,,,", "", "N239"},
      {"A,,,,", "线A", "N239 N63"},
      {"A,,,,", "线A B", "N20 X6 N21 N239"},
      {",线A,,,", "A", "N20 X6 N236 N68"},
      {",线A,,,", "面A", "N68 N237"},
      {",,面A,,", "A", "N20 F2 N236 N240"},
      // A mark is not looked up when the menu opens.
      {"Q,Q,Q,Q,Q", "B", "N20 X6 N21 F2 N236 N239 N68 N240 W1"},
      {",,,A,", "", "W1"},
      {",,,,B", "", ""},
  };
  TMainForm& f = StartWithFigure();
  const auto enabledNames = [&] {
    std::string out;
    for (TMenuItem* item :
         {f.N20, f.X6, f.N21, f.F2, f.N236, f.N239, f.N63, f.N68, f.N237, f.N240, f.N238, f.W1})
      if (item->Enabled) out += (out.empty() ? "" : " ") + item->Name;
    return out;
  };
  EXPECT_EQ(enabledNames(), "");  // before the menu first opens
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.marks) + " / " + c.selection);
    SetMarks(f, c.marks);
    Select(f, c.selection);
    f.B3->Click();
    EXPECT_EQ(enabledNames(), c.enabled);
  }
}

// A shortcut runs the enabling first: Ctrl+F7 scales about the first selected point, and does
// nothing when a line comes first.
TEST_F(TransformMenuTest, ShortcutsRunTheEnablingFirst) {
  TMainForm& f = StartWithFigure();
  Select(f, "线A A");
  f.B3->Click();
  Select(f, "P A");
  host.ExpectModal<TSfForm>(Sf("3"));
  EXPECT_TRUE(f.MainMenu1->DispatchShortCut("Ctrl+F7"));
  EXPECT_EQ(Describe(f), "D:22 1:P 1:A - 0 [3|||]");
  Select(f, "线A A");
  const std::string before = State(f);
  f.MainMenu1->DispatchShortCut("Ctrl+F7");
  EXPECT_EQ(State(f), before);
  EXPECT_TRUE(host.Failures.empty());
}
