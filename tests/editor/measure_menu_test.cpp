// The 度量 menu and the attribute commands of the 程序 menu through their handlers, the dialog "度量"
// answered by the test host: what each command previews and makes, the order 距离 and 夹角 give the
// selection, the angle buttons, the text box and its placement, cancelling, full tables, and the
// enabling of the menu's items.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editor/measure_forms.h"
#include "editor_fixture.h"
#include "model/lookup.h"
#include "model/recalc.h"

using namespace forms;
using model::Engine;

namespace {

class MeasureMenuTest : public EditorTest {
 protected:
  // A(1,0,0), B(0,0,0), C(0,1,0), D(4,4,0), E(0,0,3), F(3,0,0), G(0,4,0); the segment 线A = BD,
  // the ray 线B = BF, the segment 线D = BE; the triangle 面A = BFG; the circle 圆A about B through F;
  // the text box 辅A showing "注释" and the button 辅B.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 1, 0, 0);
    fig.Point("B", 0, 0, 0);
    fig.Point("C", 0, 1, 0);
    fig.Point("D", 4, 4, 0);
    fig.Point("E", 0, 0, 3);
    fig.Point("F", 3, 0, 0);
    fig.Point("G", 0, 4, 0);
    fig.Line("线A", "B", "D");
    fig.Line("线B", "B", "F", model::lkRay);
    fig.Line("线D", "B", "E");
    fig.Face("面A", {"B", "F", "G"});
    fig.Circle("圆A", "B", "F", "G");
    fig.TextBox("辅A", -1).text = "注释";
    fig.TextBox("辅B", -1).kind = model::dkButton;
    model::RecalcModel(f, 1);
    f.modifiedCount = 0;
    return f;
  }

  void Select(const std::string& names) { EXPECT_TRUE(model::testing::SelectNames(*form, names)) << names; }
  void SelectDevice(const std::string& name) {
    form->selCount = 1;
    form->selList[0] = {model::otDevice, model::FindFxbl(*form, name)};
  }
  std::string Selection() const {
    std::ostringstream out;
    for (int k = 0; k < form->selCount; ++k) {
      const Engine::SelEntry s = form->selList[k];
      out << (k ? " " : "") << *model::NameAt(*form, s.type, s.index);
    }
    return out.str();
  }

