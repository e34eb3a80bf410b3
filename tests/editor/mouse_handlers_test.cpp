// The drawing tools and the drawing surface's press, release and double click, driven through the
// main window's buttons and Image1 with the dialogs answered by the test host.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/logged_figure.h"
#include "editing/managers.h"
#include "editor_fixture.h"
#include "formula/formula_editor.h"
#include "model/lookup.h"
#include "model/projection.h"
#include "model/recalc.h"
#include "view/property_dialogs.h"

using namespace forms;
using model::Engine;

namespace {

// Drives the main window with synthetic mouse events and button clicks, then checks the engine
// state that the form exposes: pools, counts, selection, tool mode and the modified counter. Tests
// mostly start from four known points, turn a point's name into a pixel through the current
// projection, and press and release there. Modal dialogs, message boxes and popups go to the test
// host, so a dialog's script must be queued before the event that opens it. Many tests end by
// checking that the host recorded no failures.
class MouseHandlersTest : public EditorTest {
 protected:
  // Free points A(5,0,5), B(10,0,5), C(5,0,10), D(10,0,10) drawn at (500,200), (600,200),
  // (500,100), (600,100); the axes hidden so that empty space is empty.
  TMainForm& StartWithPoints() {
    TMainForm& f = Start();
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 5, 0, 5);
    fig.Point("B", 10, 0, 5);
    fig.Point("C", 5, 0, 10);
    fig.Point("D", 10, 0, 10);
    // The axes stay in linePool but are made invisible, so a click near them cannot hit a line the
    // test did not draw.
    for (int s : {model::kAxisXSlot, model::kAxisYSlot, model::kAxisZSlot}) f.linePool[s]->visible = 0;
    model::RecalcModel(f, 1);
    // Building the figure may count as editing. Starting again from 0 lets a test read
    // modifiedCount as the number of its own changes.
    f.modifiedCount = 0;
    return f;
  }
  // Looks the point up by name and projects its present coordinates, so the answer follows a point
  // that has moved. The index is used unchecked, so the name must exist. The casts drop the
  // fraction, so the pixel can lie just under one unit off the exact projection.
  std::pair<int, int> At(const std::string& point) const {
    const Engine::dot& d = *form->dotPool[static_cast<size_t>(model::FindDot(*form, point))];
    float sx = 0, sy = 0;
    model::ProjectToScreen(*form, form->projection, d.x, d.y, d.z, sx, sy);
    return {static_cast<int>(sx), static_cast<int>(sy)};
  }
  // Press and release share one position with no move between them, which makes this a click and
  // not a drag. Tests that need a drag call MouseDown and MouseUp themselves.
  void Click(int x, int y, TMouseButton button = mbLeft) {
    form->Image1->MouseDown(button, 0, x, y);
    form->Image1->MouseUp(button, 0, x, y);
  }
  void ClickOn(const std::string& point) {
    const auto [x, y] = At(point);
    Click(x, y);
  }
  // The ten buttons that share one group, free rotation (SpeedButton21) included. SpeedButton31,
  // which stops the rotation, is left out because its enabled state runs opposite to theirs.
  std::vector<TSpeedButton*> DrawingTools() const {
    return {form->SpeedButton13, form->SpeedButton19, form->SpeedButton11, form->SpeedButton12, form->SpeedButton14,
            form->SpeedButton15, form->SpeedButton18, form->SpeedButton22, form->SpeedButton25, form->SpeedButton21};
  }
};

TEST_F(MouseHandlersTest, ToolButtonsAreOneGroupWithSelectDownAtStart) {
  Start();
  for (TSpeedButton* b : DrawingTools()) {
    EXPECT_TRUE(b->Enabled) << b->Name;
    EXPECT_EQ(b->GroupIndex, form->SpeedButton13->GroupIndex) << b->Name;
    // Down must be true for SpeedButton13 and false for the other nine.
    EXPECT_EQ(b->Down(), b == form->SpeedButton13) << b->Name;
  }
  EXPECT_FALSE(form->SpeedButton31->Enabled);
  struct Case {
    TSpeedButton* TMainForm::*button;
    int mode, textKind;
  };
  // The order matters for the text kind: SpeedButton25 sets 3, so the SpeedButton22 row after it
  // proves that 1 is written back and not just left over. Free rotation is absent because it would
  // disable the buttons of later rows.
  const Case cases[] = {
      {&TMainForm::SpeedButton19, model::tmPoint, 1},   {&TMainForm::SpeedButton11, model::tmSegment, 1},
      {&TMainForm::SpeedButton12, model::tmRay, 1},     {&TMainForm::SpeedButton14, model::tmLine, 1},
      {&TMainForm::SpeedButton15, model::tmCircle, 1},  {&TMainForm::SpeedButton18, model::tmPlane, 1},
      {&TMainForm::SpeedButton25, model::tmText, 3},    {&TMainForm::SpeedButton22, model::tmText, 1},
      {&TMainForm::SpeedButton13, model::tmSelect, 1},
  };
  for (const Case& c : cases) {
    TSpeedButton* b = form->*c.button;
    b->Click();
    EXPECT_EQ(form->toolMode, c.mode) << b->Name;
    EXPECT_EQ(form->textToolKind, c.textKind) << b->Name;
    EXPECT_TRUE(b->Down()) << b->Name;
  }
}

