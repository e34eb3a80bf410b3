// The transform dialogs under the test host, acted on through their handlers; the tests read what
// the transform commands read afterwards.
#include "editing/transform_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../support/dialog_fixture.h"

using namespace forms;

namespace {

// These texts are compared with what the dialogs show, so a change of wording in a dialog has to
// be repeated here.
constexpr const char* kEnterNumber = "请输入数值";
// This text and the next differ in a single character, 有效 against 有限, and can't be merged: the
// translation cases expect this one, the scale and rotation cases the other.
constexpr const char* kBadParam = "这不是一个有效的数值,也不是一个有效的变量名";
constexpr const char* kBadParamOrVariable = "这不是一个有效的数值,也不是一个有限的变量名";
constexpr const char* kTooLarge = "你输入的数值过大，可能会造成运算错误。";

struct OneFieldCase {
  const char* text;
  const char* message;  // "" when accepted
};

// A new fixture, and so a new engine, is built for each test, which means a vector mark set in one
// test can't reach the next. The dialogs are locals of the tests and receive the engine as a raw
// pointer.
class TransformDialogTest : public ModalDialogTest {
 protected:
  TransformDialogTest() : engine(std::make_unique<model::Engine>()) {
    // The variables a parameter may name: numbers, a huge number and a text.
    const struct {
      // The cases depend on these names and values. "big" and "neg" lie beyond 1e20 on either side
      // of zero, "s" separates existing from being numeric, and names such as "b", "q", "zz" and
      // "A" must stay undefined because cases use them as unknown names.
      const char* name;
      int type;
      const char* value;
    } vars[] = {{"t", model::vtNumber, "0"},      {"a", model::vtNumber, "2.5"},
                {"big", model::vtNumber, "1e21"}, {"neg", model::vtNumber, "-1e30"},
                {"s", model::vtString, "abc"},    {"bad", model::vtNumber, "无效"}};
    for (const auto& v : vars) {
      // Appends at the current end of the table; count has to grow with each entry.
      model::Engine::bl& b = engine->vars.items[engine->vars.count++];
      b.name = v.name;
      b.valueType = v.type;
      b.value = v.value;
    }
  }

  // Presses OK with each text in the dialog's one field; a refusal keeps the focus on the field.
  void CheckField(TTransformDialog& d, TEdit* field, std::initializer_list<OneFieldCase> cases) {
    // Set here, so callers need only construct the dialog. One dialog then runs through the cases
    // in order, each overwriting the text the one before left.
    d.engine = engine.get();
    for (const OneFieldCase& c : cases) {
      SCOPED_TRACE(c.text);
      // The expected message doubles as the verdict: an empty one means OK must close the dialog,
      // any other means it must stay open.
      const bool accepted = *c.message == 0;
      const Outcome o = PressOk(
          d, [&] { field->SetText(c.text); }, c.message);
      EXPECT_EQ(o.closed, accepted);
      if (!accepted) {
        EXPECT_EQ(o.focus, field);
      }
      // Holds after acceptance too: " 1e3 " must come back with its blanks, neither trimmed nor
      // reformatted.
      EXPECT_EQ(field->Text(), c.text);  // the command reads the text itself
    }
  }

