// 变量编辑器 and 计算 through their handlers, the dialogs answered by the test host: refusals with
// their messages and the field that gets the focus, values written back into objects, deleting a
// variable with the points it translates, and calculations shown in text boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editor/variable_forms.h"
#include "editor_fixture.h"
#include "model/lookup.h"
#include "model/recalc.h"

using namespace forms;
using model::Engine;

namespace {

class VariableMenuTest : public EditorTest {
 protected:
  // A(1, 0, 0); the free variable a = 3; "ax", the x of A; "av", the visibility of 线A (A to the
  // origin); the calculation "c" = a+1.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    Figure(f);
    return f;
  }
  static void Figure(TMainForm& f) {
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 1, 0, 0);
    fig.Line("线A", "A", "O");
    fig.Variable("a", model::vsFree, "3");
    fig.PointAttribute("ax", "A", "x");
    const int av = fig.Variable("av", model::vsAttribute);
    f.vars.items[av].obj1Type = model::otLine;
    f.vars.items[av].obj1Name = "线A";
    f.vars.items[av].attribute = "v";
    f.vars.items[fig.Variable("c", model::vsCalculation)].expression = "a+1";
    model::RecalcModel(f, 1);
    f.modifiedCount = 0;
  }

  static std::vector<std::string> Row(const TStringGrid& g, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < g.ColCount(); ++c) cells.push_back(g.Cells[c][row]);
    return cells;
  }
  static std::vector<std::vector<std::string>> Rows(const TStringGrid& g) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < g.RowCount(); ++r) rows.push_back(Row(g, r));
    return rows;
  }
  std::string LastMessage() const { return host.Messages.empty() ? "" : host.Messages.back().Text; }

  struct Refusal {
    const char* name;
    const char* value;
    const char* message;
    bool atValue;  // the focus goes to the value field (else to the name field)
  };
  // Types each case into the name and value fields and clicks `button`: the message shows, the
  // field at fault has the focus, and the table stays as it was.
  void ExpectRefusals(TBlForm& b, TEdit* nameEdit, TEdit* valueEdit, TSpeedButton* button,
                      std::initializer_list<Refusal> cases) {
    const auto before = Rows(*b.StringGrid1);
    for (const Refusal& c : cases) {
      SCOPED_TRACE(std::string(c.name) + "|" + c.value);
      b.ActiveControl = nullptr;
      nameEdit->SetText(c.name);
      valueEdit->SetText(c.value);
      button->Click();
      EXPECT_EQ(LastMessage(), c.message);
      EXPECT_EQ(b.ActiveControl, c.atValue ? valueEdit : nameEdit);
      EXPECT_EQ(Rows(*b.StringGrid1), before);
    }
  }
};

// The editor lists every variable; refusals of 添加 leave the dialog open with the focus on the
// field at fault; 类别 字符串 still makes a number.
TEST_F(VariableMenuTest, AddRefusesWithTheFocusOnTheFieldAtFault) {
  TMainForm& f = StartWithFigure();
  EXPECT_TRUE(f.N49->Enabled);
  MarkView();
  host.ExpectModal<TBlForm>([&](TBlForm& b) {
    EXPECT_EQ(b.Caption, "变量编辑器");
    const TStringGrid& g = *b.StringGrid1;
    ASSERT_EQ(g.RowCount(), 6);
    EXPECT_EQ(Row(g, 0), (std::vector<std::string>{"编号", "名称", "说明", "值", "变量类型", "值类型"}));
    EXPECT_EQ(Row(g, 1), (std::vector<std::string>{"0", "t", "", "0", "0", "0"}));
    EXPECT_EQ(Row(g, 3), (std::vector<std::string>{"2", "ax", "", "1", "1", "0"}));
    EXPECT_EQ(Row(g, 5), (std::vector<std::string>{"4", "c", "", "4", "3", "0"}));

    ExpectRefusals(b, b.Edit1, b.Edit2, b.SpeedButton1,
                   {
                       {"", "1", "请输入名称", false},
                       {"1a", "1", "变量名称不合法，请重新输入。", false},
                       {"b", "abc", "输入的值有误,请检查", true},
                       {"t", "1", "已经有此名称的变量,请用另外一个名称", false},
                       {"a", "1", "已经有此名称的变量,请用另外一个名称", false},
                   });
    b.ComboBox1->ChooseItem(1);  // 字符串
    b.Edit1->SetText("a b");
    b.Edit2->SetText("2.5");
    b.SpeedButton1->Click();
    ASSERT_EQ(g.RowCount(), 7);
    EXPECT_EQ(Row(g, 6), (std::vector<std::string>{"5", "a b", "", "2.5", "0", "0"}));
    EXPECT_EQ(b.Edit1->Text(), "a b");
    EXPECT_EQ(b.Edit2->Text(), "2.5");
    b.SpeedButton3->Click();
  });
  f.N49->Click();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(host.Messages.size(), 5u);
  EXPECT_EQ(f.vars.count, 6);
  EXPECT_EQ(f.vars.items[5].valueType, model::vtNumber);
  EXPECT_EQ(f.modifiedCount, 1);
  EXPECT_TRUE(Redrawn());
}

