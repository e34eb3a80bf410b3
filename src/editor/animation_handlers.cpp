// The view buttons (turning and zooming the figure), the animation timer's tick, the view-button
// switch and the frames of a recording.
#include <string>

#include "behaviour/animation.h"
#include "editing/mouse.h"
#include "editor/main_form.h"
#include "export/pictures.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/draw/bmp.h"
#include "platform/forms/host.h"

using namespace forms;

// The view buttons are bound with the other tool buttons (BindMouseCommands).
void TMainForm::BindAnimationCommands() {
  Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
}

void TMainForm::ViewButton(int anim) {
  if (!editing::StartViewAnimation(*this, anim)) return;
  MirrorToolState();
  SpeedButton13->SetDown(true);  // the view buttons leave free rotation for the select tool
}

// Z正旋
void TMainForm::SpeedButton1Click(TObject*) { ViewButton(1); }
// Z反旋
void TMainForm::SpeedButton2Click(TObject*) { ViewButton(2); }
// X正旋
void TMainForm::SpeedButton3Click(TObject*) { ViewButton(3); }
// X反旋
void TMainForm::SpeedButton4Click(TObject*) { ViewButton(4); }
// Y正旋
void TMainForm::SpeedButton10Click(TObject*) { ViewButton(5); }
// Y反旋
void TMainForm::SpeedButton17Click(TObject*) { ViewButton(6); }
// 放大
void TMainForm::SpeedButton26Click(TObject*) { ViewButton(model::vaZoomIn); }
// 缩小
void TMainForm::SpeedButton30Click(TObject*) { ViewButton(model::vaZoomOut); }

void TMainForm::Timer2Timer(TObject* Sender) {
  switch (behaviour::AnimationTick(*this)) {
    case behaviour::AnimationTickResult::kZoomLimit:
      // The figure stays as zoomed; free rotation takes over with the coordinates saved at the start.
      SpeedButton21Click(Sender);
      return;
    case behaviour::AnimationTickResult::kMoved:
      ReDraw();
      if (recording == 1) SaveFrame();
      break;
    case behaviour::AnimationTickResult::kNothing:
    case behaviour::AnimationTickResult::kEnded:
      break;
  }
  MirrorToolState();
}

std::string TMainForm::FrameFolder() const { return core::KeptFileToWrite(appDir, "picture"); }

void TMainForm::SaveFrame() {
  // The folder is made when missing.
  const std::string folder = FrameFolder();
  const std::string path = exports::FramePath(folder, frameCount);
  if (folder.empty() || !core::CreateFolder(folder) || !draw::SaveBmp(Image1->Picture, path)) {
    // One message, not one a tick: the recording ends here.
    EndRecording();
    Message("无法保存动画画面：" + path);
    return;
  }
  ++frameCount;
}

void TMainForm::EndRecording() {
  model::Engine::EndRecording();
  Timer1->SetInterval(Timer1->Interval() / 5);
  Timer2->SetInterval(Timer2->Interval() / 5);
  // 作图插件 comes back only once it has a command.
  N12->Enabled = N12->OnClick != nullptr;
  // The video tool, when one stands in the program folder, makes the film of the frames; we ship
  // none, so without it the teacher is told where the frames are.
  if (frameCount > 0) {
    const std::string tool = core::JoinPath(appDir, "avi");
    if (core::FileExists(tool))
      GetHost().StartProgram(tool, {});
    else
      Message("动画帧已保存在 " + FrameFolder());
  }
}

// The view buttons and 自由旋转 (not 停止转动).
void TMainForm::EnableViewButtons(int flag) {
  for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton10, SpeedButton17,
                          SpeedButton26, SpeedButton30, SpeedButton21})
    b->Enabled = flag != 0;
}