  std::unique_ptr<model::Engine> engine;
};

// ---- 缩放, 旋转 -----------------------------------------------------------------------------------

TEST_F(TransformDialogTest, ScaleFactorIsANumberOrAnExistingVariable) {
  // Unlike the rotation angle, the factor has no upper bound, so 1e40 passes. Names are
  // case-sensitive: "a" is a variable and "A" is not. Expressions such as "1+1" are not evaluated.
  TSfForm d(nullptr);
  CheckField(d, d.Edit1,
             {
                 {"2", ""},
                 {"-0.5", ""},
                 {" 1e3 ", ""},
                 {"1e40", ""},
                 {"a", ""},
                 {"s", ""},  // any variable names a factor; its value is read when the copies are computed
                 {"", "请输入缩放比例"},
                 {"b", kBadParamOrVariable},
                 {"2x", kBadParamOrVariable},
                 {"A", kBadParamOrVariable},
                 {"NAN", kBadParamOrVariable},
                 {"1+1", kBadParamOrVariable},
             });
}

TEST_F(TransformDialogTest, RotationAngleIsBoundedAndItsVariableMustHoldANumber) {
  // The limit is inclusive at 1e20 and already refuses 1.5e20. 1e400, which no double can hold,
  // must be reported as too large and not as a malformed number. A variable is judged by its value
  // in the same way: "big" with 1e21 is refused, "neg" with -1e30 passes.
  TXzForm d(nullptr);
  CheckField(d, d.Edit1,
             {
                 {"30", ""},
                 {"-1e30", ""},  // negative angles are not bounded
                 {"1e20", ""},
                 {"a", ""},
                 {"neg", ""},
                 {"", "请输入要旋转的度数"},
                 {"1.5e20", kTooLarge},
                 {"1e400", kTooLarge},
                 {"big", kTooLarge},            // the variable's value is checked
                 {"s", kBadParamOrVariable},    // a text variable
                 {"bad", kBadParamOrVariable},  // a number variable whose value is not a number
                 {"zz", kBadParamOrVariable},
                 {"30度", kBadParamOrVariable},
             });
}

// Without an engine no variable exists: names are refused, numbers still pass.
TEST_F(TransformDialogTest, WithoutAnEngineNoNameIsAVariable) {
  TSfForm sf(nullptr);
  TXzForm xz(nullptr);
  TPyForm py(nullptr);
  EXPECT_FALSE(PressOk(
                   sf, [&] { sf.Edit1->SetText("a"); }, kBadParamOrVariable)
                   .closed);
  EXPECT_TRUE(PressOk(
                  sf, [&] { sf.Edit1->SetText("3"); }, "")
                  .closed);
  EXPECT_FALSE(PressOk(
                   xz, [&] { xz.Edit1->SetText("a"); }, kBadParamOrVariable)
                   .closed);
  EXPECT_TRUE(PressOk(
                  xz, [&] { xz.Edit1->SetText("3"); }, "")
                  .closed);
  // The first and third fields hold valid numbers, so the refusal and the focus can only come from
  // the name in Edit2. The two checks on the radio buttons show that a missing engine counts as no
  // marked vector.
  const Outcome o = PressOk(
      py,
      [&] {
        py.Edit1->SetText("1");
        py.Edit2->SetText("a");
        py.Edit5->SetText("1");
      },
      kBadParam);
  EXPECT_EQ(o.focus, py.Edit2);
  EXPECT_TRUE(py.RadioButton1->Checked());
  EXPECT_FALSE(py.RadioButton3->Enabled);
}

// ---- 平移 ----------------------------------------------------------------------------------------

TEST_F(TransformDialogTest, TranslationByAxesChecksEmptyFieldsThenValues) {
  // Two passes are expected: the first looks for an empty field, the second for a bad value. With
  // "q", "q", "" the focus goes to Edit5, although Edit1 is already wrong. With "1", "s", "zz" it
  // also goes to Edit5, since the text variable "s" is good enough here, unlike for a rotation.
  struct {
    const char *x, *y, *z;
    const char* message;  // "" when accepted
    int focused;          // 1..3: Edit1, Edit2, Edit5
  } const cases[] = {
      {"1", "-2.5", "3e2", "", 0},     {"a", "t", "0", "", 0},          {"", "", "", kEnterNumber, 1},
      {"1", "", "x", kEnterNumber, 2}, {"q", "q", "", kEnterNumber, 3},  // every field is checked for
                                                                         // emptiness first
      {"q", "1", "1", kBadParam, 1},   {"1", "s", "zz", kBadParam, 3},  {"1", "A", "1", kBadParam, 2},
  };
  TPyForm d(nullptr);
  d.engine = engine.get();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " " + c.y + " " + c.z);
    // The dialog is reused, so marker values are put back before each case; otherwise the results
    // of an earlier accepted case could pass for those of this one. -1 is none of the modes these
    // tests expect from OK.
    d.paramTexts = {"old1", "old2", "old3", "old4"};
    d.mode = -1;
    const Outcome o = PressOk(
        d,
        [&] {
          d.Edit1->SetText(c.x);
          d.Edit2->SetText(c.y);
          d.Edit5->SetText(c.z);
          // Neither a number nor a variable, so checking these fields by mistake would turn an
          // accepted case into a refusal.
          d.Edit3->SetText("junk");  // the vector's fields play no part
          d.Edit4->SetText("junk");
        },
        c.message);
    const bool accepted = *c.message == 0;
    EXPECT_EQ(o.closed, accepted);
    if (accepted) {
      EXPECT_EQ(d.mode, 0);
      // The axes form writes three texts only; the fourth must keep its old value.
      EXPECT_EQ(d.paramTexts, (std::array<std::string, 4>{c.x, c.y, c.z, "old4"}));
    } else {
      EXPECT_EQ(d.mode, -1);
      EXPECT_EQ(d.paramTexts[0], "old1");
      // The empty first slot lets the 1-based number in the table serve as the index.
      TEdit* edits[] = {nullptr, d.Edit1, d.Edit2, d.Edit5};
      EXPECT_EQ(o.focus, edits[c.focused]);
    }
  }
}

