// A press on the player's drawing surface in each state the player can be in: buttons run their
// programs unless the clock or a rotation is in use, animations are paused, resumed and stopped by
// clicks, and otherwise the editor's select mode works.
#include <functional>
#include <string>

#include "player_fixture.h"

using namespace forms;
using namespace player_test;

namespace {

// The three button positions lie 40 pixels to the right of the x values given to AddButton in
// PlayFigure: 100, 300 and 500.
constexpr int kButtonY = 420;
constexpr int kRunButtonX = 140;   // its program hides B
constexpr int kMoveButtonX = 340;  // its program starts A moving towards F and returns
constexpr int kLostButtonX = 540;  // its program does not exist
// This spot has to stay clear of points and buttons, since the rows for the ground expect a press
// that hits nothing.
constexpr int kGroundX = 700, kGroundY = 500;

class PlayerMouseTest : public PlayerTest {
 protected:
  TForm1& PlayFigure() {
    return Play([](Engine& e) {
      Points(e);
      AddButton(e, "运行", 100, {"隐藏(B)"});
      // 同时动 lets the program return while A is still moving, so that a test can press the mouse in
      // the middle of the animation.
      AddButton(e, "动", 300, {"同时动", "移动(A,F,1)"});
      AddButton(e, "无", 500, {});
      // The third button is pointed at a name that no program has, so a press finds the button but
      // nothing to run.
      e.fxblPool[2]->programName = "无此程序";
    });
  }
  // Starts A moving and lets the animation tick `ticks` times.
  void Animate(int ticks) {
    // A failed ASSERT leaves only this helper, not the test that called it. Timer2 ticks every 20
    // ms, so 5 ticks take 100 ms; the click itself must not produce a tick.
    Click(kMoveButtonX, kButtonY);
    ASSERT_TRUE(form->Timer2->Enabled());
    host.Advance(20 * static_cast<uint64_t>(ticks));
    ASSERT_EQ(form->animTicks, ticks);
  }
};

constexpr char kAnimationPaused[] = "动画处于暂停状态,按鼠标右键继续,按左键停止";
constexpr char kRotationPaused[] = "自动旋转处于暂停状态,按鼠标右键或左键继续";

}  // namespace