TEST_F(MouseHandlersTest, FreeRotationDisablesTheWindowUntilStopRotation) {
  StartWithPoints();
  // A selection is planted first, so that the count of 0 after the click shows that entering free
  // rotation clears it.
  form->selList[0] = {model::otPoint, 0};
  form->selCount = 1;
  form->SpeedButton21->Click();
  EXPECT_EQ(form->toolMode, model::tmFreeRotate);
  EXPECT_TRUE(form->SpeedButton21->Down());
  EXPECT_EQ(form->selCount, 0);
  EXPECT_TRUE(form->SpeedButton31->Enabled);
  for (TMenuItem* m : {form->F1, form->N1, form->N56, form->N6, form->N24, form->B3, form->N26, form->N48, form->R1,
                       form->H1, form->N7})
    EXPECT_FALSE(m->Enabled) << m->Name;
  for (TSpeedButton* b : DrawingTools())
    if (b != form->SpeedButton21) EXPECT_FALSE(b->Enabled) << b->Name;
  for (TSpeedButton* b : {form->SpeedButton7, form->SpeedButton6, form->SpeedButton5, form->SpeedButton8})
    EXPECT_FALSE(b->Enabled) << b->Name;

  // A drag turns the figure (as the move handler does it, here by hand); 停止转动 puts it back.
  form->Image1->MouseDown(mbLeft, 0, 100, 100);
  EXPECT_EQ(form->toolState, model::tsDrag);
  // A value far from the original 5, so that finding 5 again after the stop button proves the
  // coordinates were restored.
  form->dotPool[0]->x = 40;
  form->Image1->MouseUp(mbLeft, 0, 140, 100);
  form->SpeedButton31->Click();
  EXPECT_EQ(form->dotPool[0]->x, 5);
  EXPECT_EQ(form->toolMode, model::tmSelect);
  EXPECT_TRUE(form->SpeedButton13->Down());
  EXPECT_FALSE(form->SpeedButton31->Enabled);
  EXPECT_TRUE(form->F1->Enabled);
  for (TSpeedButton* b : DrawingTools()) EXPECT_TRUE(b->Enabled) << b->Name;
  EXPECT_TRUE(form->SpeedButton8->Enabled);
  // The document is not running, so the stop button stays disabled even though the run button
  // comes back.
  EXPECT_FALSE(form->SpeedButton20->Enabled);
  // Turning the figure and putting it back must not mark the document as changed.
  EXPECT_EQ(form->modifiedCount, 0);
}

