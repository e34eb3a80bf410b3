// The OpenGL player's window: the engine with a GL view that fills the window and shows the
// courseware's figure as a lit 3-D scene. A packaged courseware is this program's file with a
// document behind its ELF image; the window reads it from its own file when it is made. The user
// turns the scene by dragging, zooms it with the wheel, A, S and the menu, sets it turning on its
// own about an axis, switches the way solids are drawn, changes colours and light, and runs the
// courseware's buttons from the popup menu.
//
// The engine build is the stand-alone player's, with these differences as options and hooks: the
// reader passes over the plug-in counter, the run state stays 0 (no run copy: 恢复原状 does
// nothing), 启动时钟 only sets t to 0 and the other clock statements do nothing, 关闭 closes the
// window once the program's remaining lines have run, a redrawing statement asks for a frame, and
// the animation timer Timer3 ticks every 100 ms.
//
// Frames are drawn when something changed (a tick, a handler, a resize, an expose), at most one per
// turn of the event loop; the scene is made at the first frame, when the GL context exists.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "glplayer/scene.h"
#include "glplayer/settings.h"
#include "behaviour/hosted_engine.h"
#include "model/engine.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"
#include "platform/gl/glview.h"

namespace glplayer {

class TForm2;

// Start-up messages.
inline constexpr char kOwnFileUnreadable[] = "failed1";
inline constexpr char kOpenFailed[] = "打开文件失败";
inline constexpr char kSceneFailed[] = "fail to create the sence!";
inline constexpr char kNoPixelFormat[] = "选择像素模式失败";
inline constexpr char kPixelFormatFatal[] = "严重错误，无法设置像素格式";
inline constexpr char kNoContext[] = ":-)~ hrc == NULL";
inline constexpr char kNotCurrent[] = "Could not MakeCurrent";

// What the scene shows of one model object: its drawables (an object in the opaque list and one
// in the blended list at most) and its label, each following the model object's table slot.
struct BuiltObject {
  int type = 0;  // model::ObjectType: 1 point, 2 line, 3 plane, 4 circle, 5 solid, 6 sphere
  int slot = 0;
  TOGLObject* object = nullptr;
  TOTexts* label = nullptr;
};

class TMainForm : public forms::TForm, public behaviour::HostedEngine, public SceneSettings {
 public:
  // `selfFile`: the file the document is read from (a path as the file system spells it); tests
  // point it at a packaged file.
  explicit TMainForm(forms::TComponent* AOwner, std::string selfFile = "/proc/self/exe");
  ~TMainForm() override;

  // ---- components ------------------------------------------------------------------------------
  gl::TGLView* GLView1;  // fills the window: the scene
  forms::TLabel* Label1;  // "Loading", until the first frame shows
  forms::TTimer* Timer1;  // auto-rotation, 100 ms
  forms::TTimer* Timer3;  // point animation, 100 ms; follows animTimerEnabled
  forms::TPopupMenu* PopupMenu1;
  forms::TMenuItem *N14, *N16, *N15, *N1, *N2, *Y1, *N3, *N4, *X1, *N5, *N6, *Z1, *N7, *N8, *N9, *N10, *N11,
      *N12, *N13, *N17, *N18;
  TForm2* settingsForm = nullptr;  // 环境设置, made by the program after this window

  // ---- the program's own file ------------------------------------------------------------------
  std::string selfFile;
  std::string exePath;  // GBK: 打开 resolves names against its folder

  // ---- the scene (made at the first frame) -------------------------------------------------------
  std::unique_ptr<TSence> glScene;
  std::unique_ptr<TLight> glLight;
  std::vector<TOGLObject*> glObjects, glBlendObjects;
  std::vector<TOTexts*> glTexts;
  std::vector<BuiltObject> built;  // one per model object the last build went through
  bool documentLoaded = false;
  int frames = 0;  // frames drawn

  // ---- auto-rotation and dragging ------------------------------------------------------------
  int turnMode = 0;
  bool dragging = false;
  int dragLastX = 0, dragLastY = 0;
  // The auto-button items: the device slot each runs (N15 first), in menu order.
  std::vector<std::pair<forms::TMenuItem*, int>> buttonItems;