// Refusals of 修改 keep the variable and put the focus on the field at fault; a calculated row
// empties the edit row and disables 修改.
TEST_F(VariableMenuTest, ChangeRefusesAndCalculationsCannotBeChanged) {
  TMainForm& f = StartWithFigure();
  host.ExpectModal<TBlForm>([&](TBlForm& b) {
    const TStringGrid& g = *b.StringGrid1;
    b.StringGrid1->SelectCell(0, 5);
    EXPECT_EQ(b.Edit3->Text(), "");
    EXPECT_EQ(b.Edit4->Text(), "");
    EXPECT_FALSE(b.SpeedButton4->Enabled);
    b.StringGrid1->SelectCell(0, 2);
    EXPECT_EQ(b.Edit3->Text(), "a");
    EXPECT_EQ(b.Edit4->Text(), "3");
    EXPECT_TRUE(b.SpeedButton4->Enabled);

    ExpectRefusals(b, b.Edit3, b.Edit4, b.SpeedButton4,
                   {
                       {"", "5", "请输入名称", false},
                       {"9a", "5", "变量名称不合法，请重新输入。", false},
                       {"a", "", "请输入值", true},
                       {"a", "5x", "你输入的值有误", true},
                       {"ax", "5", "已经有此名称的变量,请用另外一个名称", false},
                   });
    b.Edit3->SetText("a");
    b.Edit4->SetText("5");
    b.Edit5->SetText("边长");
    b.SpeedButton4->Click();
    EXPECT_EQ(Row(g, 2), (std::vector<std::string>{"1", "a", "边长", "5", "0", "0"}));
    b.SpeedButton3->Click();
  });
  f.N49->Click();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(host.Messages.size(), 5u);
  EXPECT_EQ(f.vars.items[1].value, "5");
  // The calculation follows a at the recomputation after the editor.
  EXPECT_EQ(f.vars.items[4].value, "6");
  EXPECT_EQ(f.modifiedCount, 1);
}

// 修改 of an attribute variable moves the point or hides the line, and the view shows it after the
// editor closes.
TEST_F(VariableMenuTest, ChangeWritesCoordinatesAndVisibilityBack) {
  TMainForm& f = StartWithFigure();
  host.ExpectModal<TBlForm>([&](TBlForm& b) {
    struct Case {
      int row;
      const char* value;
    };
    for (const Case c : {Case{3, "3"}, Case{4, "0"}}) {
      b.StringGrid1->SelectCell(0, c.row);
      b.Edit4->SetText(c.value);
      b.SpeedButton4->Click();
    }
    b.SpeedButton3->Click();
  });
  MarkView();
  f.N49->Click();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.dotPool[0]->x, 3.0f);
  EXPECT_EQ(f.vars.items[2].value, "3");
  EXPECT_EQ(f.linePool[0]->visible, 0);
  EXPECT_EQ(f.vars.items[3].value, "0");
  EXPECT_TRUE(Redrawn());
}

