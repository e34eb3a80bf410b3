#include "glplayer/glplayer_form.h"

#include <cmath>

#include "behaviour/animation.h"
#include "behaviour/programs.h"
#include "document/appendix.h"
#include "document/document.h"
#include "glplayer/settings_form.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"

using namespace forms;

namespace glplayer {

namespace {
constexpr int kTimerInterval = 100;  // both timers, ms
constexpr float kTurnStep = 2.0f;    // degrees per auto-rotation tick
constexpr float kDragStep = 0.2f;    // degrees per pixel dragged
constexpr float kZoomStep = 0.1f;
}  // namespace

TMainForm::TMainForm(TComponent* AOwner, std::string selfFile) : TForm(AOwner), selfFile(std::move(selfFile)) {
  Name = "MainForm";
  Caption = "立体几何";
  WindowState = wsMaximized;
  Color = clBtnFace;
  KeyPreview = true;
  // The rounding flag comes with the document.
  roundValues = 0;
  BuildComponents();
  BuildPopupMenu();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown(s, b, sh, x, y); };
  OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
  OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseUp(s, b, sh, x, y); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnMouseWheelUp = [this](TObject* s, TShiftState sh, TPoint p, bool& h) { FormMouseWheelUp(s, sh, p, h); };
  OnMouseWheelDown = [this](TObject* s, TShiftState sh, TPoint p, bool& h) { FormMouseWheelDown(s, sh, p, h); };
}

TMainForm::~TMainForm() {
  // Runs that still wait further up the stack end without touching the model or the scene.
  abandonRuns = 1;
  if (glScene) FormDestroy(this);
}

void TMainForm::BuildComponents() {
  GLView1 = new gl::TGLView(this);
  GLView1->Name = "GLView1";
  GLView1->SetParent(this);
  GLView1->Align = alClient;
  // Shown with the window once the document is read (a GL widget added to a window already on the
  // screen makes Qt recreate the window, which loses its maximised state); "Loading" lies above it
  // until the first frame. Without a document it stays hidden: nothing is drawn, and no GL driver
  // is loaded, so "Loading" shows on the window itself.
  GLView1->Visible = false;
  GLView1->OnRender = [this](TObject*) { RenderFrame(); };

  Label1 = new TLabel(this);
  Label1->Name = "Label1";
  Label1->SetParent(this);
  Label1->SetBounds(232, 160, 0, 0);
  Label1->Caption = "Loading";

  Timer1 = new TTimer(this);
  Timer1->Name = "Timer1";
  Timer1->SetEnabled(false);
  Timer1->SetInterval(kTimerInterval);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
  Timer3 = new TTimer(this);
  Timer3->Name = "Timer3";
  Timer3->SetEnabled(false);
  Timer3->SetInterval(kTimerInterval);
  Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };
}

void TMainForm::BuildPopupMenu() {
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->Name = "PopupMenu1";
  auto item = [this](TMenuItem* parent, const char* name, const char* caption, void (TMainForm::*handler)(TObject*)) {
    auto* i = new TMenuItem(PopupMenu1);
    i->Name = name;
    i->Caption = caption;
    if (handler) {
      // Chosen from the right button's popup, the command waits until the menu is back.
      i->OnClick = [this, handler](TObject* s) {
        if (inRightPopup_) {
          chosen_ = [this, handler, s] { (this->*handler)(s); };
        } else {
          (this->*handler)(s);
        }
      };
    }
    parent->Add(i);
    return i;
  };
  TMenuItem* top = PopupMenu1->Items;
  N14 = item(top, "N14", "自动按钮", nullptr);
  N16 = item(N14, "N16", "停止", &TMainForm::N16Click);
  N15 = item(N14, "N15", "按钮", &TMainForm::N15Click);
  N1 = item(top, "N1", "放大", &TMainForm::N1Click);
  N2 = item(top, "N2", "缩小", &TMainForm::N2Click);
  Y1 = item(top, "Y1", "绕Y轴旋转", nullptr);
  N3 = item(Y1, "N3", "正转", &TMainForm::N3Click);
  N4 = item(Y1, "N4", "反转", &TMainForm::N4Click);
  X1 = item(top, "X1", "绕X轴旋转", nullptr);
  N5 = item(X1, "N5", "正转", &TMainForm::N5Click);
  N6 = item(X1, "N6", "反转", &TMainForm::N6Click);
  Z1 = item(top, "Z1", "绕Z轴旋转", nullptr);
  N7 = item(Z1, "N7", "正转", &TMainForm::N7Click);
  N8 = item(Z1, "N8", "反转", &TMainForm::N8Click);
  N9 = item(top, "N9", "停止", &TMainForm::N9Click);
  N10 = item(top, "N10", "环境设置", &TMainForm::N10Click);
  N11 = item(top, "N11", "旋转体模式", nullptr);
  N12 = item(N11, "N12", "遮挡式", &TMainForm::N12Click);
  N13 = item(N11, "N13", "半透明式", &TMainForm::N13Click);
  N13->Checked = true;
  N17 = item(top, "N17", "-", nullptr);
  N18 = item(top, "N18", "退出", &TMainForm::N18Click);
}

