/*
 * Ties the program-wide application and screen objects to whichever host is installed. Message
 * boxes, font names, screen size and the event loop all go through GetHost(), which falls back to
 * a host that shows nothing, so callers need no check for a missing one. Run() shows the main form
 * before entering the host's loop, and Terminate() sets a flag and asks the host to quit. At
 * teardown the owned forms get their OnDestroy first and are deleted afterwards.
 */
#include "platform/forms/application.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/core/paths.h"
#include "platform/forms/component.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"

namespace forms {

namespace {

// The host in force while none is installed: shows nothing, cancels, answers defaults.
class SilentHost : public Host {
 public:
  void ShowForm(TForm&) override {}
  void HideForm(TForm&) override {}
  // A result must be set, or the caller would read whatever ModalResult held before the call.
  void ShowModal(TForm& form) override { form.ModalResult = mrCancel; }
  int MessageBox(const std::string&, const std::string&, unsigned flags) override {
    return DefaultMessageBoxAnswer(flags);
  }
  bool FileDialog(TOpenDialog&, bool) override { return false; }
  bool ColorDialog(TColorDialog&) override { return false; }
  bool FontDialog(TFontDialog&) override { return false; }
  void PopupMenu(TPopupMenu&, int, int) override {}
  bool ShellOpen(const std::string&) override { return false; }
  bool StartProgram(const std::string&, const std::vector<std::string>&) override { return false; }
  void Beep() override {}
  void SetClipboardText(const std::string&) override {}
  std::string ClipboardText() override { return {}; }
  void SetClipboardBitmap(const draw::TBitmap&) override {}
  TShiftState KeyState() override { return 0; }
  void TimerChanged(TTimer&) override {}
  // The steady clock never runs backwards, so differences between two readings stay valid when the
  // system time is changed.
  uint64_t TickCount() override {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void ProcessMessages() override {}
  std::vector<std::string> FontNames() override { return {}; }
  void Run() override {}
  void Quit() override {}
};

// Defined in this order so that the silent host outlives the application's forms, which talk to
// the host while they are deleted at exit.
SilentHost silentHost;
Host* installedHost = nullptr;
TApplication application;
TScreen screen;

}  // namespace

TApplication* const Application = &application;
TScreen* const Screen = &screen;

// Ownership stays with the caller: only the pointer is swapped. Passing the returned value back
// restores the earlier state, including nullptr for the silent host.
Host* SetHost(Host* host) {
  Host* previous = installedHost;
  installedHost = host;
  return previous;
}

Host& GetHost() { return installedHost ? *installedHost : silentHost; }

// ---- TApplication --------------------------------------------------------------------------------

TApplication::TApplication() : TComponent(nullptr) {}

// Must happen here: the base destructor would delete the forms too, but without firing their
// OnDestroy.
TApplication::~TApplication() { DestroyForms(); }

// When the link cannot be read, ExeName keeps its value and nothing is thrown.
void TApplication::Initialize() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) ExeName = core::FromNativePath(exe.string());
}

void TApplication::DestroyForms() {
  // Copied: an OnDestroy handler may delete components.
  std::vector<TComponent*> owned = Components();
  for (TComponent* c : owned)
    if (auto* form = dynamic_cast<TForm*>(c)) form->DoDestroy();
  while (!Components().empty()) delete Components().back();
  // Cleared so that it does not point to a deleted form; the next CreateForm then picks a new main
  // form.
  MainForm = nullptr;
}

void TApplication::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  // Stored before the event fires, so a handler reading Hint() gets the new text.
  hint_ = hint;
  if (OnHint) OnHint(this);
}

void TApplication::Run() {
  // Lets Run() be called again after a Terminate(); a Terminate() made before this point is
  // forgotten.
  terminated_ = false;
  if (MainForm && !MainForm->Visible) MainForm->Show();
  // A handler may call Terminate() while the main form is being shown; the loop is then not
  // entered.
  if (!terminated_) GetHost().Run();
}

void TApplication::Terminate() {
  terminated_ = true;
  GetHost().Quit();
}

void TApplication::ProcessMessages() { GetHost().ProcessMessages(); }

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return GetHost().MessageBox(text, caption, flags);
}

void TApplication::ShowException(const std::exception& e) {
  MessageBox(e.what(), Title, MB_OK | MB_ICONERROR);
}

// ---- TScreen -------------------------------------------------------------------------------------

TScreen::TScreen() : TComponent(nullptr) {}

std::vector<std::string> TScreen::Fonts() const { return GetHost().FontNames(); }

int TScreen::Width() const { return GetHost().ScreenWidth(); }
int TScreen::Height() const { return GetHost().ScreenHeight(); }

// Adds the offset of the control and of each parent up the chain. Point (1, 2) in a button at (10,
// 5), on a panel at (20, 30), on a form at (100, 200) gives (131, 237).
TPoint Host::ClientToScreen(const TControl& control, int x, int y) {
  for (const TControl* c = &control; c; c = c->Parent()) {
    x += c->Left;
    y += c->Top;
  }
  return {x, y};
}

}  // namespace forms