  TMenuItem* Item(const std::string& name) const {
    auto* item = dynamic_cast<TMenuItem*>(form->FindComponent(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  // Opens the 度量 menu (enabling its items) and clicks the item, as the menu does.
  void Choose(const std::string& name) {
    form->N26->Click();
    Item(name)->Click();
  }
  // Calls the item's command whatever the enabling says (a shortcut).
  void Run(const std::string& name) { Item(name)->OnClick(Item(name)); }

  // What the dialog showed when it opened.
  struct Shown {
    std::string label1, edit1, edit2, edit3, unit, preview;
    bool angleButtons = false, degrees = false, ticked = false;
  };
  // Answers the next 度量 dialog: records what it shows, lets `act` work on it, then confirms (or
  // cancels).
  void Answer(Shown& shown, std::function<void(TDlForm&)> act = {}, bool confirm = true) {
    host.ExpectModal<TDlForm>([&shown, act, confirm](TDlForm& d) {
      shown = {d.Label1->Caption,
               d.Edit1->Text(),
               d.Edit2->Text(),
               d.Edit3->Text(),
               d.ComboBox1->Text(),
               d.Label6->Caption,
               d.RadioButton1->Visible && d.RadioButton2->Visible,
               d.RadioButton1->Checked(),
               d.CheckBox1->Checked()};
      if (act) act(d);
      (confirm ? d.Button1 : d.Button2)->Click();
    });
  }

  const Engine::bl& LastVar() const { return form->vars.items[form->vars.count - 1]; }
  // Everything a refused or cancelled command must leave alone.
  std::string State() const {
    std::ostringstream out;
    out << "vars " << form->vars.count << " devices " << form->fxblCount << " log " << form->buildLogCount
        << " mod " << form->modifiedCount << " cmd '" << form->lastCommand << "' at " << form->nextDeviceX
        << ',' << form->nextDeviceY;
    return out.str();
  }
};

// 长度 of the segment (0,0,0)-(4,4,0) with the name proposed and the unit 厘米: the dialog, the
// variable, the text box at the placement point, its log entry and the redraw.
TEST_F(MeasureMenuTest, LengthMakesTheVariableAndItsTextBox) {
  TMainForm& f = StartWithFigure();
  Select("线A");
  const int log = f.buildLogCount;
  Shown shown;
  Answer(shown, [](TDlForm& d) { d.ComboBox1->ChooseItem(0); });
  MarkView();
  Choose("C3");
  ASSERT_TRUE(host.Failures.empty());
  EXPECT_EQ(shown.label1, "线A长度=");
  EXPECT_EQ(shown.edit2, "a");
  EXPECT_EQ(shown.edit3, "(a)线A长度=");
  EXPECT_EQ(shown.edit1, "5.65685415267944");
  EXPECT_EQ(shown.unit, "");
  EXPECT_EQ(shown.preview, "(a)线A长度=5.65685415267944");
  EXPECT_FALSE(shown.angleButtons);

  ASSERT_EQ(f.vars.count, 2);
  const Engine::bl& v = LastVar();
  EXPECT_EQ(v.name, "a");
  EXPECT_EQ(v.description, "线A长度=");
  EXPECT_EQ(v.source, model::vsMeasure);
  EXPECT_EQ(v.measureKind, model::mkLength);
  EXPECT_EQ(v.obj1Type, model::otLine);
  EXPECT_EQ(v.obj1Name, "线A");
  EXPECT_EQ(v.value, "5.65685415267944");
  EXPECT_EQ(f.lastCommand, "度量长度");
  EXPECT_EQ(f.modifiedCount, 1);

  ASSERT_EQ(f.fxblCount, 3);
  const Engine::fxbl& box = *f.fxblPool[2];
  EXPECT_EQ(box.kind, model::dkTextBox);
  EXPECT_EQ(box.textTemplate, "(a)线A长度=?厘米");
  EXPECT_EQ(box.text, "(a)线A长度=5.65685415267944厘米");
  EXPECT_EQ(box.boundVar, 201);
  EXPECT_EQ(box.left, 10.0f);
  EXPECT_EQ(box.top, 10.0f);
  EXPECT_GT(box.right, box.left);
  EXPECT_GT(box.bottom, box.top);
  EXPECT_EQ(f.nextDeviceY, 40);
  ASSERT_EQ(f.buildLogCount, log + 1);
  EXPECT_EQ(f.BuildLog[log].drawType, model::otDevice);
  EXPECT_EQ(f.BuildLog[log].recalcType, model::otDevice);
  EXPECT_EQ(f.BuildLog[log].slot, 2);
  EXPECT_TRUE(Redrawn());

  // The box follows the variable once the figure is recomputed.
  model::RecalcModel(f, 1);
  EXPECT_EQ(box.text, "(a)线A长度=5.66厘米");
}

// Every item through the menu, each on a fresh name "a": its description, value, label, the
// template of its text box (with the unit the command proposes), the angle buttons, and the
// variable's kind or attribute and the objects in the stored order.
TEST_F(MeasureMenuTest, EachItemMeasuresItsSelection) {
  TMainForm& f = StartWithFigure();
  struct Case {
    const char* item;
    const char* selection;
    const char* label1;
    const char* edit1;
    const char* unit;
    bool angleButtons;
    int kind;
    const char* attribute;
    const char* objects;  // the selection afterwards, which is the variable's order
    const char* command;
  } cases[] = {
      {"C3", "线A", "线A长度=", "5.65685415267944", "", false, 4, "", "线A", "度量长度"},
      {"N36", "面A E", "E到面A的距离=", "3", "", false, 3, "", "E 面A", "度量距离"},
      {"N36", "线B C", "C到线B的距离=", "1", "", false, 3, "", "C 线B", "度量距离"},
      {"N2", "圆A", "圆A半径=", "3", "", false, 10, "", "圆A", ""},
      {"N170", "面A", "面A周长=", "12", "", false, 8, "", "面A", ""},
      {"N171", "圆A", "圆A面积=", "28.2743339538574", "", false, 9, "", "圆A", ""},
      {"N41", "A B C", "∠ABC=", "90", "°", true, 1, "", "A B C", "度量角度"},
      {"I1", "面A 线D", "线D-面A夹角=", "90", "°", true, 6, "", "线D 面A", "度量夹角"},
      {"X8", "D", "D的X坐标=", "4", "", false, 0, "x", "D", "度量X坐标"},
      {"Y1", "D", "D的Y坐标=", "4", "", false, 0, "y", "D", "度量Y坐标"},
      {"Z1", "E", "E的Z坐标=", "3", "", false, 0, "z", "E", "度量Z坐标"},
      {"N206", "B D", "向量B->D的模=", "5.65685415267944", "", false, 20, "", "B D", "度量向量的模"},
      {"N207", "B A", "向量B->A的辐角α=", "0", "°", true, 21, "", "B A", "度量向量的辐角α"},
      {"N69", "B A", "向量B->A的辐角β=", "90", "°", true, 22, "", "B A", "度量向量的辐角β"},
      {"N70", "B E", "向量B->E的辐角γ=", "0", "°", true, 23, "", "B E", "度量向量的辐角γ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.selection);
    f.vars.count = 1;
    f.blNameCounter = -1;
    f.lastCommand = "";
    Select(c.selection);
    Shown shown;
    Answer(shown);
    Choose(c.item);
    ASSERT_TRUE(host.Failures.empty());
    EXPECT_EQ(shown.label1, c.label1);
    EXPECT_EQ(shown.edit1, c.edit1);
    EXPECT_EQ(shown.edit3, std::string("(a)") + c.label1);
    EXPECT_EQ(shown.unit, c.unit);
    EXPECT_EQ(shown.angleButtons, c.angleButtons);
    if (c.angleButtons) {
      EXPECT_TRUE(shown.degrees);
    }
    EXPECT_FALSE(f.DlForm->RadioButton1->Visible || f.DlForm->RadioButton2->Visible);  // hidden on close

    ASSERT_EQ(f.vars.count, 2);
    const Engine::bl& v = LastVar();
    EXPECT_EQ(v.source, *c.attribute ? model::vsAttribute : model::vsMeasure);
    EXPECT_EQ(v.measureKind, c.kind);
    EXPECT_EQ(v.attribute, c.attribute);
    EXPECT_EQ(v.value, c.edit1);
    EXPECT_EQ(v.description, c.label1);
    EXPECT_EQ(Selection(), c.objects);
    std::string objects = v.obj1Name;
    for (const std::string* n : {&v.obj2Name, &v.obj3Name})
      if (!n->empty()) objects += " " + *n;
    EXPECT_EQ(objects, c.objects);
    EXPECT_EQ(f.lastCommand, c.command);
    const Engine::fxbl& box = *f.fxblPool[f.fxblCount - 1];
    EXPECT_EQ(box.textTemplate, std::string("(a)") + c.label1 + "?" + c.unit);
    EXPECT_EQ(box.boundVar, 201);
  }
}

// 角度 previews degrees; 弧度 converts the preview and makes a radian variable; the next angle opens
// with 角度 chosen and its own value again.
TEST_F(MeasureMenuTest, AngleInDegreesOrRadians) {
  TMainForm& f = StartWithFigure();
  Select("A B C");
  Shown first, second, third;
  std::string radianEdit1, radianUnit, radianPreview;
  Answer(first);
  Answer(second, [&](TDlForm& d) {
    d.RadioButton2->Click();
    radianEdit1 = d.Edit1->Text();
    radianUnit = d.ComboBox1->Text();
    radianPreview = d.Label6->Caption;
  });
  Answer(third);
  Choose("N41");
  ASSERT_EQ(f.vars.count, 2);
  EXPECT_EQ(LastVar().measureKind, model::mkAngleDeg);
  EXPECT_EQ(LastVar().value, "90");
  Choose("N41");
  ASSERT_EQ(f.vars.count, 3);
  EXPECT_EQ(LastVar().measureKind, model::mkAngleRad);
  EXPECT_EQ(LastVar().value, "1.5707963267949");
  EXPECT_EQ(f.fxblPool[f.fxblCount - 1]->textTemplate, "(b)∠ABC=?弧度");
  Select("F B A");
  Choose("N41");
  ASSERT_TRUE(host.Failures.empty());

  EXPECT_EQ(first.preview, "(a)∠ABC=90°");
  EXPECT_TRUE(first.degrees);
  EXPECT_EQ(radianEdit1, "1.5707963267949");
  EXPECT_EQ(radianUnit, "弧度");
  EXPECT_EQ(radianPreview, "(b)∠ABC=1.5707963267949弧度");
  EXPECT_TRUE(third.degrees);
  EXPECT_TRUE(third.angleButtons);
  EXPECT_EQ(third.unit, "°");
  EXPECT_EQ(third.edit1, "0");
  EXPECT_EQ(LastVar().measureKind, model::mkAngleDeg);
}

// 向量的模 never offers 角度 or 弧度, even right after a direction angle measured in radians.
TEST_F(MeasureMenuTest, VectorModulusHasNoAngleButtons) {
  StartWithFigure();
  Select("B D");
  Shown angle, modulus;
  Answer(angle, [](TDlForm& d) { d.RadioButton2->Click(); });
  Answer(modulus);
  Choose("N207");
  EXPECT_EQ(LastVar().measureKind, model::mkVectorAlphaRad);
  Choose("N206");
  ASSERT_TRUE(host.Failures.empty());
  EXPECT_TRUE(angle.angleButtons);
  EXPECT_FALSE(modulus.angleButtons);
  EXPECT_EQ(modulus.unit, "");
  EXPECT_EQ(LastVar().measureKind, model::mkVectorLength);
}

// With 显示度量值 unticked only the variable comes (the document counts as changed); the tick stays
// as the user left it for the next measurement.
TEST_F(MeasureMenuTest, UntickedMakesNoTextBox) {
  TMainForm& f = StartWithFigure();
  Select("圆A");
  Shown first, second;
  Answer(first, [](TDlForm& d) { d.CheckBox1->SetChecked(false); });
  Answer(second, [](TDlForm& d) { d.CheckBox1->SetChecked(true); });
  const int devices = f.fxblCount, log = f.buildLogCount;
  MarkView();
  Choose("N2");
  EXPECT_EQ(f.vars.count, 2);
  EXPECT_EQ(f.modifiedCount, 1);
  EXPECT_EQ(f.fxblCount, devices);
  EXPECT_EQ(f.buildLogCount, log);
  EXPECT_FALSE(Redrawn());
  EXPECT_EQ(f.nextDeviceY, 10);
  Choose("N2");
  EXPECT_TRUE(first.ticked);
  EXPECT_FALSE(second.ticked);
  EXPECT_EQ(f.fxblCount, devices + 1);
}

// Text boxes go 30 pixels apart down the view; when the next one would come within 30 pixels of
// the bottom, the column moves 100 pixels right and starts again at 10.
TEST_F(MeasureMenuTest, TextBoxesGoDownThenIntoANewColumn) {
  TMainForm& f = StartWithFigure();
  f.viewHeight = 600;
  f.nextDeviceX = 10;
  f.nextDeviceY = 540;
  Select("A");
  Shown shown;
  std::vector<std::pair<float, float>> corners;
  for (int i = 0; i < 3; ++i) {
    Answer(shown);
    Choose("X8");
    corners.emplace_back(f.fxblPool[f.fxblCount - 1]->left, f.fxblPool[f.fxblCount - 1]->top);
  }
  EXPECT_EQ(corners, (std::vector<std::pair<float, float>>{{10, 540}, {10, 570}, {110, 10}}));
  EXPECT_EQ(f.nextDeviceX, 110);
  EXPECT_EQ(f.nextDeviceY, 40);
}

// The dialog: a name that is empty or already used keeps it open with the focus on the name; a
// symbol goes into the label at the caret; Enter moves on to 确认; a typed unit is taken.
TEST_F(MeasureMenuTest, DialogChecksTheNameAndEditsTheLabel) {
  TMainForm& f = StartWithFigure();
  Select("线A");
  std::vector<std::pair<int, bool>> afterClicks;  // (ModalResult, focus on Edit2)
  bool enterFocus = false;
  std::string label, preview;
  host.ExpectModal<TDlForm>([&](TDlForm& d) {
    char enter = '\r';
    d.Edit3->KeyPress(enter);
    enterFocus = d.ActiveControl == d.Button1;
    d.Edit3->SelStart = 3;  // after "(a)"
    d.Edit3->SelLength = 0;
    d.ComboBox2->ChooseItem(12);  // ∠
    label = d.Edit3->Text();
    preview = d.Label6->Caption;
    d.ComboBox1->TypeText("毫米");
    for (const char* name : {"", "t", "长"}) {
      d.Edit2->SetText(name);
      d.Edit3->SetFocus();
      d.Button1->Click();
      afterClicks.emplace_back(d.ModalResult, d.ActiveControl == d.Edit2);
      if (d.ModalResult) break;
    }
  });
  Choose("C3");
  ASSERT_TRUE(host.Failures.empty());
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[0].Text, "请输入变量名称");
  EXPECT_EQ(host.Messages[1].Text, "已经有此名称的变量,请用另外一个名称");
  EXPECT_EQ(afterClicks, (std::vector<std::pair<int, bool>>{{0, true}, {0, true}, {mrOk, false}}));
  EXPECT_TRUE(enterFocus);
  EXPECT_EQ(label, "(a)∠线A长度=");
  EXPECT_EQ(preview, "(a)∠线A长度=5.65685415267944");
  EXPECT_EQ(LastVar().name, "长");
  EXPECT_EQ(f.fxblPool[f.fxblCount - 1]->textTemplate, "(a)∠线A长度=?毫米");
  EXPECT_EQ(f.DlForm->ComboBox2->Text(), "∠");  // the last symbol stays
}

// The Enter key in the name field moves on to 确认 too.
TEST_F(MeasureMenuTest, EnterInTheNameMovesToConfirm) {
  StartWithFigure();
  Select("A");
  bool focus = false;
  host.ExpectModal<TDlForm>([&](TDlForm& d) {
    char enter = '\r';
    d.Edit2->KeyPress(enter);
    focus = d.ActiveControl == d.Button1;
    d.Button2->Click();
  });
  Choose("X8");
  EXPECT_TRUE(focus);
}

// Cancel leaves everything but the name counter (the next dialog proposes the next name) and the
// order 距离 and 夹角 gave the selection.
TEST_F(MeasureMenuTest, CancelChangesNothingButTheNameCounter) {
  TMainForm& f = StartWithFigure();
  f.lastCommand = "线段";
  struct Case {
    const char* item;
    const char* selection;
    const char* after;
  } cases[] = {
      {"C3", "线A", "线A"},      {"N36", "面A E", "E 面A"}, {"I1", "面A 线D", "线D 面A"},
      {"N41", "A B C", "A B C"}, {"Y1", "A", "A"},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Select(c.selection);
    const std::string before = State();
    Shown shown;
    Answer(shown, {}, false);
    MarkView();
    Choose(c.item);
    ASSERT_TRUE(host.Failures.empty());
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(Redrawn());
    names.push_back(shown.edit2);
    EXPECT_EQ(Selection(), c.after);
    EXPECT_FALSE(f.DlForm->RadioButton1->Visible);
  }
  // The counter moved on past the cancelled "a".
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "a");
  EXPECT_EQ(names[1], "b");
}

// Full tables refuse before the dialog, with one message, and change nothing.
TEST_F(MeasureMenuTest, FullTablesRefuseBeforeTheDialog) {
  struct Case {
    const char* what;
    std::function<void(TMainForm&)> fill;
    const char* message;
  } cases[] = {
      {"variables",
       [](TMainForm& f) {
         model::testing::LoggedFigure fig(f);
         while (f.vars.count < 99) fig.Variable("v" + std::to_string(f.vars.count), model::vsFree);
       },
       "变量已经用完,不能再用"},
      {"devices",
       [](TMainForm& f) {
         while (f.fxblCount < 999) {
           f.fxblPool[f.fxblCount] = std::make_unique<Engine::fxbl>();
           f.fxblPool[f.fxblCount]->name = "器" + std::to_string(f.fxblCount);
           ++f.fxblCount;
         }
       },
       "辅助器件已经用完,不能再用"},
      {"log", [](TMainForm& f) { f.buildLogCount = model::kLogCapacity; }, "器件用完了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMainForm& f = StartWithFigure();
    c.fill(f);
    Select("线A");
    const std::string before = State();
    host.Messages.clear();
    Choose("C3");
    EXPECT_TRUE(host.ModalForms.empty());
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, c.message);
    EXPECT_EQ(State(), before);
    forms::Application->DestroyForms();
  }
}

// A shortcut with a selection that does not fit does nothing.
TEST_F(MeasureMenuTest, ShortcutWithAnUnfittingSelectionDoesNothing) {
  TMainForm& f = StartWithFigure();
  const std::string before = State();
  const int counter = f.blNameCounter;
  for (const char* item : {"C3", "N36", "N2", "N170", "N171", "N41", "I1", "X8", "N206", "N70"}) {
    Select("线B");
    Run(item);
  }
  EXPECT_TRUE(host.ModalForms.empty());
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(State(), before);
  EXPECT_EQ(f.blNameCounter, counter);
}

// Opening the 度量 menu enables the items that fit the selection; 计算 keeps its state.
TEST_F(MeasureMenuTest, MenuEnablesTheItemsThatFit) {
  TMainForm& f = StartWithFigure();
  const char* items[] = {"C3", "N36", "N2", "N170", "N171", "N41", "I1",
                         "X8", "Y1",  "Z1", "N206", "N207", "N69", "N70"};
  struct Case {
    const char* selection;  // "辅A" selects the text box
    const char* enabled;
  } cases[] = {
      {"", ""},
      {"线A", "C3"},
      {"线B", ""},
      {"A B", "N36 N206 N207 N69 N70"},
      {"A 线A", "N36"},
      {"面A A", "N36"},
      {"线A 面A", "N36 I1"},
      {"线A 线D", "N36 I1"},
      {"圆A", "N2 N170 N171"},
      {"面A", "N170 N171"},
      {"A B C", "N41"},
      {"A", "X8 Y1 Z1"},
      {"圆A A", ""},
      {"A B C D", ""},
      {"辅A", ""},
  };
  for (bool calculate : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.selection);
      if (std::string(c.selection) == "辅A")
        SelectDevice("辅A");
      else
        Select(c.selection);
      f.N134->Enabled = calculate;
      f.N26->Click();
      std::string enabled;
      for (const char* item : items)
        if (Item(item)->Enabled) enabled += (enabled.empty() ? "" : " ") + std::string(item);
      EXPECT_EQ(enabled, c.enabled);
      EXPECT_EQ(f.N134->Enabled, calculate);
    }
  }
}