TEST_F(MouseHandlersTest, FileButtonsFollowTheFlagAndTheRunState) {
  Start();
  struct Case {
    int flag, runState;
    std::vector<bool> enabled;  // 新建 打开 保存 运行 停止 启动时钟 暂停 输出动画
  };
  // Flag 0 turns everything off. With flag 1 the run state chooses: 1 enables stop and the clock
  // button, 0 enables run instead.
  const Case cases[] = {
      {0, 0, {false, false, false, false, false, false, false, false}},
      {1, 1, {true, true, true, false, true, true, false, false}},
      {1, 0, {true, true, true, true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    form->runState = c.runState;
    // These five start opposite to the flag, so a row cannot pass on values left by the row
    // before. With flag 0 they start enabled, and the call has to switch each of them off.
    for (TSpeedButton* b : {form->SpeedButton8, form->SpeedButton20, form->SpeedButton16, form->SpeedButton29,
                            form->SpeedButton23})
      b->Enabled = !c.flag;
    form->EnableFileButtons(c.flag);
    std::vector<bool> enabled;
    for (TSpeedButton* b : {form->SpeedButton7, form->SpeedButton6, form->SpeedButton5, form->SpeedButton8,
                            form->SpeedButton20, form->SpeedButton16, form->SpeedButton29, form->SpeedButton23})
      enabled.push_back(b->Enabled);
    EXPECT_EQ(enabled, c.enabled) << c.flag << " " << c.runState;
  }
}

TEST_F(MouseHandlersTest, RightPressOpensTheDrawingSurfacesPopup) {
  StartWithPoints();
  Click(120, 80, mbRight);
  ASSERT_EQ(host.Popups.size(), 1u);
  EXPECT_EQ(host.Popups[0].Menu, form->PopupMenu2);
  EXPECT_GE(host.Popups[0].X, 120);
  EXPECT_GE(host.Popups[0].Y, 80);
  // The plane tool's right press abandons the polygon instead.
  form->SpeedButton18->Click();
  ClickOn("A");
  Click(120, 80, mbRight);
  // Still the one popup from the first right press, so the plane tool's right press added none.
  // The corner already picked at A stays selected.
  EXPECT_EQ(host.Popups.size(), 1u);
  EXPECT_EQ(form->toolState, model::tsIdle);
  EXPECT_EQ(form->selCount, 1);
}

TEST_F(MouseHandlersTest, PointToolShowsThePlaceAndMakesThePoint) {
  StartWithPoints();
  form->SpeedButton19->Click();
  form->Image1->MouseDown(mbLeft, 0, 700, 500);
  EXPECT_EQ(form->StatusBar1->SimpleText.substr(0, 2), "X:");
  EXPECT_NE(form->StatusBar1->SimpleText.find("  Z:0.00"), std::string::npos);
  // Marked after the press, so the redraw seen below must come from the release that makes the
  // point.
  MarkView();
  form->Image1->MouseUp(mbLeft, 0, 700, 500);
  EXPECT_EQ(form->dotCount, 5);
  EXPECT_EQ(form->modifiedCount, 1);
  EXPECT_TRUE(Redrawn());
}

TEST_F(MouseHandlersTest, LinePlaneAndCircleToolsRunTheirCommands) {
  StartWithPoints();
  // Segment and ray from A to B.
  for (auto [button, kind] : {std::pair{form->SpeedButton11, model::lkSegment}, std::pair{form->SpeedButton12, model::lkRay}}) {
    button->Click();
    const auto [ax, ay] = At("A");
    const auto [bx, by] = At("B");
    // No move event comes between press and release, so the line's end has to be taken from the
    // release position.
    form->Image1->MouseDown(mbLeft, 0, ax, ay);
    form->Image1->MouseUp(mbLeft, 0, bx, by);
    ASSERT_GE(form->lineCount, 1);
    // The newest line sits at lineCount - 1. The check above stops the test at a count of 0, where
    // this index would wrap to a huge value.
    EXPECT_EQ(form->linePool[static_cast<size_t>(form->lineCount - 1)]->kind, kind);
  }
  EXPECT_EQ(form->lineCount, 2);
  // A plane through A, B, D, closed on A: the plane dialog, then the plane.
  form->SpeedButton18->Click();
  host.ExpectModal<TMiansxForm>([](TMiansxForm& d) { d.Button1->Click(); });
  // Three corners take four clicks: the second click on A closes the polygon and opens the dialog.
  for (const char* p : {"A", "B", "D", "A"}) ClickOn(p);
  EXPECT_EQ(form->mianCount, 1);
  // A circle about A through B in the plane of C.
  form->SpeedButton15->Click();
  for (const char* p : {"A", "B", "C"}) ClickOn(p);
  EXPECT_EQ(form->yuanCount, 1);
  EXPECT_EQ(form->toolState, model::tsIdle);
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(host.PendingScripts(), 0);
}

TEST_F(MouseHandlersTest, TextAndButtonToolsAskTheirDialogs) {
  StartWithPoints();
  // Stale text, so that the empty memo seen in the script proves the tool clears it before showing
  // the dialog.
  form->formularymain->Memo1->Lines.SetText("旧的");
  form->SpeedButton22->Click();
  host.ExpectModal<Tformularymain>([](Tformularymain& d) {
    EXPECT_TRUE(d.Memo1->Lines.Lines().empty());
    d.Memo1->Lines.SetText("x^2");
    d.Label7->Font = {"黑体", 14, model::fsBold, draw::RGB(1, 2, 3)};
    d.BitBtn8->Click();
  });
  form->Image1->MouseDown(mbLeft, 0, 300, 450);
  // Dragged up and to the left, from (300,450) to (250,400). The stored box must still have left
  // below right and top below bottom: 250, 400, 300, 450.
  form->Image1->MouseUp(mbLeft, 0, 250, 400);
  ASSERT_EQ(form->fxblCount, 1);
  const Engine::fxbl& box = *form->fxblPool[0];
  EXPECT_EQ(box.kind, model::dkTextBox);
  EXPECT_EQ(box.text.substr(0, 3), "x^2");
  EXPECT_EQ(box.fontName, "黑体");
  EXPECT_EQ(box.colorB, 3);
  EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom}), std::vector<float>({250, 400, 300, 450}));

  form->ButtonForm->Edit5->SetText("旧的");
  // The button dialog must open with this font name, and with the old caption above removed.
  form->deviceFontName = "楷体";
  form->SpeedButton25->Click();
  host.ExpectModal<TButtonForm>([](TButtonForm& d) {
    EXPECT_EQ(d.Edit5->Text(), "");
    EXPECT_EQ(d.Label7->Font.Name, "楷体");
    d.Edit5->SetText("开始");
    d.Button1->Click();
  });
  form->Image1->MouseDown(mbLeft, 0, 100, 400);
  form->Image1->MouseUp(mbLeft, 0, 180, 430);
  ASSERT_EQ(form->fxblCount, 2);
  const Engine::fxbl& button = *form->fxblPool[1];
  EXPECT_EQ(button.kind, model::dkButton);
  EXPECT_EQ(button.text, "开始");
  EXPECT_EQ(button.captionDx, 20);
  // One change for the text box and one for the button.
  EXPECT_EQ(form->modifiedCount, 2);
  EXPECT_TRUE(host.Failures.empty());
}

