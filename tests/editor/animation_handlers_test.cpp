// The view buttons, the animation timer and frame recording, driven through the main window's
// buttons and timers under the test host's manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "editing/mouse.h"
#include "editor_fixture.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "platform/draw/bmp.h"

using namespace forms;
using model::Engine;

namespace {

class AnimationHandlersTest : public EditorTest {
 protected:
  // Points A (1, 2, 3) and B (4, 0, -1), a cone on them and a sphere about A through B.
  TMainForm& StartWithFigure() {
    TMainForm& f = Start();
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 1, 2, 3);
    fig.Point("B", 4, 0, -1);
    fig.Solid("锥", model::skCone, "A", "B");
    fig.Sphere("球", "A", "B");
    model::RecalcModel(f, 1);
    return f;
  }
  // Every saved value: coordinates of the points, radii of the solids and spheres.
  std::vector<float> Figure() const {
    std::vector<float> v;
    for (int i = 0; i < form->dotCount; ++i) {
      const Engine::dot& d = *form->dotPool[static_cast<size_t>(i)];
      v.insert(v.end(), {d.x, d.y, d.z});
    }
    for (int i = 0; i < form->yuanzuiCount; ++i)
      v.insert(v.end(), {form->yuanzuiPool[static_cast<size_t>(i)]->radius1, form->yuanzuiPool[static_cast<size_t>(i)]->radius2});
    for (int i = 0; i < form->qiuCount; ++i) v.push_back(form->qiuPool[static_cast<size_t>(i)]->radius);
    return v;
  }
  std::vector<TSpeedButton*> ViewButtons() const {
    TMainForm& f = *form;
    return {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4,
            f.SpeedButton10, f.SpeedButton17, f.SpeedButton26, f.SpeedButton30};
  }
  std::string Frame(int n) const { return Path("picture/" + std::to_string(n) + ".bmp"); }
};

TEST_F(AnimationHandlersTest, EveryViewButtonAnimatesAndStopRotationRestoresExactly) {
  TMainForm& f = StartWithFigure();
  const std::vector<float> before = Figure();
  int anim = 0;
  for (TSpeedButton* b : ViewButtons()) {
    SCOPED_TRACE(b->Name);
    ++anim;
    ASSERT_TRUE(b->Enabled);
    b->Click();
    EXPECT_EQ(f.viewAnim, anim);
    EXPECT_TRUE(f.Timer2->Enabled());
    EXPECT_TRUE(f.SpeedButton31->Enabled);
    EXPECT_FALSE(f.F1->Enabled);
    EXPECT_FALSE(f.SpeedButton19->Enabled);
    EXPECT_FALSE(f.SpeedButton7->Enabled);
    EXPECT_FALSE(f.SpeedButton8->Enabled);
    host.Advance(50 * 7);
    EXPECT_NE(Figure(), before);
    f.SpeedButton31->Click();
    EXPECT_EQ(Figure(), before);
    EXPECT_EQ(f.viewAnim, 0);
    EXPECT_FALSE(f.Timer2->Enabled());
    EXPECT_FALSE(f.SpeedButton31->Enabled);
    EXPECT_TRUE(f.F1->Enabled);
    EXPECT_TRUE(f.SpeedButton19->Enabled);
    EXPECT_TRUE(f.SpeedButton8->Enabled);
  }
}

TEST_F(AnimationHandlersTest, SwitchingButtonsKeepsTheFirstSnapshot) {
  TMainForm& f = StartWithFigure();
  const std::vector<float> before = Figure();
  f.SpeedButton1->Click();
  host.Advance(500);
  f.SpeedButton3->Click();  // from the turned figure on, about x
  EXPECT_EQ(f.viewAnim, 3);
  host.Advance(500);
  f.SpeedButton21->Click();  // free rotation takes over, timer off
  EXPECT_EQ(f.toolMode, model::tmFreeRotate);
  EXPECT_FALSE(f.Timer2->Enabled());
  f.SpeedButton26->Click();  // and a view button takes it back
  EXPECT_EQ(f.toolMode, model::tmSelect);
  EXPECT_EQ(f.rotationAngle, 1.0f);
  EXPECT_EQ(f.rotationStep, 0.01f);
  host.Advance(500);
  f.SpeedButton31->Click();
  EXPECT_EQ(Figure(), before);
}

