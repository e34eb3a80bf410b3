#include "webplayer/webplayer_form.h"

#include <optional>

#include "behaviour/programs.h"
#include "document/document.h"
#include "model/recalc.h"
#include "platform/registry/registry.h"

using namespace forms;

namespace webplayer {

namespace {
// The stand-alone player's window and build, inside a page.
constexpr player::WindowOptions kWebWindow{.fullScreen = false, .exitItem = false, .checkHeader = true};
}  // namespace

std::string UpgradeAddress() {
  const std::optional<std::string> set = registry::ReadValue(kSettingsKey, kUpgradeValue);
  return set && !set->empty() ? *set : std::string(kUpgradeAddress);
}

std::string NewerVersionMessage() {
  return std::string("你现在打开的课件版本高于网络插件版本，请到") + UpgradeAddress() + "升级你的网络插件";
}

TTavo3dX::TTavo3dX(TComponent* AOwner) : TForm1(AOwner, kWebWindow) {
  Name = "Tavo3dX";
  Caption = "";
  ClientWidth = 809;
  ClientHeight = 605;
  // Drawing and the mouse work before the first courseware comes.
  MakeDrawingSurface();
  OnCreate = [this](TObject* s) { ActiveFormCreate(s); };
  OnShow = nullptr;
  OnClose = nullptr;
  OnDestroy = [this](TObject* s) { ActiveFormDestroy(s); };
  OnHelp = [this](TObject* s) { ActiveFormHelp(s); };
}

TTavo3dX::~TTavo3dX() {
  *alive_ = false;
  download_.Abort();
}

// The window is made: the fixed objects of the model.
void TTavo3dX::ActiveFormCreate(TObject* Sender) { FormCreate(Sender); }

void TTavo3dX::ActiveFormDeactivate(TObject*) {
  animTimerEnabled = clockTimerEnabled = false;
  MirrorEngineState();
}

void TTavo3dX::ActiveFormDestroy(TObject* Sender) {
  download_.Abort();
  TCloseAction action = caFree;
  FormClose(Sender, action);
}

void TTavo3dX::ActiveFormHelp(TObject*) { behaviour::OpenChecked(*this, HelpFile); }

PutResult TTavo3dX::Open(const std::string& path) {
  core::TStringList lines;
  if (!lines.LoadFromFile(path)) return PutResult::Error(player::kOpenFailed);
  switch (document::CheckHeader(lines)) {
    case document::DocumentCheck::badHeader:
      Message(kWrongFormat);
      return PutResult::Ok();
    case document::DocumentCheck::newerVersion:
      Message(NewerVersionMessage());
      return PutResult::Ok();
    case document::DocumentCheck::ok:
      break;
  }
  if (!TForm1::Open(lines)) return PutResult::Error(player::kOpenFailed);
  // The drawing surface is the control's: 800 x 600 whatever view size the document gives.
  MakeDrawingSurface();
  model::RecalcModel(*this, 1);
  ReDraw();
  return PutResult::Ok();
}

}  // namespace webplayer
