#include "player/player_form.h"

#include <vector>

#include "document/appendix.h"
#include "document/document.h"
#include "model/recalc.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"
#include "view/scene.h"

using namespace forms;

namespace player {

namespace {
constexpr int kViewWidth = 800, kViewHeight = 600;
constexpr int kTimerInterval = 20;  // both timers, ms
}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm1(AOwner, WindowOptions{}) {}

TForm1::TForm1(TComponent* AOwner, const WindowOptions& options) : TForm(AOwner), options_(options) {
  Name = "Form1";
  Caption = "课件";
  if (options_.fullScreen) {
    BorderStyle = bsNone;
    WindowState = wsMaximized;
  }
  Color = clBtnFace;
  drawOptions = model::kPlayerDrawing;
  // The rounding flag comes with the document; nothing is rounded before one is read.
  roundValues = 0;
  BuildComponents();
  BuildPopupMenu();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TForm1::~TForm1() {
  // Runs that still wait further up the stack end without touching the model.
  abandonRuns = 1;
  backBuffer = nullptr;
}

void TForm1::BuildComponents() {
  Panel1 = new TPanel(this);
  Panel1->Name = "Panel1";
  Panel1->SetParent(this);
  Panel1->Align = alClient;  // in the window's colour, following it (ParentColor)

  Image1 = new TImage(this);
  Image1->Name = "Image1";
  Image1->SetParent(Panel1);
  Image1->SetBounds(0, 0, kViewWidth, kViewHeight);
  Image1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
    Image1MouseDown(s, b, shift, x, y);
  };
  Image1->OnMouseMove = [this](TObject* s, TShiftState shift, int x, int y) { Image1MouseMove(s, shift, x, y); };
  Image1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
    Image1MouseUp(s, b, shift, x, y);
  };

  Label1 = new TLabel(this);
  Label1->Name = "Label1";
  Label1->SetParent(Panel1);
  Label1->SetBounds(480, 7, 0, 0);
  Label1->Caption = "提示信息";
  Label1->Transparent = true;
  Label1->Font.Name = "宋体";
  Label1->Font.Height = -13;
  Label1->Font.Style = draw::fsBold;
  Label1->Font.Color = draw::clBlue;

  Memo2 = new TMemo(this);
  Memo2->Name = "Memo2";
  Memo2->SetParent(Panel1);
  Memo2->Visible = false;
  Memo2->WordWrap = true;

  Timer1 = new TTimer(this);
  Timer1->Name = "Timer1";
  Timer1->SetEnabled(false);
  Timer1->SetInterval(kTimerInterval);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
  Timer2 = new TTimer(this);
  Timer2->Name = "Timer2";
  Timer2->SetEnabled(false);
  Timer2->SetInterval(kTimerInterval);
  Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
}

// The window is made: the fixed objects of the model, nothing else.
void TForm1::FormCreate(TObject*) {
  exePath = Application->ExeName;
  CreateFixedObjects();
}

// The first show: the drawing surface, then the document carried behind the program's own image.
void TForm1::FormShow(TObject*) {
  if (backBufferBitmap_) return;  // shown again (restored from minimised): nothing to start
  // The picture is shown also when nothing can be loaded.
  MakeDrawingSurface();
  // Centred on the screen where the screen is larger.
  if (Screen->Width() > Image1->Width) Image1->Left = (Screen->Width() - Image1->Width) / 2;
  if (Screen->Height() > Image1->Height) Image1->Top = (Screen->Height() - Image1->Height) / 2;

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
  if (!Open(lines)) {
    Message(kOpenFailed);
    return;
  }
  Color = backColor;
  model::RecalcModel(*this, 1);
  ReDraw();
}