TEST_F(AnimationHandlersTest, ZoomLimitHandsOverToFreeRotationWithTheFigureEnlarged) {
  TMainForm& f = StartWithFigure();
  const std::vector<float> before = Figure();
  f.SpeedButton26->Click();
  host.Advance(50 * 231);
  EXPECT_TRUE(f.Timer2->Enabled());
  MarkView();
  host.Advance(50);  // the factor passes 10
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_EQ(f.toolMode, model::tmFreeRotate);
  EXPECT_EQ(f.viewAnim, 0);
  EXPECT_TRUE(f.SpeedButton21->Down());
  EXPECT_TRUE(Redrawn());
  EXPECT_NEAR(Figure()[0] / before[0], 9.96f, 0.01f);
  EXPECT_TRUE(f.SpeedButton31->Enabled);
  f.SpeedButton31->Click();
  EXPECT_EQ(Figure(), before);
}

TEST_F(AnimationHandlersTest, PointAnimationTicksRedrawAndStopTheTimerWhenDone) {
  TMainForm& f = StartWithFigure();
  Engine::AnimChannel& c = f.animChannels[0];
  c.kind = 1;
  c.point = 0;
  c.target = 1;
  c.speed = 1000;  // reaches B at the first tick
  f.animCount = 1;
  f.animTicks = 0;
  f.animTimerEnabled = true;
  f.Timer2->SetEnabled(true);
  MarkView();
  host.Advance(50);
  EXPECT_TRUE(Redrawn());
  EXPECT_EQ(f.dotPool[0]->x, 4.0f);
  host.Advance(50);
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_EQ(f.animDone, 1);
}

// The counts cannot change while the figure turns; if they did, only what both the copy and the
// tables hold is written back.
TEST_F(AnimationHandlersTest, RestoreWritesBackOnlyWhatBothCountsHold) {
  TMainForm& f = StartWithFigure();
  const std::vector<float> before = Figure();
  f.SpeedButton1->Click();
  host.Advance(200);
  {
    model::testing::LoggedFigure fig(f);
    fig.Point("C", 7, 7, 7);  // a point the copy does not hold
  }
  f.qiuCount = 0;  // and a sphere that is gone
  editing::RestoreCoords(f);
  EXPECT_EQ(f.dotPool[0]->x, before[0]);
  EXPECT_EQ(f.dotPool[1]->z, before[5]);
  EXPECT_EQ(f.yuanzuiPool[0]->radius1, before[6]);
  EXPECT_EQ(f.dotPool[2]->x, 7.0f);
  EXPECT_FALSE(f.stopRotationEnabled);
  f.qiuCount = 1;
}

TEST_F(AnimationHandlersTest, RecordingWritesNumberedFramesAndEndsWithTheVideoTool) {
  TMainForm& f = StartWithFigure();
  ASSERT_TRUE(core::WriteFileReplacing(Path("avi"), "tool"));
  f.recording = 1;
  f.frameCount = 0;
  f.Timer1->SetInterval(500);
  f.Timer2->SetInterval(250);
  f.N12->Enabled = false;
  f.SpeedButton1->Click();
  host.Advance(250 * 3);
  EXPECT_EQ(f.frameCount, 3);
  for (int n = 0; n < 3; ++n) {
    const std::string bmp = ReadBytes(Frame(n));
    ASSERT_EQ(bmp.size(), 54u + 800u * 600u * 3u) << n;
    EXPECT_EQ(bmp.substr(0, 2), "BM");
  }
  EXPECT_FALSE(core::FileExists(Frame(3)));
  // A frame is the drawing surface as the tick left it.
  EXPECT_EQ(ReadBytes(Frame(2)), draw::EncodeBmp(f.Image1->Picture));
  f.SpeedButton31->Click();
  EXPECT_EQ(f.recording, 0);
  EXPECT_EQ(f.Timer1->Interval(), 100);
  EXPECT_EQ(f.Timer2->Interval(), 50);
  ASSERT_EQ(host.ProgramStarts.size(), 1u);
  EXPECT_EQ(host.ProgramStarts[0].Program, Path("avi"));
  EXPECT_TRUE(host.ProgramStarts[0].Args.empty());
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(f.frameCount, 3);
}