// 将是否可见添加为变量 and 将注释文本添加为变量: a variable without dialog, text box, log entry or
// redraw.
TEST_F(MeasureMenuTest, AttributeCommandsOfTheProgramMenu) {
  TMainForm& f = StartWithFigure();
  struct Case {
    const char* item;
    const char* device;  // else the point A
    bool made;
    int valueType;
    const char* value;
    const char* attribute;
    const char* description;
  } cases[] = {
      {"N51", "辅B", true, model::vtNumber, "1", "v", "辅B是否可见"},
      {"N51", nullptr, true, model::vtNumber, "1", "v", "A是否可见"},
      {"N71", "辅A", true, model::vtString, "注释", "t", "辅A的文字内容"},
      {"N71", "辅B", false, 0, "", "", ""},
      {"N71", nullptr, false, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.device ? c.device : "A"));
    if (c.device)
      SelectDevice(c.device);
    else
      Select("A");
    const int vars = f.vars.count, modified = f.modifiedCount, devices = f.fxblCount, log = f.buildLogCount;
    MarkView();
    Run(c.item);
    EXPECT_TRUE(host.ModalForms.empty());
    EXPECT_FALSE(Redrawn());
    EXPECT_EQ(f.fxblCount, devices);
    EXPECT_EQ(f.buildLogCount, log);
    if (!c.made) {
      EXPECT_EQ(f.vars.count, vars);
      EXPECT_EQ(f.modifiedCount, modified);
      continue;
    }
    ASSERT_EQ(f.vars.count, vars + 1);
    EXPECT_EQ(f.modifiedCount, modified + 1);
    const Engine::bl& v = LastVar();
    EXPECT_EQ(v.source, model::vsAttribute);
    EXPECT_EQ(v.valueType, c.valueType);
    EXPECT_EQ(v.value, c.value);
    EXPECT_EQ(v.attribute, c.attribute);
    EXPECT_EQ(v.obj1Type, c.device ? model::otDevice : model::otPoint);
    EXPECT_EQ(v.obj1Name, c.device ? c.device : "A");
    EXPECT_EQ(v.description, c.description);
  }
  EXPECT_TRUE(host.Messages.empty());
}

}  // namespace