// ---- life cycle ------------------------------------------------------------------------------------

// The window is made: the fixed objects, then the document carried behind the program's own image,
// recomputed. The scene follows at the first frame, once the GL view has its context.
void TMainForm::FormCreate(TObject*) {
  exePath = Application->ExeName;
  CreateFixedObjects();
  core::TStringList lines;
  switch (document::ReadAppendix(selfFile, lines)) {
    case document::AppendixRead::unreadable:
      Message(kOwnFileUnreadable);
      return;
    case document::AppendixRead::noDocument:
      Message(kOpenFailed);
      return;
    case document::AppendixRead::ok:
      break;
  }
  if (!document::LoadDocument(*this, lines, false, document::kGlPlayerFormat)) {
    Message(kOpenFailed);
    return;
  }
  documentLoaded = true;
  GLView1->Visible = true;
  // A white background shows dark grey; any other keeps its colour.
  const uint32_t c = backColor & 0xFFFFFF;
  for (int i = 0; i < 3; ++i) {
    const uint32_t byte = (c >> (8 * i)) & 0xFF;
    glBackColor[i] = c == 0xFFFFFF ? 0.3f : static_cast<float>(byte) / 255.0f;
  }
  model::RecalcModel(*this, 1);
}

// The first show: the auto-buttons join 自动按钮, and the first frame is asked for (it makes the
// scene). A GL view that cannot draw says why; "Loading" then stays.
void TMainForm::FormShow(TObject*) {
  if (shown_) return;  // shown again (restored from minimised): nothing to make
  shown_ = true;
  bool first = true;
  for (int slot = 0; slot < fxblCount; ++slot) {
    const fxbl* d = fxblPool[static_cast<size_t>(slot)].get();
    if (d == nullptr || d->deleted || d->kind != model::dkButton || d->visible != 1 || d->inactive != 0) continue;
    if (first) {
      N15->Caption = d->text;
      buttonItems.push_back({N15, slot});
      first = false;
      continue;
    }
    auto* i = new TMenuItem(PopupMenu1);
    i->Name = "a" + std::to_string(slot);
    i->Caption = d->text;
    i->OnClick = N15->OnClick;
    N14->Add(i);
    buttonItems.push_back({i, slot});
  }
  if (!documentLoaded) return;
  ReDraw();
  // The host gives the view its surface as the window shows: right after, a view that cannot
  // draw says why.
  auto* check = new TTimer(this);
  check->SetInterval(1);
  check->OnTimer = [this, check](TObject*) {
    check->SetEnabled(false);
    if (!GLView1->Ready()) ReportViewFailure();
  };
}

void TMainForm::FormResize(TObject*) { ReDraw(); }

// The window closes: both timers stop, and runs that wait go on without waiting.
void TMainForm::FormClose(TObject*, TCloseAction& Action) {
  closing_ = true;
  Timer1->SetEnabled(false);
  animTimerEnabled = false;
  MirrorTimers();
  Action = caFree;
}

// The scene's objects, texts and light go with the window, with the context current.
void TMainForm::FormDestroy(TObject*) {
  if (!glScene) return;
  GLView1->MakeCurrent();
  Delete_Object();
  if (glLight) {
    glScene->lightList.clear();
    glLight.reset();
  }
  glScene.reset();
  GLView1->DoneCurrent();
}

void TMainForm::MirrorTimers() { Timer3->SetEnabled(animTimerEnabled && !closing_); }

void TMainForm::ReDraw() {
  if (GLView1->Visible) GLView1->RequestFrame();
}

