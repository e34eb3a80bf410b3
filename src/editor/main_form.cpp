#include "editor/main_form.h"

#include "editor/help_forms.h"
#include "editor/plugin_forms.h"
#include "editor/program_forms.h"
#include "editor/measure_forms.h"
#include "editor/variable_forms.h"
#include "editor/netset_form.h"
#include "editor/vrml_forms.h"
#include "editing/managers.h"
#include "editing/plot_points.h"
#include "editing/transform_dialogs.h"
#include "formula/box.h"
#include "formula/formula_editor.h"
#include "formula/matrix_entry.h"
#include "formula/palette.h"
#include "model/reset.h"
#include "platform/core/paths.h"
#include "platform/forms/host.h"
#include "view/property_dialogs.h"
#include "view/scene.h"
#include "platform/forms/application.h"

using namespace forms;

namespace {
constexpr const char* kTitle = "立体几何";
}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
  Name = "MainForm";
  Caption = kTitle;
  Position = poScreenCenter;
  ShowHint = true;

  BuildViews();
  BuildToolBars();
  BuildMenus();

  Timer1 = new TTimer(this);
  Timer1->Name = "Timer1";
  Timer1->SetEnabled(false);
  Timer1->SetInterval(100);
  Timer2 = new TTimer(this);
  Timer2->Name = "Timer2";
  Timer2->SetEnabled(false);
  Timer2->SetInterval(50);

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Name = "OpenDialog1";
  OpenDialog1->DefaultExt = "qv3";
  OpenDialog1->Filter = "*.qv3|*.qv3";
  OpenDialog1->InitialDir = ".";
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->Name = "SaveDialog1";
  ColorDialog1 = new TColorDialog(this);
  ColorDialog1->Name = "ColorDialog1";
  Edit1 = new TEdit(this);
  Edit1->Name = "Edit1";
  Edit1->SetParent(this);
  Edit1->SetBounds(-200, -200, 20, 20);
  // The out-of-sight edit holds the focus from the start, so that no tool-bar box is entered.
  ActiveControl = Edit1;
  BindDisplayCommands();
  BindConstructionCommands();
  BindEditCommands();
  BindTransformCommands();
  BindViewCommands();
  BindMouseCommands();
  BindMouseMoveCommands();
  BindPlotCommands();
  BindRunCommands();
  BindAnimationCommands();
  BindMeasureCommands();
  BindAutoButtonCommands();
  BindVariableCommands();
  BindPluginCommands();
  BindPackageCommands();
  BindVrmlCommands();
  BindWebPageCommands();
  BindPictureCommands();

  PyForm = new TPyForm(this);
  MdForm = new TMdForm(this);
  SfForm = new TSfForm(this);
  DlForm = new TDlForm(this, *this);
  BlForm = new TBlForm(this, *this);
  JsForm = new TJsForm(this, *this);
  XzForm = new TXzForm(this);
  MiansxForm = new TMiansxForm(this);
  YddForm = new TYddForm(this);
  DhForm = new TDhForm(this);
  NameForm = new TNameForm(this);
  CxForm = new TCxForm(this, *this);
  GcForm = new TGcForm(this, *this);
  HideManForm = new THideManForm(this, *this);
  SelManForm = new TSelManForm(this, *this);
  SyForm = new TSyForm(this);
  ThForm = new TThForm(this);
  MdsfForm = new TMdsfForm(this);
  OLHelpForm = new TOLHelpForm(this);
  JxForm = new TJxForm(this);
  ButtonForm = new TButtonForm(this);
  DianForm = new TDianForm(this);
  AboutForm = new TAboutForm(this);
  YuantaiForm = new TYuantaiForm(this);
  YuanzuiForm = new TYuanzuiForm(this);
  ZtcjForm = new TZtcjForm(this);
  VRMLSetForm = new TVRMLSetForm(this);
  Netset = new TNetset(this);
  formularymain = new Tformularymain(this);
  operationbuttonform = new Toperationbuttonform(this, *formularymain, core::AppDir());
  marrangform = new Tmarrangform(this, *formularymain);
  dimension = new Tdimension(this, *formularymain, *marrangform);
  formularymain->Attach(operationbuttonform, dimension);
  // The transform dialogs look up the variables a parameter names.
  PyForm->engine = SfForm->engine = XzForm->engine = JxForm->engine = this;
  // 描点 shows the dialogs of 替换 and 缩放 over its table.
  MdForm->ThForm = ThForm;
  MdForm->MdsfForm = MdsfForm;
  // The browser's 编辑 opens the window's editor.
  CxForm->GcForm = GcForm;
  // The managers run the window's delete and property commands and its redraw, and untick their
  // menu items when they close.
  HideManForm->DeleteCommand = [this] { D1Click(HideManForm); };
  HideManForm->PropertyCommand = [this] { N5Click(HideManForm); };
  HideManForm->Redraw = SelManForm->Redraw = [this] { ReDraw(); };
  HideManForm->MenuItem = N174;
  SelManForm->MenuItem = N168;
  // The variable editor deletes the points a deleted variable translated.
  BlForm->DeleteCommand = [this] { D1Click(BlForm); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TMainForm::~TMainForm() { Application->OnHint = nullptr; }

// The window is made: view defaults and the fixed objects of the model. The engine itself starts
// with the defaults of a new document (colours, fonts, label switches, empty tables, select tool).
void TMainForm::FormCreate(TObject*) {
  ScrollBox1->DoubleBuffered = true;
  ScrollBox2->DoubleBuffered = true;
  MirrorStyleChecks();
  appDir = core::AppDir();
  SetViewDefaults();
  // The drawing goes onto the image controls' pictures; the first use of a control's canvas sizes
  // its picture to the control.
  auto surface = [](TImage* image) {
    image->Canvas();
    return model::Engine::ViewSurface{&image->Picture, image->Width, image->Height};
  };
  mainView = surface(Image1);
  sideViewXY = surface(Image2);
  sideViewXZ = surface(Image3);
  sideViewYZ = surface(Image4);
  openPath.clear();
  modifiedCount = 0;
  firstShow = 1;
  CreateFixedObjects();
  MirrorEngineState();
  Application->OnHint = [this](TObject* s) { DisplayHint(s); };
}

// The start-up steps, run by the first show only.
void TMainForm::FormShow(TObject*) {
  if (!firstShow) return;
  Caption = kTitle;
  LoadRecentFiles();
  model::clearqj(*this);
  Image1->Cursor = crDefault;
  firstShow = 0;
  FillFontMenu(N205, N204);
  FillFontMenu(N235, N234);
  recording = 0;
  backBufferBitmap_ = std::make_unique<draw::TBitmap565>(800, 600);
  backBuffer = backBufferBitmap_.get();
  // Without help.txt the online help shows nothing; everything else works.
  helpTexts.Clear();
  helpTexts.LoadFromFile(core::JoinPath(appDir, "help.txt"));

  if (!commandLine.empty()) {
    // A shell may hand the path over in double quotes.
    std::string path = commandLine;
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    openPath = path;
    O2Click(this);
    openPath.clear();
  }
  ReDraw();
}

void TMainForm::FormClose(TObject* Sender, TCloseAction& Action) {
  // In run mode the question is about the document as edited, the copy 运行 took; the run itself
  // goes on until the answer lets the window close, and 取消 (or a save that does not happen)
  // leaves it running. No tick may change the run while the question or the save dialog is open:
  // the timers wait meanwhile and then follow the engine again.
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  const bool closing = AskToSave(Sender, runState > 0 ? runSnapshot.get() : nullptr);
  MirrorEngineState();
  if (!closing) {
    Action = caNone;
    return;
  }
  if (runState > 0 || runSnapshot) SpeedButton20Click(Sender);
  if (runDepth > 0) {
    // Runs wait further up the stack (the close came through their message handling): they end
    // at once, and the model stays whole until they have unwound; it goes with the window.
    abandonRuns = 1;
    animTimerEnabled = clockTimerEnabled = false;
    MirrorEngineState();
    if (!firstShow) SaveRecentFiles();
    Action = caFree;
    return;
  }
  model::clearqj(*this);  // stops both timers too
  FreeFixedObjects();
  // A window closed before its first show never read the list: keep the file as it is.
  if (!firstShow) SaveRecentFiles();
  backBuffer = nullptr;
  backBufferBitmap_.reset();
  helpTexts.Clear();
  Action = caFree;
}

void TMainForm::SetViewDefaults() {
  scale = 20.0f;
  sideScale = 5.0f;
  viewWidth = Image1->Width;
  viewHeight = Image1->Height;
  sideWidth = Image2->Width;
  sideHeight = Image2->Height;
  originX = viewWidth / 2;
  originY = viewHeight / 2;
  sideOriginX1 = sideOriginX2 = sideOriginX3 = sideWidth / 2;
  sideOriginY1 = sideOriginY2 = sideOriginY3 = sideHeight / 2;
}

void TMainForm::MirrorEngineState() {
  Timer1->SetEnabled(clockTimerEnabled);
  Timer2->SetEnabled(animTimerEnabled);
  // A projection other than the two known ones leaves both marks as they are.
  if (projection == model::pjOblique || projection == model::pjIsometric) {
    N140->Checked = projection == model::pjOblique;
    N141->Checked = projection == model::pjIsometric;
  }
  N82->Checked = showAxes != 0;
  N80->Checked = showLabels != 0;
  N93->Checked = showPointAuxLines != 0;
  N136->Checked = roundValues != 0;
  ComboBox1->Color = curColor;
  SpeedButton29->SetDown(clockPauseDown != 0);
  if (toolMode == 0) SpeedButton13->SetDown(true);
}

void TMainForm::ShowDocumentCaption() {
  Caption = docPath.empty() ? std::string(kTitle) : std::string(kTitle) + "-" + docPath;
}

// Draws the scene on all four views and shows the read-out on the status bar.
void TMainForm::ReDraw() {
  view::ReDraw(*this);
  StatusBar1->SimpleText = statusReadout;
}

bool TMainForm::TypesetTextBoxHook(draw::TCanvas& c, const fxbl& d) {
  return formularymain && formula::TypesetBox(formularymain->typesetter, c, d.text, d.left, d.top, c.Font.Color);
}

void TMainForm::Message(const std::string& text) { ShowMessage(text); }

void TMainForm::ProcessMessages() {
  Timer1->SetEnabled(clockTimerEnabled);
  Timer2->SetEnabled(animTimerEnabled);
  forms::GetHost().WaitMessages();
}


void TMainForm::AfterReset() {
  MirrorEngineState();
  RefreshHiddenManager();
  RefreshSelectionManager();
}
