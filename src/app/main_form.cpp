/*
 * Builds the main window in code and ties its life to the model's. The constructor creates the
 * controls and hooks the window events; FormCreate then makes the model's fixed objects and paints
 * the picture white, and FormDestroy frees those objects again. The window is itself the engine,
 * so its handlers call engine functions directly.
 */
#include "app/main_form.h"

#include "platform/core/paths.h"
#include "platform/forms/dialogs.h"

using namespace forms;

namespace {
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
}  // namespace

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
  Name = "MainForm";
  Caption = "立体几何";
  ClientWidth = kViewWidth + 24;
  // Leaves 629 rows above the 19-pixel status bar, so the 600-row picture fits without scrolling.
  ClientHeight = kViewHeight + 48;
  Position = poScreenCenter;

  StatusBar1 = new TStatusBar(this);
  StatusBar1->Name = "StatusBar1";
  StatusBar1->SetParent(this);
  StatusBar1->Align = alBottom;
  StatusBar1->Height = 19;
  StatusBar1->SimplePanel = true;

  ScrollBox2 = new TScrollBox(this);
  ScrollBox2->Name = "ScrollBox2";
  ScrollBox2->SetParent(this);
  ScrollBox2->Align = alClient;

  Image1 = new TImage(this);
  Image1->Name = "Image1";
  Image1->SetParent(ScrollBox2);
  Image1->SetBounds(0, 0, kViewWidth, kViewHeight);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
}

// The window is made: defaults and the fixed objects of the model.
void TMainForm::FormCreate(TObject*) {
  ScrollBox2->DoubleBuffered = true;
  appDir = core::AppDir();
  CreateFixedObjects();
  draw::TCanvas& c = Image1->Canvas();
  c.Brush.Color = draw::clWhite;
  c.Brush.Style = draw::bsSolid;
  c.FillRect(0, 0, kViewWidth, kViewHeight);
}

// caFree destroys the window on closing, where the default would only hide it.
void TMainForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TMainForm::FormDestroy(TObject*) { FreeFixedObjects(); }

void TMainForm::Message(const std::string& text) { ShowMessage(text); }
