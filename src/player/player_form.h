// The stand-alone player's window: the engine with the player's components around it. A packaged
// courseware is this program's file with a document behind its ELF image; the window reads that
// document from its own file when it is first shown and plays it full screen at once (runState 1):
// buttons run their programs, points drag, and the popup menu turns and zooms the figure, runs the
// clock, restores the courseware as it was loaded and ends the player.
//
// Everything that differs from the editor is an option or hook of the shared code: the reset keeps
// no event programs and keeps the tool, the reader skips the header check and the description
// line, the drawing has one view and plain text boxes, the read-outs and hints go to Label1, the
// press lets animations be paused and stopped by a click, 打开 resolves against the program's own
// folder, and the clock, 关闭 and 恢复原状 statements drive the popup's items.
//
// The web player's window builds on this one: where it differs, WindowOptions or a virtual hook
// says so, and the defaults are the stand-alone player's.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "behaviour/hosted_engine.h"
#include "model/engine.h"
#include "platform/core/strings.h"
#include "platform/draw/bitmap565.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

namespace editing {
struct MouseWindow;
}

namespace player {

// The messages of the player's start-up.
inline constexpr char kOwnFileUnreadable[] = "failed1";  // the program cannot read its own file
inline constexpr char kOpenFailed[] = "打开文件失败";     // no document, or one that cannot be read

// How a window differs from the stand-alone player's; the defaults are the stand-alone player's.
struct WindowOptions {
  // A borderless window maximised over the screen; otherwise a window whose container sizes it.
  bool fullScreen = true;
  // The popup menu ends in 退出课件 (N2); without it N2 stays null.
  bool exitItem = true;
  // The reader checks lines 0 and 1 (the document header, a version line up to 2) and refuses a
  // document that fails them.
  bool checkHeader = false;
};

class TForm1 : public forms::TForm, public behaviour::HostedEngine {
 public:
  explicit TForm1(forms::TComponent* AOwner);
  TForm1(forms::TComponent* AOwner, const WindowOptions& options);
  ~TForm1() override;

  // ---- components ------------------------------------------------------------------------------
  forms::TPanel* Panel1;   // fills the window; carries PopupMenu1
  forms::TImage* Image1;   // the 800 x 600 drawing surface, centred on the screen
  forms::TLabel* Label1;   // "提示信息": the read-outs and the notes of paused animations
  forms::TMemo* Memo2;     // hidden; long text boxes are broken into lines by the drawing itself
  forms::TTimer* Timer1;   // the clock, 20 ms; follows clockTimerEnabled
  forms::TTimer* Timer2;   // rotation, zoom and point animation, 20 ms; follows animTimerEnabled
  forms::TPopupMenu* PopupMenu1;
  // 自动旋转 and its items, then the top-level items.
  forms::TMenuItem *N4, *Z1, *Z2, *X1, *X2, *Y1, *Y2, *N8, *N9, *N10, *N11, *N12;
  forms::TMenuItem *N1, *N5, *N6, *N7, *N3, *N13, *N2 = nullptr;

  // ---- the program's own file ------------------------------------------------------------------
  // The file the document is read from (a path as the file system spells it), and the program's
  // path (GBK) whose folder 打开 resolves names against. Tests point them at a packaged file.
  std::string selfFile = "/proc/self/exe";
  std::string exePath;

  // ---- life cycle ----------------------------------------------------------------------------
  void FormCreate(forms::TObject* Sender);
  void FormShow(forms::TObject* Sender);
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
  // Loads the document `lines` for playing: read into a fresh model (the playing one stays when
  // the document cannot be read, and false is returned), the run copy taken, runState 1. A
  // rotation, zoom or free rotation of the document before ends with it: its copy of the
  // coordinates is dropped, 停止转动 disabled and 启动时钟 enabled.
  bool Open(const core::TStringList& lines);

  // ---- drawing -----------------------------------------------------------------------------------
  void ReDraw();

  // ---- the mouse on the drawing surface ----------------------------------------------------------
  void Image1MouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
  void Image1MouseMove(forms::TObject* Sender, forms::TShiftState Shift, int X, int Y);
  void Image1MouseUp(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);

  // ---- popup commands and timers -----------------------------------------------------------------
  void Z1Click(forms::TObject* Sender);   // 绕Z轴转
  void Z2Click(forms::TObject* Sender);   // 绕Z轴反转
  void X1Click(forms::TObject* Sender);   // 绕X轴转
  void X2Click(forms::TObject* Sender);   // 绕X轴反转
  void Y1Click(forms::TObject* Sender);   // 绕Y轴转
  void Y2Click(forms::TObject* Sender);   // 绕Y轴反转
  void N8Click(forms::TObject* Sender);   // 放大
  void N9Click(forms::TObject* Sender);   // 缩小
  void N10Click(forms::TObject* Sender);  // 自由转动
  void N12Click(forms::TObject* Sender);  // 停止转动
  void N1Click(forms::TObject* Sender);   // 恢复原状
  void N5Click(forms::TObject* Sender);   // 启动时钟
  void N6Click(forms::TObject* Sender);   // 暂停时钟
  void N7Click(forms::TObject* Sender);   // 停止时钟
  void N13Click(forms::TObject* Sender);  // 坐标显示
  void N2Click(forms::TObject* Sender);   // 退出课件
  void Timer1Timer(forms::TObject* Sender);
  void Timer2Timer(forms::TObject* Sender);

  // The document as it was loaded (the player's writer), read back by 恢复原状; null before a
  // document was loaded and once the window has closed with no program running.
  std::unique_ptr<core::TStringList> runSnapshot;
  void TakeRunCopy();
  // Reads the copy back into the model, keeping the runs that wait (they go on with the same
  // programs, read back too) and then releases it. False, with the model and the copy as they were,
  // when there is no copy or it cannot be read.
  bool ReloadRunCopy();

  // ---- engine hooks ----------------------------------------------------------------------------
  void Message(const std::string& text) override;
  void AfterReset() override;
  void ShowStatus(const std::string& text) override;
  void ShowReadoutHook(const std::string& text) override;
  void ProcessMessages() override;
  void RedrawHook() override { ReDraw(); }
  std::string DocumentPathHook() override { return exePath; }
  void StartClockHook() override;
  void PauseClockHook() override;
  void StopClockHook() override;
  void CloseHook() override;
  void RestoreHook() override;
  void StopRunHook() override {}  // 停止 does nothing in a player

 protected:
  const WindowOptions options_;
  // A new white 800 x 600 picture for Image1 in a one-pixel black frame, the view size taken from
  // Image1 and a new back buffer of the same size.
  void MakeDrawingSurface();
  // The timers and the enabled state of 停止转动 and 启动时钟 follow the engine.
  void MirrorEngineState();

 private:
  std::unique_ptr<draw::TBitmap565> backBufferBitmap_;
  // 关闭 closed the window: the program that ran it finishes its lines without waiting, and the
  // player ends once it is back in the event loop.
  bool closing_ = false;

  void BuildComponents();
  void BuildPopupMenu();
  editing::MouseWindow MouseCallbacks();
  // A rotation or zoom item: starts view animation `anim`, or switches to it.
  void ViewItem(int anim);
};

}  // namespace player