TEST_F(TransformDialogTest, TranslationByVectorAcceptsOneEmptyAngle) {
  // The amount must be filled first. The angles are then taken in order, and the second empty one
  // is refused: "90", "", "" stops at Edit7, while "", "", "5" stops at Edit6. A bad value met
  // earlier wins, so "x", "", "" stops at Edit4. The amount's value comes last, which is why "q"
  // with three empty angles still reports Edit6.
  struct {
    const char *amount, *alpha, *beta, *gamma;
    bool radians;
    const char* message;  // "" when accepted
    int focused;          // 3, 4, 6, 7: Edit3, Edit4, Edit6, Edit7
  } const cases[] = {
      {"2", "90", "90", "", false, "", 0},
      {"2", "90", "90", "0", false, "", 0},
      {"a", "", "1.2", "t", true, "", 0},
      {"2", "", "", "5", false, kEnterNumber, 6},
      {"2", "90", "", "", false, kEnterNumber, 7},
      {"", "x", "", "", false, kEnterNumber, 3},  // the amount must be filled before all else
      {"2", "x", "", "", false, kBadParam, 4},
      {"2", "", "s", "zz", false, kBadParam, 7},   // any variable names a translation parameter
      {"q", "90", "90", "", false, kBadParam, 3},  // the amount's value is checked after the angles
      {"q", "", "", "", false, kEnterNumber, 6},
  };
  TPyForm d(nullptr);
  d.engine = engine.get();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " " + c.alpha + " " + c.beta + " " + c.gamma);
    d.paramTexts = {"old1", "old2", "old3", "old4"};
    d.mode = -1;
    const Outcome o = PressOk(
        d,
        [&] {
          // The form has to be chosen during the showing, because each showing starts by picking
          // it from the vector mark.
          d.RadioButton2->Click();
          (c.radians ? d.RadioButton6 : d.RadioButton5)->Click();
          // An empty Edit1 would be refused under the axes form, so acceptance here shows that
          // only the vector's fields were looked at.
          d.Edit1->Clear();  // the axes' fields play no part
          d.Edit3->SetText(c.amount);
          d.Edit4->SetText(c.alpha);
          d.Edit6->SetText(c.beta);
          d.Edit7->SetText(c.gamma);
        },
        c.message);
    const bool accepted = *c.message == 0;
    EXPECT_EQ(o.closed, accepted);
    if (accepted) {
      // The unit is handed on through the mode: 1 for radians, 2 for degrees. The angle texts are
      // not converted, and an angle left empty is passed on as an empty text.
      EXPECT_EQ(d.mode, c.radians ? 1 : 2);
      EXPECT_EQ(d.paramTexts, (std::array<std::string, 4>{c.amount, c.alpha, c.beta, c.gamma}));
    } else {
      EXPECT_EQ(d.mode, -1);
      EXPECT_EQ(d.paramTexts[1], "old2");
      // Padded so that the index equals the number in the edit's name; the null slots are not used
      // by any case.
      TEdit* edits[] = {nullptr, nullptr, nullptr, d.Edit3, d.Edit4, nullptr, d.Edit6, d.Edit7};
      EXPECT_EQ(o.focus, edits[c.focused]);
    }
  }
}