// 删除 removes the variable with its text box, deletes the point it translates with what is
// built on that point, and the later text boxes keep showing their own variables.
TEST_F(VariableMenuTest, DeleteTakesTheTranslatedPointsAlong) {
  TMainForm& f = StartWithFigure();
  model::testing::LoggedFigure fig(f);
  Engine::dot& b = fig.DerivedPoint("B", model::pdTranslated, {model::otPoint, "A"});
  b.param1 = "a", b.param2 = b.param3 = "0";
  fig.Line("线B", "B", "O");
  fig.TextBox("辅A", 1).textTemplate = "a=?";
  fig.TextBox("辅B", 4).textTemplate = "c=?";
  model::RecalcModel(f, 1);
  ASSERT_EQ(f.fxblPool[1]->text, "c=4.00");

  host.ExpectModal<TBlForm>([&](TBlForm& d) {
    d.StringGrid1->SelectCell(0, 2);
    d.SpeedButton2->Click();
    ASSERT_EQ(d.StringGrid1->RowCount(), 5);
    EXPECT_EQ(Row(*d.StringGrid1, 4), (std::vector<std::string>{"3", "c", "", "4", "3", "0"}));
    d.SpeedButton3->Click();
  });
  f.N49->Click();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(model::FindBl(f, "a"), -1);
  EXPECT_EQ(model::FindDot(f, "B"), -1);
  EXPECT_EQ(model::FindLine(f, "线B"), -1);
  EXPECT_GE(model::FindDot(f, "A"), 0);
  EXPECT_GE(model::FindLine(f, "线A"), 0);
  ASSERT_EQ(f.fxblCount, 1);
  EXPECT_EQ(f.fxblPool[0]->name, "辅B");
  EXPECT_EQ(f.fxblPool[0]->boundVar, 203);
  // c = a+1 lost its a: the box shows its label and "无效".
  EXPECT_EQ(f.fxblPool[0]->text, "c=无效");
  EXPECT_EQ(f.selCount, 0);
}

// 删除 does nothing on "t", nor while an animation runs.
TEST_F(VariableMenuTest, DeleteLeavesTimeAndRunningAnimationsAlone) {
  TMainForm& f = StartWithFigure();
  struct Case {
    int row;
    bool animating;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.row);
    f.animTimerEnabled = c.animating;
    host.ExpectModal<TBlForm>([&](TBlForm& d) {
      d.StringGrid1->SelectCell(0, c.row);
      d.SpeedButton2->Click();
      EXPECT_EQ(d.StringGrid1->RowCount(), 6);
      d.SpeedButton3->Click();
    });
    f.N49->Click();
  }
  f.animTimerEnabled = false;
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(f.vars.count, 5);
  EXPECT_EQ(f.modifiedCount, 0);
}

// 计算: the label follows the expression, the preview follows label and unit, and the text box
// shows the value right after the command (or the label and "无效").
TEST_F(VariableMenuTest, CalculationMakesAVariableAndItsTextBox) {
  TMainForm& f = StartWithFigure();
  EXPECT_TRUE(f.N134->Enabled);
  struct Case {
    const char* expression;
    int unit;  // -1: none chosen
    const char* preview;
    const char* textTemplate;
    const char* shown;
  };
  const Case cases[] = {
      {"a*2", -1, "b=a*2=数值", "b=a*2=?", "b=a*2=6.00"},
      {"a*2", 0, "b=a*2=数值厘米", "b=a*2=?厘米", "b=a*2=6.00厘米"},
      {"q+1", -1, "b=q+1=数值", "b=q+1=?", "b=q+1=无效"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expression) + " " + std::to_string(c.unit));
    model::clearqj(f);
    Figure(f);
    host.ExpectModal<TJsForm>([&](TJsForm& j) {
      EXPECT_EQ(j.Caption, "计算");
      EXPECT_EQ(j.ComboBox1->Items.Count(), 20);
      EXPECT_EQ(j.Edit1->Text(), "");
      EXPECT_EQ(j.Edit2->Text(), "b");
      EXPECT_EQ(j.Edit3->Text(), "");
      j.ComboBox1->SetText("");
      if (c.unit >= 0) j.ComboBox1->ChooseItem(c.unit);
      j.Edit1->SetText(c.expression);
      EXPECT_EQ(j.Edit3->Text(), std::string("b=") + c.expression + "=");
      EXPECT_EQ(j.Label6->Caption, c.preview);
      j.Button1->Click();
    });
    MarkView();
    f.N134->Click();
    EXPECT_TRUE(host.Failures.empty());
    ASSERT_EQ(f.vars.count, 6);
    const Engine::bl& v = f.vars.items[5];
    EXPECT_EQ(v.name, "b");
    EXPECT_EQ(v.source, model::vsCalculation);
    EXPECT_EQ(v.expression, c.expression);
    EXPECT_EQ(v.description, c.expression);
    ASSERT_EQ(f.fxblCount, 1);
    EXPECT_EQ(f.fxblPool[0]->boundVar, 205);
    EXPECT_EQ(f.fxblPool[0]->textTemplate, c.textTemplate);
    EXPECT_EQ(f.fxblPool[0]->text, c.shown);
    EXPECT_EQ(f.lastCommand, "计算");
    EXPECT_EQ(f.modifiedCount, 1);
    EXPECT_TRUE(Redrawn());
  }
  EXPECT_TRUE(host.Messages.empty());
}