void TMainForm::ReportViewFailure() {
  switch (GLView1->Failure()) {
    case gl::GLFailure::NoPixelFormat:
      Application->MessageBox(kNoPixelFormat, "Error", MB_OK);
      Application->MessageBox(kPixelFormatFatal, "Error", MB_OK);
      break;
    case gl::GLFailure::NoContext:
      Message(kNoContext);
      break;
    case gl::GLFailure::NotCurrent:
      Message(kNotCurrent);
      break;
    case gl::GLFailure::None:
      break;
  }
}

// ---- input -------------------------------------------------------------------------------------------

void TMainForm::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button == mbLeft || Button == mbMiddle) {
    // A left press stops the point animation where it is; the middle one leaves it running.
    if (Button == mbLeft) {
      animTimerEnabled = false;
      MirrorTimers();
    }
    dragging = true;
    dragLastX = X;
    dragLastY = Y;
    return;
  }
  if (Button != mbRight) return;
  // An auto-rotation pauses while the menu is open (a point animation stops for good); the
  // command chosen runs once the rotation goes on again, so that 停止 stops it.
  const bool rotating = Timer1->Enabled();
  if (rotating) N9Click(this);
  const TPoint at = GetHost().ClientToScreen(*this, X, Y);
  chosen_ = nullptr;
  inRightPopup_ = true;
  PopupMenu1->Popup(at.x, at.y);
  inRightPopup_ = false;
  if (rotating) {
    Timer1->SetEnabled(true);
    N14->Enabled = false;
  }
  if (chosen_) {
    auto run = std::move(chosen_);
    chosen_ = nullptr;
    run();
  }
}

void TMainForm::FormMouseMove(TObject*, TShiftState, int X, int Y) {
  if (!dragging || !glScene) return;
  Vec3& angle = glScene->viewAngle;
  const float dx = static_cast<float>(X - dragLastX) * kDragStep;
  const float dy = static_cast<float>(Y - dragLastY) * kDragStep;
  // The direction of a horizontal drag follows whether the figure is upside down; the X angle is
  // judged folded into [0, 360), as auto-rotation may have left it outside.
  float ax = std::fmod(angle[0], 360.0f);
  if (ax < 0) ax += 360.0f;
  if ((ax > 180 && ax < 270) || (ax > 270 && ax < 360))
    angle[1] -= dx;
  else
    angle[1] += dx;
  angle[0] += dy;
  for (int axis : {1, 0}) {
    if (angle[axis] > 360) angle[axis] -= 360;
    else if (angle[axis] < 0) angle[axis] += 360;
  }
  dragLastX = X;
  dragLastY = Y;
  ReDraw();
}

void TMainForm::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) { dragging = false; }

void TMainForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  switch (Key) {
    case 65:  // A
      N1Click(this);
      break;
    case 83:  // S
      N2Click(this);
      break;
    case 32:  // space
      N9Click(this);
      break;
    default:
      break;
  }
}

void TMainForm::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) { N1Click(this); }
void TMainForm::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) { N2Click(this); }

// ---- zoom and rotation ---------------------------------------------------------------------------------

void TMainForm::Zoom(float step) {
  if (!glScene) return;
  Vec3& scale = glScene->viewScale;
  if (step > 0 ? static_cast<double>(scale[0]) >= 3.1 : static_cast<double>(scale[0]) <= 0.1) return;
  for (float& s : scale) s += step;
  ReDraw();
}

// 放大
void TMainForm::N1Click(TObject*) { Zoom(kZoomStep); }
// 缩小
void TMainForm::N2Click(TObject*) { Zoom(-kZoomStep); }

void TMainForm::Rotation(int mode) {
  turnMode = mode;
  Timer1->SetEnabled(true);
  N14->Enabled = false;
}

// 绕Y轴旋转 > 正转
void TMainForm::N3Click(TObject*) { Rotation(1); }
// 绕Y轴旋转 > 反转
void TMainForm::N4Click(TObject*) { Rotation(2); }
// 绕X轴旋转 > 正转
void TMainForm::N5Click(TObject*) { Rotation(3); }
// 绕X轴旋转 > 反转
void TMainForm::N6Click(TObject*) { Rotation(4); }
// 绕Z轴旋转 > 正转
void TMainForm::N7Click(TObject*) { Rotation(5); }
// 绕Z轴旋转 > 反转
void TMainForm::N8Click(TObject*) { Rotation(6); }

// 停止: the auto-rotation and the point animation stop.
void TMainForm::N9Click(TObject*) {
  Timer1->SetEnabled(false);
  N14->Enabled = true;
  animTimerEnabled = false;
  MirrorTimers();
}