// With a marked vector the dialog opens on it, checks no field and leaves the texts alone.
TEST_F(TransformDialogTest, TranslationByTheMarkedVectorChecksNothing) {
  TPyForm d(nullptr);
  d.engine = engine.get();
  // The fixture creates no points, yet OK passes: the dialog does not look up the marked names.
  engine->vectorMarkStart = "A";
  engine->vectorMarkEnd = "B";
  d.paramTexts = {"1", "2", "3", "4"};
  const Outcome o = PressOk(
      d,
      [&] {
        EXPECT_TRUE(d.RadioButton3->Checked());
        EXPECT_TRUE(d.RadioButton3->Enabled);
        // Would be refused as an unknown name if the axes' fields were checked in this form.
        d.Edit1->SetText("zz");
      },
      "");
  EXPECT_TRUE(o.closed);
  EXPECT_EQ(d.mode, 3);
  EXPECT_EQ(d.paramTexts, (std::array<std::string, 4>{"1", "2", "3", "4"}));
}

// Each showing picks the form from the vector mark, whatever was chosen the last time, and makes
// the angle unit group and the "度" labels fit it.
TEST_F(TransformDialogTest, TranslationShowChoosesTheFormFromTheVectorMark) {
  TPyForm d(nullptr);
  d.engine = engine.get();
  // Checks that the three labels agree and returns their common state, so callers need to test one
  // value only.
  auto degreeLabelsShown = [&] {
    const bool shown = d.Label14->Visible;
    EXPECT_EQ(d.Label15->Visible, shown);
    EXPECT_EQ(d.Label16->Visible, shown);
    return shown;
  };
  const struct {
    const char* mark;
    TRadioButton* chooseBefore;  // chosen in the previous showing
  } cases[] = {{"A", d.RadioButton1}, {"A", d.RadioButton2}, {"", d.RadioButton2},
               {"", d.RadioButton3},  {"", d.RadioButton1},  {"A", d.RadioButton3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + " after " + c.chooseBefore->Name);
    // The first showing always has a mark, so that RadioButton3 is enabled and can be chosen even
    // in cases whose second showing has none.
    engine->vectorMarkStart = "A";
    Show(d, [&](TForm&) {
      c.chooseBefore->Click();
      d.Button2->Click();
    });
    // Only the start of the mark is changed; the choice of form follows from it alone. In the case
    // of "" after RadioButton3, the remembered choice is no longer possible and the dialog must
    // fall back to RadioButton1.
    engine->vectorMarkStart = c.mark;
    const bool marked = *c.mark != 0;
    Show(d, [&](TForm&) {
      EXPECT_EQ(d.RadioButton3->Enabled, marked);
      EXPECT_EQ(d.RadioButton3->Checked(), marked);
      EXPECT_EQ(d.RadioButton1->Checked(), !marked);
      EXPECT_FALSE(d.RadioButton2->Checked());
      // Neither form a showing can open on uses angles, so the group and labels must be hidden
      // even when the previous showing ended on the vector form.
      EXPECT_FALSE(d.GroupBox2->Visible);
      EXPECT_FALSE(degreeLabelsShown());
      d.Button2->Click();
    });
  }
}