// Each row gets a new window, is brought into its state, and is checked between the press and the
// release, then once more after the release.
TEST_F(PlayerMouseTest, APressDoesWhatTheStateAllows) {
  enum Where { onRunButton, onLostButton, onA, onGround };
  struct Case {
    const char* what;
    // The state functions capture this and read form when they are called, because every row
    // replaces the window.
    std::function<void()> state;
    Where where;
    TMouseButton button;
    TShiftState shift;
    // After the press (before the release):
    int selCount, toolState;
    const char* message;  // nullptr: none
    bool ran;             // B hidden by the run button's program
    bool timer2;
    const char* label;    // nullptr: not looked at
  };
  auto none = [] {};
  // N5 starts the clock and N6 pauses it. Both are clicked as menu items, so the states arise the
  // way a user brings them about.
  auto clock = [this] { form->N5->Click(); };
  auto clockPaused = [this] {
    form->N5->Click();
    form->N6->Click();
  };
  auto freeRotation = [this] { form->N10->Click(); };
  // 40 ms are two ticks of Timer2, which drives the automatic rotations as well as the animations.
  auto rotating = [this] {
    form->Z1->Click();
    host.Advance(40);
  };
  auto rotationPaused = [this] {
    form->Z1->Click();
    host.Advance(40);
    Click(kGroundX, kGroundY, mbRight);
  };
  // 5 and 12 lie on either side of the limit of 10 ticks: before it a press on the ground starts a
  // rubber band, after it the same press stops the animation.
  auto early = [this] { Animate(5); };
  auto late = [this] { Animate(12); };
  auto pausedEarly = [this] {
    Animate(5);
    Click(kGroundX, kGroundY, mbRight);
  };
  auto pausedLate = [this] {
    Animate(12);
    Click(kGroundX, kGroundY, mbRight);
    host.Advance(100);  // paused: no tick moves
  };
  auto selectedA = [this] {
    const auto [x, y] = PixelOf("A");
    Click(x, y);
  };
  // Messages are compared exactly. These two contain the full-width comma, while the label texts
  // above use the ASCII one.
  const char* clockBusy = "正在使用系统内部时钟，不能使用动画";
  const char* rotationBusy = "正在使用旋转工具，不能使用动画";
  // In the toolState column -1 is turning the figure, -2 a rubber band and -3 dragging from a box;
  // 0 means that the press started none of these.
  const Case cases[] = {
      {"a button runs its program", none, onRunButton, mbLeft, 0, 0, 0, nullptr, true, false, "提示信息"},
      {"a middle press runs it too", none, onRunButton, mbMiddle, 0, 0, 0, nullptr, true, false, nullptr},
      {"a right press runs nothing", none, onRunButton, mbRight, 0, 0, 0, nullptr, false, false, nullptr},
      {"a free point is selected", none, onA, mbLeft, 0, 1, 0, nullptr, false, false, "X:1.00  Y:2.00  Z:3.00"},
      {"empty ground starts a rubber band", none, onGround, mbLeft, 0, 0, -2, nullptr, false, false, nullptr},
      {"Shift on the ground keeps the selection", selectedA, onGround, mbLeft, ssShift, 1, 0, nullptr, false, false,
       nullptr},
      {"a plain press on the ground empties it", selectedA, onGround, mbLeft, 0, 0, -2, nullptr, false, false,
       nullptr},
      {"Ctrl on a selected point removes it", selectedA, onA, mbLeft, ssCtrl, 0, 0, nullptr, false, false, nullptr},
      {"a button without its program is a box", none, onLostButton, mbLeft, 0, 1, -3, nullptr, false, false,
       nullptr},
      {"the clock runs: no program", clock, onRunButton, mbLeft, 0, 0, 0, clockBusy, false, false, nullptr},
      {"the clock is paused: the program runs", clockPaused, onRunButton, mbLeft, 0, 0, 0, nullptr, true, false,
       nullptr},
      {"free rotation: no program", freeRotation, onRunButton, mbLeft, 0, 0, 0, rotationBusy, false, false,
       nullptr},
      {"free rotation: the ground turns the figure", freeRotation, onGround, mbLeft, 0, 0, -1, nullptr, false,
       false, nullptr},
      {"a rotation runs: no program", rotating, onRunButton, mbLeft, 0, 0, 0, rotationBusy, false, true, nullptr},
      {"a rotation runs: a left press pauses it", rotating, onGround, mbLeft, 0, 0, 0, nullptr, false, false,
       kRotationPaused},
      {"a rotation runs: a right press pauses it", rotating, onGround, mbRight, 0, 0, 0, nullptr, false, false,
       kRotationPaused},
      {"a rotation is paused: a left press resumes", rotationPaused, onGround, mbLeft, 0, 0, 0, nullptr, false,
       true, kRotationPaused},
      {"a rotation is paused: a right press resumes", rotationPaused, onGround, mbRight, 0, 0, 0, nullptr, false,
       true, kRotationPaused},
      {"a paused rotation's button says so", rotationPaused, onRunButton, mbLeft, 0, 0, 0, rotationBusy, false,
       false, nullptr},
      {"first ticks of an animation: a press selects", early, onA, mbLeft, 0, 1, 0, nullptr, false, true, nullptr},
      {"first ticks of an animation: the ground", early, onGround, mbLeft, 0, 0, -2, nullptr, false, true, nullptr},
      {"an animation: a button's program runs", early, onRunButton, mbLeft, 0, 0, 0, nullptr, true, true, nullptr},
      {"after 10 ticks a press stops the animation", late, onGround, mbLeft, 0, 0, 0, nullptr, false, false,
       "提示信息"},
      {"after 10 ticks a button still runs", late, onRunButton, mbLeft, 0, 0, 0, nullptr, true, true, nullptr},
      {"an animation: a right press pauses it", early, onGround, mbRight, 0, 0, 0, nullptr, false, true,
       kAnimationPaused},
      {"a paused animation: a right press resumes", pausedEarly, onGround, mbRight, 0, 0, 0, nullptr, false, true,
       kAnimationPaused},
      {"paused after 10 ticks: a left press stops it", pausedLate, onGround, mbLeft, 0, 0, 0, nullptr, false,
       false, kAnimationPaused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The host lives through all rows, so messages left by the row before would otherwise be
    // counted here.
    host.Messages.clear();
    TForm1& f = PlayFigure();
    ASSERT_EQ(f.runState, 1);
    c.state();
    // Reaching the state must not bring up a message, so that whatever is found later comes from
    // the press under test.
    ASSERT_TRUE(host.Messages.empty());
    // Read before the press, because a right press is expected to flip it.
    const bool paused = f.animPaused != 0;
    int x = kGroundX, y = kGroundY;
    switch (c.where) {
      case onRunButton: x = kRunButtonX, y = kButtonY; break;
      case onLostButton: x = kLostButtonX, y = kButtonY; break;
      // The pixel is worked out after the state was set up, since A may have moved by then.
      case onA: std::tie(x, y) = PixelOf("A"); break;
      case onGround: break;
    }
    // Click() would release at once, and the release sets toolState back to 0, so the press is
    // sent on its own.
    f.Image1->MouseDown(c.button, c.shift, x, y);
    EXPECT_EQ(f.selCount, c.selCount);
    EXPECT_EQ(f.toolState, c.toolState);
    EXPECT_EQ(MessageTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    // B is visible in the document and only the run button's program hides it, which makes it the
    // sign that the program ran.
    EXPECT_EQ(Dot("B").visible, c.ran ? 0 : 1);
    EXPECT_EQ(f.Timer2->Enabled(), c.timer2);
    // animTimerEnabled is the form's own copy of the timer's state, and the two must agree in
    // every row.
    EXPECT_EQ(f.Timer2->Enabled(), f.animTimerEnabled);
    if (c.label) {
      EXPECT_EQ(f.Label1->Caption, c.label);
    }
    // A paused animation keeps Timer2 enabled, so the timer column cannot tell pausing from
    // resuming; animPaused must have changed. Rotations are left out through viewAnim, as they
    // pause by stopping the timer.
    if (c.button == mbRight && f.viewAnim == 0 && f.Timer2->Enabled()) {
      EXPECT_NE(f.animPaused != 0, paused);
    }
    f.Image1->MouseUp(c.button, c.shift, x, y);
    EXPECT_EQ(f.toolState, 0);
    // Closes the window before the next row makes its own. If an ASSERT leaves the loop early,
    // TearDown does this instead.
    Application->DestroyForms();
  }
}

// A stopped animation leaves the point where it was; a paused one does not move.
TEST_F(PlayerMouseTest, AStoppedOrPausedAnimationLeavesThePointWhereItIs) {
  TForm1& f = PlayFigure();
  // 12 ticks take the animation past the limit of 10, so the left press further down stops it and
  // does not start a selection.
  Animate(12);
  const float x = Dot("A").x;
  // A starts at x = 1 and moves towards F at x = 60, so a growing x shows progress.
  EXPECT_GT(x, 1.0f);
  Click(kGroundX, kGroundY, mbRight);
  host.Advance(200);
  // 200 ms are ten timer periods. The comparison is exact because a paused animation may not touch
  // the coordinate at all.
  EXPECT_EQ(Dot("A").x, x);
  Click(kGroundX, kGroundY, mbRight);
  // One period after resuming is enough to see A move again.
  host.Advance(20);
  EXPECT_GT(Dot("A").x, x);
  Click(kGroundX, kGroundY);
  EXPECT_FALSE(f.Timer2->Enabled());
  // Stopping also empties the list of running moves, so no later tick can carry on with this one.
  EXPECT_EQ(f.animCount, 0);
  const float stopped = Dot("A").x;
  host.Advance(200);
  EXPECT_EQ(Dot("A").x, stopped);
}
