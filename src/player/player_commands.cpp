// The player's popup menu (rotation, zoom, free rotation, 恢复原状, the clock, 坐标显示, 退出课件),
// its two timers and the program statements that drive the same items.
#include "behaviour/animation.h"
#include "behaviour/programs.h"
#include "editing/mouse.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "platform/forms/application.h"
#include "player/player_form.h"

using namespace forms;

namespace player {

void TForm1::BuildPopupMenu() {
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->Name = "PopupMenu1";
  Panel1->PopupMenu = PopupMenu1;
  auto item = [this](TMenuItem* parent, const char* name, const char* caption, void (TForm1::*handler)(TObject*)) {
    auto* i = new TMenuItem(PopupMenu1);
    i->Name = name;
    i->Caption = caption;
    if (handler) i->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    parent->Add(i);
    return i;
  };
  TMenuItem* top = PopupMenu1->Items;
  N4 = item(top, "N4", "自动旋转", nullptr);
  Z1 = item(N4, "Z1", "绕Z轴转", &TForm1::Z1Click);
  Z2 = item(N4, "Z2", "绕Z轴反转", &TForm1::Z2Click);
  X1 = item(N4, "X1", "绕X轴转", &TForm1::X1Click);
  X2 = item(N4, "X2", "绕X轴反转", &TForm1::X2Click);
  Y1 = item(N4, "Y1", "绕Y轴转", &TForm1::Y1Click);
  Y2 = item(N4, "Y2", "绕Y轴反转", &TForm1::Y2Click);
  N8 = item(N4, "N8", "放大", &TForm1::N8Click);
  N9 = item(N4, "N9", "缩小", &TForm1::N9Click);
  N10 = item(N4, "N10", "自由转动", &TForm1::N10Click);
  N11 = item(N4, "N11", "-", nullptr);
  N12 = item(N4, "N12", "停止转动", &TForm1::N12Click);
  N12->Enabled = false;
  N1 = item(top, "N1", "恢复原状", &TForm1::N1Click);
  N5 = item(top, "N5", "启动时钟", &TForm1::N5Click);
  N6 = item(top, "N6", "暂停时钟", &TForm1::N6Click);
  N6->Enabled = false;
  N7 = item(top, "N7", "停止时钟", &TForm1::N7Click);
  N7->Enabled = false;
  N3 = item(top, "N3", "-", nullptr);
  N13 = item(top, "N13", "坐标显示", &TForm1::N13Click);
  if (options_.exitItem) N2 = item(top, "N2", "退出课件", &TForm1::N2Click);
}

// ---- rotation and zoom ---------------------------------------------------------------------------

void TForm1::ViewItem(int anim) {
  editing::StartViewAnimation(*this, anim);
  MirrorEngineState();
}

// 自动旋转 > 绕Z轴转
void TForm1::Z1Click(TObject*) { ViewItem(1); }
// 自动旋转 > 绕Z轴反转
void TForm1::Z2Click(TObject*) { ViewItem(2); }
// 自动旋转 > 绕X轴转
void TForm1::X1Click(TObject*) { ViewItem(3); }
// 自动旋转 > 绕X轴反转
void TForm1::X2Click(TObject*) { ViewItem(4); }
// 自动旋转 > 绕Y轴转
void TForm1::Y1Click(TObject*) { ViewItem(5); }
// 自动旋转 > 绕Y轴反转
void TForm1::Y2Click(TObject*) { ViewItem(6); }
// 自动旋转 > 放大
void TForm1::N8Click(TObject*) { ViewItem(model::vaZoomIn); }
// 自动旋转 > 缩小
void TForm1::N9Click(TObject*) { ViewItem(model::vaZoomOut); }

// 自动旋转 > 自由转动
void TForm1::N10Click(TObject*) {
  if (!editing::StartFreeRotation(*this)) return;
  MirrorEngineState();
  ReDraw();
}

// 自动旋转 > 停止转动
void TForm1::N12Click(TObject*) {
  editing::StopRotation(*this);
  MirrorEngineState();
  ReDraw();
}

// ---- 恢复原状 ----------------------------------------------------------------------------------------

// 恢复原状: the courseware as it was loaded. The view animation, free rotation with its saved
// coordinates and the items' enabled state stay. A copy that cannot be read back leaves the model
// playing as it is.
void TForm1::N1Click(TObject*) {
  animTimerEnabled = clockTimerEnabled = false;
  vars.items[0].value = "0";
  MirrorEngineState();
  if (runSnapshot && !ReloadRunCopy()) return;
  // Playing again at once: the recomputation, the drawing and the new copy see the run state.
  runState = 1;
  model::RecalcModel(*this, 1);
  ReDraw();
  TakeRunCopy();
}

// ---- the clock -----------------------------------------------------------------------------------------

// 启动时钟: also while the clock runs, which then starts again from 0.
void TForm1::N5Click(TObject*) {
  N4->Enabled = false;
  N6->Enabled = N7->Enabled = true;
  vars.items[0].value = "0";
  clockTimerEnabled = true;
  MirrorEngineState();
}

// 暂停时钟: the clock stops or goes on.
void TForm1::N6Click(TObject*) {
  clockTimerEnabled = !clockTimerEnabled;
  MirrorEngineState();
}

// 停止时钟
void TForm1::N7Click(TObject*) {
  N4->Enabled = true;
  N6->Enabled = N7->Enabled = false;
  clockTimerEnabled = false;
  vars.items[0].value = "0";
  MirrorEngineState();
  model::RecalcModel(*this, 1);
  ReDraw();
}

// One clock tick: the clock program, "t" one step on, recompute and redraw. A program that stops,
// pauses or restores the clock, or closes the player, ends its tick: "t" stays as it left it.
void TForm1::Timer1Timer(TObject*) {
  if (clockTickRunning) return;  // program 0 of an earlier tick is still running (in a wait)
  clockTickRunning = 1;
  behaviour::RunCx(*this, 0);
  clockTickRunning = 0;
  // The program may have started an animation that it does not wait for: Timer2 runs it.
  MirrorEngineState();
  if (!clockTimerEnabled || closing_) return;
  behaviour::AdvanceClock(*this);
  model::RecalcModel(*this, 1);
  ReDraw();
}

// ---- 坐标显示, 退出课件 ---------------------------------------------------------------------------------

// 坐标显示: the axes are drawn or not; the origin's and the axes' own flags stay as read.
void TForm1::N13Click(TObject*) {
  N13->Checked = !N13->Checked;
  showAxes = N13->Checked ? 1 : 0;
  ReDraw();
}

// 退出课件: the player ends at once; runs that wait end without another line.
void TForm1::N2Click(TObject*) {
  abandonRuns = 1;
  animTimerEnabled = clockTimerEnabled = false;
  MirrorEngineState();
  Application->Terminate();
}

// ---- the animation timer -------------------------------------------------------------------------------

void TForm1::Timer2Timer(TObject* Sender) {
  switch (behaviour::AnimationTick(*this)) {
    case behaviour::AnimationTickResult::kZoomLimit:
      // The figure stays as zoomed; free rotation takes over with the coordinates saved at the start.
      N10Click(Sender);
      return;
    case behaviour::AnimationTickResult::kEnded:
      // The last tick of a point animation recomputes and draws like the others.
      model::RecalcModel(*this, 1);
      ++animTicks;
      ReDraw();
      break;
    case behaviour::AnimationTickResult::kMoved:
      ReDraw();
      break;
    case behaviour::AnimationTickResult::kNothing:
      break;
  }
  MirrorEngineState();
}

// ---- program statements ---------------------------------------------------------------------------------

void TForm1::StartClockHook() { N5Click(this); }

// 暂停时钟 in a program: by whether the clock runs, with the check of 暂停时钟 and the run state.
void TForm1::PauseClockHook() {
  const bool pause = clockTimerEnabled;
  clockTimerEnabled = !pause;
  N6->Checked = pause;
  runState = pause ? 2 : 1;
  MirrorEngineState();
}

void TForm1::StopClockHook() {
  N6->Checked = false;
  N7Click(this);
}

// 关闭: the window closes; the program's remaining lines still run, then the player ends.
void TForm1::CloseHook() {
  if (runState > 0) Close();
}

void TForm1::RestoreHook() { N1Click(this); }

}  // namespace player