TEST_F(TransformDialogTest, AngleUnitGroupAndDegreeLabelsFollowTheChoices) {
  TPyForm d(nullptr);
  d.engine = engine.get();
  // Needed for the case that clicks RadioButton3, which is disabled without a mark.
  engine->vectorMarkStart = "A";
  const struct {
    TRadioButton* form;
    TRadioButton* unit;
    bool groupShown, degreesShown;
  } cases[] = {
      {d.RadioButton2, d.RadioButton5, true, true},   {d.RadioButton2, d.RadioButton6, true, false},
      {d.RadioButton1, d.RadioButton5, false, false}, {d.RadioButton3, d.RadioButton5, false, false},
      {d.RadioButton1, d.RadioButton6, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form->Name + " " + c.unit->Name);
    Show(d, [&](TForm&) {
      // The unit is chosen under the vector form, then the form; and the other way round.
      for (bool unitFirst : {true, false}) {
        // Each pass starts again from the vector form, so the second does not inherit the form the
        // first ended on.
        d.RadioButton2->Click();
        if (unitFirst) c.unit->Click();
        c.form->Click();
        if (!unitFirst) c.unit->Click();
        if (!unitFirst && c.form != d.RadioButton2) continue;  // a unit click alone shows labels
        EXPECT_EQ(d.GroupBox2->Visible, c.groupShown);
        for (TLabel* l : {d.Label14, d.Label15, d.Label16}) EXPECT_EQ(l->Visible, c.degreesShown);
      }
      d.Button2->Click();
    });
  }

  // The rotation dialog has no form to choose: its one label follows the unit directly, starting
  // with degrees, and does so without the dialog being shown.
  TXzForm xz(nullptr);
  EXPECT_TRUE(xz.RadioButton5->Checked());
  EXPECT_TRUE(xz.Label2->Visible);
  xz.RadioButton6->Click();
  EXPECT_FALSE(xz.Label2->Visible);
  xz.RadioButton5->Click();
  EXPECT_TRUE(xz.Label2->Visible);
}

// Entering an angle field while the other two are filled locks it with a hint.
TEST_F(TransformDialogTest, AThirdAngleFieldIsLockedWhileTwoAreFilled) {
  TPyForm d(nullptr);
  TEdit* angles[] = {d.Edit4, d.Edit6, d.Edit7};
  // Only the other two fields decide, not the one entered: "9", "1", "2" locks the first field
  // although it has a text of its own.
  const struct {
    const char *alpha, *beta, *gamma;
    int enter;  // 0..2
    bool locked;
  } cases[] = {
      {"", "1", "2", 0, true}, {"9", "1", "2", 0, true}, {"1", "", "2", 1, true}, {"1", "2", "", 2, true},
      {"", "", "2", 0, false}, {"", "1", "", 0, false},  {"1", "", "", 2, false}, {"", "", "", 1, false},
  };
  Show(d, [&](TForm&) {
    d.RadioButton2->Click();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.alpha) + "," + c.beta + "," + c.gamma);
      host.Messages.clear();
      // Takes the focus away so that the next SetFocus really enters the field; the first two
      // cases both use Edit4, which would otherwise still have it.
      d.Button1->SetFocus();
      // Starts from the opposite of the expected state, so the handler has to clear the lock as
      // well as set it.
      for (TEdit* e : angles) e->ReadOnly = !c.locked;  // the state before says nothing
      d.Edit4->SetText(c.alpha);
      d.Edit6->SetText(c.beta);
      d.Edit7->SetText(c.gamma);
      angles[c.enter]->SetFocus();
      EXPECT_EQ(angles[c.enter]->ReadOnly, c.locked);
      ASSERT_EQ(host.Messages.size(), c.locked ? 1u : 0u);
      if (c.locked) {
        EXPECT_EQ(host.Messages[0].Text, "输入两个方向角就可以了");
      }
    }
    d.Button2->Click();
  });
}

