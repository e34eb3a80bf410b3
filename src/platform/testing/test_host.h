// TestHost: the host that tests install. It shows nothing; it answers modal forms, message boxes,
// the common dialogs and input boxes from scripts that the test queues, records every question and
// every call to the outside (shell opens, program starts, beeps, clipboard, popups), and runs
// timers on a manual clock. GL views made under it get an offscreen EGL surface at once, and
// ProcessMessages draws the frames they requested.
//
// Install it for the length of a test: the constructor installs it, the destructor puts back the
// host that was installed before.
//
//   testhost::TestHost host;
//   host.ExpectModal<TNameForm>([](TNameForm& f) { f.Edit1->SetText("A"); f.Button1->Click(); });
//   host.AnswerMessageBox(forms::IDYES);
//   ... run the command ...
//   EXPECT_TRUE(host.Failures.empty());
#pragma once
#include <QImage>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/gl/glview.h"

namespace testhost {

class TestHost : public forms::Host, public gl::SurfaceFactory {
 public:
  TestHost();
  ~TestHost() override;

  // --- modal forms ---------------------------------------------------------------------------
  // Queues a script for the next modal form; the form must be of class F. The script gets the
  // form while it is "shown": it fills fields and clicks buttons. When the script returns, the form
  // ends with its ModalResult (mrCancel if none was set).
  template <class F>
  void ExpectModal(std::function<void(F&)> script) {
    modals_.push_back({typeid(F).name(), [](forms::TForm& f) { return dynamic_cast<F*>(&f) != nullptr; },
                       [script](forms::TForm& f) { script(dynamic_cast<F&>(f)); }});
  }
  // The same, matching the form by its Name.
  void ExpectModal(const std::string& formName, std::function<void(forms::TForm&)> script);
  // One line for each modal form that came with no script queued for it (or with a script for
  // another form first in the queue); each such form ended with mrCancel. A test asserts it empty.
  std::vector<std::string> Failures;
  // Scripts queued and not yet used.
  int PendingScripts() const { return static_cast<int>(modals_.size()); }
  // Names of the forms shown modally, in order.
  std::vector<std::string> ModalForms;

  // --- message boxes -------------------------------------------------------------------------
  struct Message {
    std::string Text, Caption;
    unsigned Flags = 0;
    int Answer = 0;
    bool Scripted = false;
  };
  // Queues the answer of the next message box (IDOK, IDYES, ...).
  void AnswerMessageBox(int answer) { answers_.push_back(answer); }
  // Every message box and ShowMessage, in order; an unscripted one answered its default button.
  std::vector<Message> Messages;

  // --- common dialogs ------------------------------------------------------------------------
  // Queue the outcome of the next dialog of that kind: a value confirms, std::nullopt cancels.
  // A dialog with nothing queued is cancelled.
  void AnswerFileDialog(std::optional<std::string> fileName) { files_.push_back(std::move(fileName)); }
  void AnswerColorDialog(std::optional<draw::TColor> color) { colors_.push_back(color); }
  void AnswerFontDialog(std::optional<draw::TFont> font) { fonts_.push_back(std::move(font)); }
  struct Dialog {
    std::string Kind;                                 // "open", "save", "color", "font"
    std::string Title, Filter, InitialDir, FileName;  // as the dialog was set up
    bool Confirmed = false;
  };
  std::vector<Dialog> Dialogs;