  // ---- life cycle --------------------------------------------------------------------------------
  void FormCreate(forms::TObject* Sender);
  void FormShow(forms::TObject* Sender);
  void FormResize(forms::TObject* Sender);
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
  void FormDestroy(forms::TObject* Sender);

  // ---- the scene -------------------------------------------------------------------------------
  // Makes the scene and its light for a view of width × height pixels; false (after saying so)
  // when no scene results.
  bool Initialize(int width, int height);
  void CreatViewModel();  // 半透明式: spheres and solids blended
  void CreatNotTou();     // 遮挡式: spheres and solids opaque
  void Delete_Object();
  // Carries the model's changes into the scene's objects and texts, then asks for a frame.
  void DataUpdate();
  // Asks for a frame.
  void ReDraw();
  // One frame (the GL view's OnRender).
  void RenderFrame();

  // ---- input -------------------------------------------------------------------------------------
  void FormMouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
  void FormMouseMove(forms::TObject* Sender, forms::TShiftState Shift, int X, int Y);
  void FormMouseUp(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
  void FormKeyDown(forms::TObject* Sender, uint16_t& Key, forms::TShiftState Shift);
  void FormMouseWheelUp(forms::TObject* Sender, forms::TShiftState Shift, forms::TPoint MousePos, bool& Handled);
  void FormMouseWheelDown(forms::TObject* Sender, forms::TShiftState Shift, forms::TPoint MousePos, bool& Handled);

  // ---- popup commands and timers -------------------------------------------------------------------
  void N1Click(forms::TObject* Sender);   // 放大
  void N2Click(forms::TObject* Sender);   // 缩小
  void N3Click(forms::TObject* Sender);   // 绕Y轴旋转 > 正转
  void N4Click(forms::TObject* Sender);   // 绕Y轴旋转 > 反转
  void N5Click(forms::TObject* Sender);   // 绕X轴旋转 > 正转
  void N6Click(forms::TObject* Sender);   // 绕X轴旋转 > 反转
  void N7Click(forms::TObject* Sender);   // 绕Z轴旋转 > 正转
  void N8Click(forms::TObject* Sender);   // 绕Z轴旋转 > 反转
  void N9Click(forms::TObject* Sender);   // 停止
  void N10Click(forms::TObject* Sender);  // 环境设置
  void N12Click(forms::TObject* Sender);  // 旋转体模式 > 遮挡式
  void N13Click(forms::TObject* Sender);  // 旋转体模式 > 半透明式
  void N15Click(forms::TObject* Sender);  // 自动按钮 > a button
  void N16Click(forms::TObject* Sender);  // 自动按钮 > 停止
  void N18Click(forms::TObject* Sender);  // 退出
  void Timer1Timer(forms::TObject* Sender);
  void Timer3Timer(forms::TObject* Sender);
  void Turn();

  // ---- engine hooks ------------------------------------------------------------------------------
  void Message(const std::string& text) override;
  void AfterReset() override;
  void ProcessMessages() override;
  void RedrawHook() override { ReDraw(); }
  std::string DocumentPathHook() override { return exePath; }
  void StartClockHook() override;
  void PauseClockHook() override {}
  void StopClockHook() override {}
  void CloseHook() override;
  void RestoreHook() override {}
  void StopRunHook() override {}

 private:
  bool closing_ = false;
  bool sceneTried_ = false;
  // While the right button's popup is open, a chosen item waits here and runs after the menu
  // (and the auto-rotation it paused) are back.
  bool inRightPopup_ = false;
  std::function<void()> chosen_;

  void BuildComponents();
  void BuildPopupMenu();
  void Build(bool translucent);
  void MirrorTimers();
  void Rotation(int mode);
  void Zoom(float step);
  void RunButton(int slot);
  // Reports why the GL view cannot draw.
  void ReportViewFailure();
  bool shown_ = false;  // FormShow has made the auto-button items
};

}  // namespace glplayer