void TForm1::MakeDrawingSurface() {
  Image1->SetBounds(Image1->Left, Image1->Top, kViewWidth, kViewHeight);
  Image1->Picture = draw::TBitmap(kViewWidth, kViewHeight);
  draw::TCanvas& canvas = Image1->Picture.Canvas();
  canvas.Rectangle(0, 0, kViewWidth, kViewHeight);
  viewWidth = Image1->Width;
  viewHeight = Image1->Height;
  mainView = {&Image1->Picture, Image1->Width, Image1->Height};
  backBufferBitmap_ = std::make_unique<draw::TBitmap565>(kViewWidth, kViewHeight);
  backBuffer = backBufferBitmap_.get();
}

bool TForm1::Open(const core::TStringList& lines) {
  if (!document::LoadDocument(*this, lines, options_.checkHeader, document::kPlayerFormat)) return false;
  // The coordinates saved for a rotation belong to the document that went.
  viewAnim = model::vaNone;
  if (toolMode == model::tmFreeRotate) toolMode = model::tmSelect;
  toolState = model::tsIdle;
  rotationSnapshot.clear();
  stopRotationEnabled = false;
  N13->Checked = showAxes != 0;  // 坐标显示 as the document has it
  MirrorEngineState();
  TakeRunCopy();
  runState = 1;
  return true;
}

// The window closes (退出课件 ends the program without it): runs that wait end without waiting
// further. The run copy goes unless a program is still running (关闭 and the lines after it): a
// 恢复原状 among them still reads it, and it goes with the window.
void TForm1::FormClose(TObject*, TCloseAction& Action) {
  closing_ = true;
  if (runDepth == 0) runSnapshot.reset();
  animTimerEnabled = clockTimerEnabled = false;
  MirrorEngineState();
  Action = caFree;
}

void TForm1::TakeRunCopy() {
  runSnapshot = std::make_unique<core::TStringList>();
  document::SaveToStrings(*this, *runSnapshot, document::kPlayerFormat);
}

bool TForm1::ReloadRunCopy() {
  if (!runSnapshot) return false;
  // The copy holds the same programs in the same places: runs waiting on them go on with the
  // programs read back, so they keep their run generation and their programs' serials.
  const uint64_t generation = runGeneration;
  std::vector<uint64_t> serials;
  for (int i = 0; i < cxCount; ++i) serials.push_back(cxPool[static_cast<size_t>(i)] ? cxPool[static_cast<size_t>(i)]->serial.value : 0);
  if (!document::LoadDocument(*this, *runSnapshot, false, document::kPlayerFormat)) return false;
  runGeneration = generation;
  if (cxCount == static_cast<int>(serials.size()))
    for (int i = 0; i < cxCount; ++i)
      if (Engine::cx* p = cxPool[static_cast<size_t>(i)].get()) p->serial.value = serials[static_cast<size_t>(i)];
  runSnapshot.reset();
  N13->Checked = showAxes != 0;
  MirrorEngineState();
  return true;
}

void TForm1::ReDraw() { view::ReDraw(*this); }

void TForm1::MirrorEngineState() {
  Timer1->SetEnabled(clockTimerEnabled);
  Timer2->SetEnabled(animTimerEnabled);
  // 停止转动 while coordinates wait to be put back; 启动时钟 meanwhile not.
  N12->Enabled = stopRotationEnabled;
  N5->Enabled = !stopRotationEnabled;
}

// ---- engine hooks ----------------------------------------------------------------------------------

void TForm1::Message(const std::string& text) { ShowMessage(text); }

void TForm1::AfterReset() { MirrorEngineState(); }

void TForm1::ShowStatus(const std::string& text) {
  model::Engine::ShowStatus(text);
  Label1->Caption = text;
}

void TForm1::ShowReadoutHook(const std::string& text) {
  model::Engine::ShowReadoutHook(text);
  Label1->Caption = text;
}

// A waiting program's pass. Once the window has closed nothing waits: the timers stop, so the
// program runs on to its end and the player can end.
void TForm1::ProcessMessages() {
  if (closing_) {
    animTimerEnabled = clockTimerEnabled = false;
    MirrorEngineState();
    return;
  }
  MirrorEngineState();
  GetHost().WaitMessages();
}


}  // namespace player