TEST_F(TransformDialogTest, EnterMovesTheFocusOn) {
  TPyForm py(nullptr);
  TXzForm xz(nullptr);
  TSfForm sf(nullptr);
  const struct {
    TTransformDialog* dialog;
    TEdit* from;
    TWinControl* to;
  } cases[] = {
      {&py, py.Edit1, py.Edit2},   {&py, py.Edit3, py.Edit2},   {&py, py.Edit2, py.Button1},
      {&py, py.Edit4, py.Button1}, {&py, py.Edit5, py.Button1}, {&py, py.Edit6, py.Button1},
      {&py, py.Edit7, py.Button1}, {&xz, xz.Edit1, xz.Button1}, {&sf, sf.Edit1, sf.Button1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog->Name + "." + c.from->Name);
    // Several cases share a dialog, so the control left active by the previous one is forgotten
    // first.
    c.dialog->ActiveControl = nullptr;
    Show(*c.dialog, [&](TForm&) {
      c.from->SetFocus();
      // An ordinary key comes first as a control: it must leave the focus where it is, which ties
      // the later move to Enter.
      char key = '5';
      c.from->KeyPress(key);
      EXPECT_EQ(c.dialog->ActiveControl, c.from);
      key = '\r';
      c.from->KeyPress(key);
      EXPECT_EQ(c.dialog->ActiveControl, c.to);
      EXPECT_EQ(c.dialog->ModalResult, mrNone);  // only the focus moves
      c.dialog->Button2->Click();
    });
  }
}

// ---- all four ------------------------------------------------------------------------------------

// Every dialog: OK confirms; the next showing starts at 0; Cancel and the close box leave it 0.
TEST_F(TransformDialogTest, ConfirmedBelongsToTheCurrentShowing) {
  // The entry owns its dialog. The raw pointers py, xz and sf are kept beside it for the lambdas
  // and for the last loop, and stay valid as long as the vector does.
  struct Entry {
    std::unique_ptr<TTransformDialog> dialog;
    const char* caption;
    const char* variableHint;  // the name of the "支持变量" label, "" for none
    std::function<void()> fillValid;
  };
  std::vector<Entry> entries;
  auto py = new TPyForm(nullptr);
  entries.push_back({std::unique_ptr<TTransformDialog>(py), "平移", "Label9", [py] {
                       // Without a mark the translation opens on the axes form, so these three
                       // fields are all OK needs.
                       for (TEdit* e : {py->Edit1, py->Edit2, py->Edit5}) e->SetText("1");
                     }});
  auto xz = new TXzForm(nullptr);
  entries.push_back(
      {std::unique_ptr<TTransformDialog>(xz), "旋转", "Label3", [xz] { xz->Edit1->SetText("30"); }});
  auto sf = new TSfForm(nullptr);
  entries.push_back(
      {std::unique_ptr<TTransformDialog>(sf), "缩放", "Label2", [sf] { sf->Edit1->SetText("2"); }});
  entries.push_back({std::make_unique<TJxForm>(nullptr), "镜像", "", [] {}});

  for (Entry& e : entries) {
    TTransformDialog& d = *e.dialog;
    d.engine = engine.get();
    SCOPED_TRACE(d.Name);
    EXPECT_EQ(d.Caption, e.caption);
    EXPECT_EQ(d.Button1->Caption, "确认(&0)");
    EXPECT_EQ(d.Button2->Caption, "取消(&C)");
    EXPECT_EQ(d.CheckBox1->Caption, "保持动态约束关系");
    EXPECT_TRUE(d.CheckBox1->Checked());
    if (*e.variableHint) {
      auto* hint = dynamic_cast<TLabel*>(d.FindComponent(e.variableHint));
      // The cast gives null both for a missing component and for one that is not a label, so the
      // test stops before using it.
      ASSERT_NE(hint, nullptr);
      EXPECT_EQ(hint->Caption, "支持变量");
      EXPECT_EQ(hint->Font.Color, draw::clRed);
      EXPECT_TRUE(hint->Font.Style & draw::fsBold);
    }
    ExpectConfirmedPerShowing(d, e.fillValid);
  }
  // The scale field is left out on purpose of this check: only the translation and rotation fields
  // are held to 15 characters.
  for (TEdit* edit : {py->Edit1, py->Edit2, py->Edit3, py->Edit4, py->Edit5, py->Edit6, py->Edit7, xz->Edit1})
    EXPECT_EQ(edit->MaxLength, 15) << edit->Name;
}