TEST_F(MouseHandlersTest, DoubleClickDialogsAndTheSwallowedSecondPress) {
  StartWithPoints();
  form->dotPool[1]->labelShown = 1;
  form->dotPool[1]->labelText = "B";
  const auto [ax, ay] = At("A");
  host.ExpectModal<TDianForm>([](TDianForm& d) {
    EXPECT_EQ(d.Edit1->Text(), "5.00");
    d.Edit1->SetText("1");
    d.Edit2->SetText("2");
    d.Edit3->SetText("3");
    d.Button1->Click();
  });
  // A double click as it arrives: press, release, double click, second press and release.
  Click(ax, ay);
  form->Image1->DblClick();
  // The dialog has moved A to (1,2,3) by now. This press belongs to the same double click and must
  // neither pick nor start a drag, so the tool state stays idle.
  Click(ax, ay);
  EXPECT_EQ(std::vector<float>({form->dotPool[0]->x, form->dotPool[0]->y, form->dotPool[0]->z}),
            std::vector<float>({1, 2, 3}));
  EXPECT_EQ(form->modifiedCount, 1);
  EXPECT_EQ(form->toolState, model::tsIdle);
  EXPECT_EQ(form->selCount, 1);  // the first click's pick; the second press picked nothing

  host.ExpectModal<TNameForm>([](TNameForm& d) {
    EXPECT_EQ(d.Edit1->Text(), "B");
    d.Edit1->SetText("乙");
    d.Button1->Click();
  });
  // DblClick takes no position, so this click supplies it. (310,410) is the middle of the label
  // rectangle set below, 300 to 320 by 400 to 420.
  Click(310, 410);
  // The label of B, where the drawing put it.
  Engine::dot& b = *form->dotPool[1];
  b.labelLeft = 300, b.labelTop = 400, b.labelRight = 320, b.labelBottom = 420;
  form->Image1->DblClick();
  EXPECT_EQ(form->dotPool[1]->labelText, "乙");
  EXPECT_EQ(form->modifiedCount, 2);
  EXPECT_TRUE(host.Failures.empty());
}

TEST_F(MouseHandlersTest, RunModeButtonRefusesWhileTheClockRuns) {
  StartWithPoints();
  model::testing::LoggedFigure fig(*form);
  Engine::fxbl& button = fig.TextBox("钮", 0);
  // The helper makes a text box; changing its kind turns it into a button, and the program name
  // taken from cxPool[0] gives it an existing program.
  button.kind = model::dkButton;
  button.boundVar = -1;
  button.left = 100, button.top = 400, button.right = 200, button.bottom = 450;
  button.programName = form->cxPool[0]->name;
  form->runState = 1;
  form->clockTimerEnabled = true;
  // The centre of the button's rectangle. With the clock enabled, the press must end in one
  // message.
  Click(150, 425);
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "正在使用系统内部时钟，不能使用动画");
}

TEST_F(MouseHandlersTest, TwoPickedPointsOpenTheSelectionManager) {
  StartWithPoints();
  // A2 has the same coordinates as A, so one click there meets two points, while B stands alone.
  model::testing::LoggedFigure(*form).Point("A2", 5, 0, 5);
  ASSERT_FALSE(form->SelManForm->Visible);
  ClickOn("B");
  EXPECT_FALSE(form->SelManForm->Visible);
  ClickOn("A");
  // The lone hit on B left the manager hidden; the click on the shared place leaves two objects
  // picked and brings it up.
  EXPECT_EQ(form->selCount, 2);
  EXPECT_TRUE(form->SelManForm->Visible);
}

}  // namespace