  // --- input boxes ---------------------------------------------------------------------------
  // Queues the outcome of the next input box: a text confirms with it, std::nullopt cancels. An
  // input box with nothing queued is cancelled.
  void AnswerInputQuery(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  struct Input {
    std::string Caption, Prompt, Proposed;  // as the box was asked, with its proposed text
    bool Confirmed = false;
  };
  std::vector<Input> Inputs;

  // --- the outside ---------------------------------------------------------------------------
  struct ProgramStart {
    std::string Program;
    std::vector<std::string> Args;
  };
  std::vector<std::string> ShellOpens;
  std::vector<ProgramStart> ProgramStarts;
  bool ShellOpenResult = true;     // what ShellOpen answers
  bool StartProgramResult = true;  // what StartProgram answers
  int Beeps = 0;
  std::string ClipboardTextValue;
  QImage ClipboardImage;        // null until a bitmap is put on the clipboard
  forms::TShiftState Keys = 0;  // what KeyState() answers
  // The installed fonts; by default a fixed list that holds "宋体" and "Times New Roman".
  std::vector<std::string> Fonts;
  struct Popup {
    forms::TPopupMenu* Menu;
    int X, Y;
  };
  std::vector<Popup> Popups;
  // What the user does while a popup menu is open (choose an item: call its Click), once, for the
  // next popup; nothing when empty.
  std::function<void(forms::TPopupMenu&)> PopupChoice;
  int RunCalls = 0;
  bool QuitRequested = false;

  // --- the manual clock ----------------------------------------------------------------------
  uint64_t Now() const { return now_; }
  // Moves the clock ms forward, firing every enabled timer each time its period elapses, in time
  // order (timers due at the same moment in the order they were made). Changes that a handler
  // makes to timers count from the moment of the tick.
  void Advance(uint64_t ms);
  // Whether some enabled timer with a positive interval is scheduled.
  bool AnyTimerRunning() const;

  // --- forms::Host ---------------------------------------------------------------------------
  void ShowForm(forms::TForm& form) override;
  void HideForm(forms::TForm& form) override;
  void ShowModal(forms::TForm& form) override;
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  bool FileDialog(forms::TOpenDialog& dialog, bool save) override;
  bool ColorDialog(forms::TColorDialog& dialog) override;
  bool FontDialog(forms::TFontDialog& dialog) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  void PopupMenu(forms::TPopupMenu& menu, int x, int y) override;
  bool ShellOpen(const std::string& target) override;
  bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
  void Beep() override { ++Beeps; }
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override { return ClipboardTextValue; }
  void SetClipboardBitmap(const draw::TBitmap& bitmap) override;
  forms::TShiftState KeyState() override { return Keys; }
  void TimerChanged(forms::TTimer& timer) override;
  uint64_t TickCount() override { return now_; }
  // One turn of the event loop: advances the clock to the next due timer and fires it (nothing
  // when no timer runs), then draws the frame each GL view requested.
  void ProcessMessages() override;
  std::vector<std::string> FontNames() override { return Fonts; }
  // The screen's size that the host reports.
  int ScreenWidthValue = 1024, ScreenHeightValue = 768;
  int ScreenWidth() override { return ScreenWidthValue; }
  int ScreenHeight() override { return ScreenHeightValue; }
  void Run() override { ++RunCalls; }
  void Quit() override { QuitRequested = true; }
  void ComponentDestroying(forms::TComponent& component) override;

  // --- gl::SurfaceFactory --------------------------------------------------------------------
  std::unique_ptr<gl::Surface> MakeSurface(gl::TGLView& view) override;

 private:
  struct ModalScript {
    std::string Expected;
    std::function<bool(forms::TForm&)> Matches;
    std::function<void(forms::TForm&)> Run;
  };
  struct TimerSlot {
    forms::TTimer* Timer;
    uint64_t Due;
    bool Running;
  };
  // The running timer due first (earliest registered on ties) at or before `limit`, or nullptr.
  TimerSlot* NextDue(uint64_t limit);
  void Fire(TimerSlot& slot);

  forms::Host* previous_;
  std::deque<ModalScript> modals_;
  std::deque<int> answers_;
  std::deque<std::optional<std::string>> files_;
  std::deque<std::optional<draw::TColor>> colors_;
  std::deque<std::optional<draw::TFont>> fonts_;
  std::deque<std::optional<std::string>> inputs_;
  std::vector<TimerSlot> timers_;
  std::vector<gl::TGLView*> glViews_;  // the GL views made under the host, in order
  uint64_t now_ = 0;
};

}  // namespace testhost