// Fields, choices and the option box stay as the last showing left them, even after Cancel; the
// translation's results stay those of its last OK.
TEST_F(TransformDialogTest, DialogsKeepTheirFieldsBetweenShows) {
  // Three showings in a row: OK on the vector form in radians, then Cancel after further changes,
  // then a look at what remained.
  TPyForm py(nullptr);
  py.engine = engine.get();
  Show(py, [&](TForm&) {
    py.RadioButton2->Click();
    py.RadioButton6->Click();
    py.Edit3->SetText("a");
    py.Edit4->SetText("1");
    py.Edit6->SetText("2");
    py.Button1->Click();
  });
  ASSERT_EQ(py.confirmed, 1);
  Show(py, [&](TForm&) {
    EXPECT_EQ(py.Edit3->Text(), "a");
    EXPECT_EQ(py.Edit6->Text(), "2");
    EXPECT_TRUE(py.RadioButton6->Checked());
    py.CheckBox1->Click();
    py.Edit1->SetText("x");
    py.Button2->Click();
  });
  // Still the results of the first showing: the "x" typed before Cancel is kept in its field but
  // never reaches paramTexts. The last text is empty because Edit7 was not filled.
  EXPECT_EQ(py.mode, 1);
  EXPECT_EQ(py.paramTexts, (std::array<std::string, 4>{"a", "1", "2", ""}));
  Show(py, [&](TForm&) {
    EXPECT_FALSE(py.CheckBox1->Checked());
    EXPECT_EQ(py.Edit1->Text(), "x");
    // The form went back to the axes on showing, but the unit did not go back to degrees, so
    // choosing the vector form again shows the group without the labels.
    py.RadioButton2->Click();
    EXPECT_TRUE(py.GroupBox2->Visible);
    EXPECT_FALSE(py.Label14->Visible);  // 弧度 is still chosen
    py.Button2->Click();
  });

  TXzForm xz(nullptr);
  TSfForm sf(nullptr);
  TJxForm jx(nullptr);
  Show(xz, [&](TForm&) {
    xz.Edit1->SetText("45");
    xz.RadioButton6->Click();
    xz.CheckBox1->Click();
    xz.Button2->Click();
  });
  Show(sf, [&](TForm&) {
    // No engine is set, so OK would refuse this name; Cancel must keep it all the same.
    sf.Edit1->SetText("k");
    sf.Button2->Click();
  });
  Show(jx, [&](TForm&) {
    jx.CheckBox1->Click();
    // Closed with OK, where the two dialogs above used Cancel, so the option box is seen to
    // survive both ways out.
    jx.Button1->Click();
  });
  Show(xz, [&](TForm&) {
    EXPECT_EQ(xz.Edit1->Text(), "45");
    EXPECT_TRUE(xz.RadioButton6->Checked());
    EXPECT_FALSE(xz.Label2->Visible);
    EXPECT_FALSE(xz.CheckBox1->Checked());
    xz.Button2->Click();
  });
  Show(sf, [&](TForm&) {
    EXPECT_EQ(sf.Edit1->Text(), "k");
    sf.Button2->Click();
  });
  Show(jx, [&](TForm&) {
    EXPECT_FALSE(jx.CheckBox1->Checked());
    jx.Button2->Click();
  });
}

}  // namespace