// Without the video tool the end of a recording that wrote frames says, once, which folder holds
// them (the folder the frames went to); with no frame written it says nothing and starts nothing.
TEST_F(AnimationHandlersTest, WithoutTheVideoToolTheEndSaysWhereTheFramesAre) {
  TMainForm& f = StartWithFigure();
  f.recording = 1;
  f.frameCount = 0;
  f.SpeedButton1->Click();
  host.Advance(50 * 2);
  ASSERT_EQ(f.frameCount, 2);
  ASSERT_TRUE(core::FileExists(Frame(1)));
  f.SpeedButton31->Click();
  EXPECT_EQ(f.recording, 0);
  EXPECT_TRUE(host.ProgramStarts.empty());
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "动画帧已保存在 " + Path("picture"));
}

TEST_F(AnimationHandlersTest, NothingAtTheEndOfARecordingWithoutFrames) {
  for (bool tool : {false, true}) {
    SCOPED_TRACE(tool);
    TMainForm& f = StartWithFigure();
    if (tool) ASSERT_TRUE(core::WriteFileReplacing(Path("avi"), "tool"));
    else core::RemoveFile(Path("avi"));
    f.recording = 1;
    f.frameCount = 0;
    f.EndRecording();
    EXPECT_EQ(f.recording, 0);
    EXPECT_TRUE(host.ProgramStarts.empty());
    EXPECT_TRUE(host.Messages.empty());
    Application->DestroyForms();
  }
}

TEST_F(AnimationHandlersTest, AnUnwritableFrameEndsTheRecordingWithOneMessage) {
  TMainForm& f = StartWithFigure();
  ASSERT_TRUE(core::WriteFileReplacing(Path("picture"), "not a folder"));
  f.recording = 1;
  f.frameCount = 0;
  f.SpeedButton1->Click();
  host.Advance(50 * 5);
  EXPECT_EQ(f.recording, 0);
  EXPECT_EQ(f.frameCount, 0);
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_TRUE(f.Timer2->Enabled());  // the animation itself goes on
}

TEST_F(AnimationHandlersTest, TheSwitches) {
  TMainForm& f = Start();
  f.EnableViewButtons(0);
  for (TSpeedButton* b : ViewButtons()) EXPECT_FALSE(b->Enabled) << b->Name;
  EXPECT_FALSE(f.SpeedButton21->Enabled);
  f.EnableViewButtons(1);
  for (TSpeedButton* b : ViewButtons()) EXPECT_TRUE(b->Enabled) << b->Name;
  EXPECT_TRUE(f.SpeedButton21->Enabled);
  // With run state 2 the run buttons keep what they had; only 新建, 打开, 保存 follow.
  f.runState = 2;
  f.SpeedButton8->Enabled = true;
  f.SpeedButton20->Enabled = false;
  f.SpeedButton29->Enabled = true;
  f.EnableFileButtons(0);
  f.SpeedButton8->Enabled = true;
  f.SpeedButton29->Enabled = true;
  f.EnableFileButtons(1);
  EXPECT_TRUE(f.SpeedButton7->Enabled && f.SpeedButton6->Enabled && f.SpeedButton5->Enabled);
  EXPECT_TRUE(f.SpeedButton8->Enabled);
  EXPECT_FALSE(f.SpeedButton20->Enabled);
  EXPECT_TRUE(f.SpeedButton29->Enabled);
}

}  // namespace