// The dialog's refusals keep it open with the focus on the name; cancelling makes nothing. The
// lists insert at the caret, and Enter moves on to 确认.
TEST_F(VariableMenuTest, CalculationDialogRefusesInsertsAndCancels) {
  TMainForm& f = StartWithFigure();
  host.ExpectModal<TJsForm>([&](TJsForm& j) {
    for (const char* name : {"", "a"}) {
      j.ActiveControl = nullptr;
      j.Edit2->SetText(name);
      j.Button1->Click();
      EXPECT_EQ(j.ActiveControl, j.Edit2);
      EXPECT_EQ(j.confirmed, 0);
    }
    j.Edit2->SetText("b");
    j.Edit1->SetText("a+");
    j.Edit1->SelStart = 2;
    j.ComboBox3->ChooseItem(10);  // sqrt()
    EXPECT_EQ(j.Edit1->Text(), "a+sqrt()");
    EXPECT_EQ(j.Edit1->SelStart, 8);
    EXPECT_EQ(j.Edit3->Text(), "b=a+sqrt()=");
    j.Edit3->SelStart = 0;
    j.ComboBox2->ChooseItem(49);  // π
    EXPECT_EQ(j.Edit3->Text(), "πb=a+sqrt()=");
    EXPECT_EQ(j.Label6->Caption, "πb=a+sqrt()=数值");
    char key = '\r';
    j.Edit3->KeyPress(key);
    EXPECT_EQ(j.ActiveControl, j.Button1);
    j.Button2->Click();
  });
  f.N134->Click();
  EXPECT_TRUE(host.Failures.empty());
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[0].Text, "请输入变量名称");
  EXPECT_EQ(host.Messages[1].Text, "已经有此名称的变量,请用另外一个名称");
  EXPECT_EQ(f.vars.count, 5);
  EXPECT_EQ(f.fxblCount, 0);
  EXPECT_EQ(f.modifiedCount, 0);
}

// Full tables: 计算 stops before its dialog, 添加 refuses in the editor.
TEST_F(VariableMenuTest, FullTablesRefuse) {
  TMainForm& f = StartWithFigure();
  model::testing::LoggedFigure fig(f);
  const int log = f.buildLogCount;
  f.buildLogCount = model::kLogCapacity;
  f.N134->Click();
  f.buildLogCount = log;
  while (f.vars.count < 99) fig.Variable("v" + std::to_string(f.vars.count), model::vsFree);
  f.N134->Click();
  fig.Variable("w", model::vsFree);
  host.ExpectModal<TBlForm>([&](TBlForm& b) {
    b.Edit1->SetText("b");
    b.Edit2->SetText("1");
    b.SpeedButton1->Click();
    b.SpeedButton3->Click();
  });
  f.N49->Click();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(host.ModalForms, std::vector<std::string>{"BlForm"});
  ASSERT_EQ(host.Messages.size(), 3u);
  EXPECT_EQ(host.Messages[0].Text, "器件用完了");
  EXPECT_EQ(host.Messages[1].Text, "变量已经用完,不能再用");
  EXPECT_EQ(host.Messages[2].Text, "器件用完了");
  EXPECT_EQ(f.vars.count, model::kVariableCapacity);
  EXPECT_EQ(f.fxblCount, 0);
}

}  // namespace
