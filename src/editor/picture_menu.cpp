// 另存为图片, 复制到外部 and 输出动画: the main view's picture as a file, on the clipboard, and as the
// frames of a recording. Each takes Image1 as the last redraw left it; none redraws first.
#include "editor/main_form.h"
#include "export/pictures.h"
#include "platform/forms/host.h"

using namespace forms;

void TMainForm::BindPictureCommands() {
  N185->OnClick = [this](TObject* s) { N185Click(s); };
  N192->OnClick = [this](TObject* s) { N192Click(s); };
  N218->OnClick = [this](TObject* s) { N218Click(s); };
}

// 文件 > 另存为图片: BMP or JPEG by the last character of the chosen name.
void TMainForm::N185Click(TObject*) {
  SaveDialog1->FileName.clear();
  SaveDialog1->DefaultExt = "bmp";
  SaveDialog1->Filter = "*.bmp|*.bmp|*.jpg|*.jpg";
  if (!SaveDialog1->Execute()) return;
  const std::string path = SaveDialog1->FileName;
  const exports::PictureFormat format = exports::PictureFormatOf(path);
  // Said before any overwrite question, which would be pointless for a name that is not saved.
  if (format == exports::PictureFormat::none) {
    Message("没有保存 " + path + ":图片只能保存为bmp或jpg文件");
    return;
  }
  if (!OverwriteConfirmed(path)) return;
  if (!exports::SavePicture(Image1->Picture, path, format)) Message("无法创建文件 " + path);
}

// 编辑 > 复制到外部
void TMainForm::N192Click(TObject*) { GetHost().SetClipboardBitmap(Image1->Picture); }

// 文件 > 输出动画: the old frames go and the timers slow down five times while frames are recorded.
// Started again during a recording it only starts the frames anew: the one end of the recording
// divides the intervals once.
void TMainForm::N218Click(TObject*) {
  exports::DeleteFrames(FrameFolder());
  if (recording != 1) {
    Timer1->SetInterval(Timer1->Interval() * 5);
    Timer2->SetInterval(Timer2->Interval() * 5);
  }
  N12->Enabled = false;
  recording = 1;
  frameCount = 0;
  Message("现在你可以通过启动自动动画、自动旋转动画、时钟动画来录制动画，当动画停止时，会弹出动画生成窗体");
}