void TMainForm::Timer1Timer(TObject*) { Turn(); }

void TMainForm::Turn() {
  if (!glScene) return;
  Vec3& angle = glScene->viewAngle;
  switch (turnMode) {
    case 1: angle[1] += kTurnStep; break;
    case 2: angle[1] -= kTurnStep; break;
    case 3: angle[0] += kTurnStep; break;
    case 4: angle[0] -= kTurnStep; break;
    case 5: angle[2] += kTurnStep; break;
    case 6: angle[2] -= kTurnStep; break;
    default: return;
  }
  ReDraw();
}

// ---- 环境设置, 旋转体模式, 退出 ---------------------------------------------------------------------------

// 环境设置: the dialog's values take effect when it was confirmed.
void TMainForm::N10Click(TObject*) {
  if (settingsForm == nullptr) return;
  settingsForm->ShowModal();
  if (!settingsForm->confirmed || !glScene) return;
  for (int i = 0; i < 3; ++i) glScene->clearColor[static_cast<size_t>(i)] = glBackColor[i];
  if (glLight && GLView1->MakeCurrent()) {
    glLight->lightDiffuse = {glLightLevel, glLightLevel, glLightLevel, 1.0f};
    glLight->lightSpecular = glLight->lightDiffuse;
    glLight->Apply();
    GLView1->DoneCurrent();
  }
  DataUpdate();
}

// 旋转体模式 > 遮挡式
void TMainForm::N12Click(TObject*) {
  N12->Checked = true;
  N13->Checked = false;
  Build(false);
}

// 旋转体模式 > 半透明式
void TMainForm::N13Click(TObject*) {
  N12->Checked = false;
  N13->Checked = true;
  Build(true);
}

// 退出: both timers stop and the window closes; runs that wait end without another wait.
void TMainForm::N18Click(TObject*) {
  Timer1->SetEnabled(false);
  animTimerEnabled = false;
  MirrorTimers();
  Close();
}

// ---- the auto-buttons ----------------------------------------------------------------------------------

// 自动按钮 > a button: the program of the device the item was made for, while that device is still
// a button with a program.
void TMainForm::N15Click(TObject* Sender) {
  for (const auto& [item, slot] : buttonItems)
    if (item == Sender) RunButton(slot);
}

void TMainForm::RunButton(int slot) {
  if (slot < 0 || slot >= fxblCount) return;
  const fxbl* d = fxblPool[static_cast<size_t>(slot)].get();
  if (d == nullptr || d->deleted || d->kind != model::dkButton) return;
  const int program = model::FindCx(*this, d->programName);
  if (program < 0) return;
  behaviour::RunCx(*this, program);
  MirrorTimers();
  // The program's changes reach the scene when it ends.
  if (!closing_) DataUpdate();
}

// 自动按钮 > 停止
void TMainForm::N16Click(TObject*) {
  animTimerEnabled = false;
  MirrorTimers();
}

// ---- the animation timer ---------------------------------------------------------------------------------

// One step of the point animation; the last tick (no channel active) still recomputes, updates
// and counts.
void TMainForm::Timer3Timer(TObject*) {
  switch (behaviour::AnimationTick(*this)) {
    case behaviour::AnimationTickResult::kEnded:
      model::RecalcModel(*this, 1);
      ++animTicks;
      DataUpdate();
      break;
    case behaviour::AnimationTickResult::kMoved:
      DataUpdate();
      break;
    case behaviour::AnimationTickResult::kZoomLimit:
    case behaviour::AnimationTickResult::kNothing:
      break;
  }
  MirrorTimers();
}

// ---- engine hooks ----------------------------------------------------------------------------------------

void TMainForm::Message(const std::string& text) { ShowMessage(text); }

// A reset stops the auto-rotation and the animation.
void TMainForm::AfterReset() {
  Timer1->SetEnabled(false);
  MirrorTimers();
}

// A waiting program's pass. Once the window has closed nothing waits: the timers stop and the
// program runs on to its end.
void TMainForm::ProcessMessages() {
  if (closing_) {
    animTimerEnabled = false;
    MirrorTimers();
    return;
  }
  MirrorTimers();
  GetHost().WaitMessages();
}


// 启动时钟: there is no clock here; t only starts again from 0.
void TMainForm::StartClockHook() { vars.items[0].value = "0"; }

// 关闭: the window closes; the program's remaining lines still run, then the player ends.
void TMainForm::CloseHook() { Close(); }

}  // namespace glplayer
