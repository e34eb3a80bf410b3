// The Host: the one door from the components to the outside world. Components hold no window;
// whatever needs one (showing forms, message boxes, the common dialogs, menus), the desktop (shell
// opening, starting programs, beep, clipboard, key state) or time (timers, the clock, the event
// loop) goes through the installed host. The Qt host makes real windows; the test host answers
// from scripts and records what was asked.
//
// Keeping windows in step: components change their fields freely and do not report it. The host
// reads the state of the components it shows when it builds their windows and again after every
// event it dispatches and at every ProcessMessages (picture changes show through the bitmaps'
// Generation()). The calls below are the only ones that must happen at once.
//
// All texts are GBK. The program (or a test) installs a host with SetHost before it makes any
// component; with none installed, components get a silent host that shows nothing, cancels every
// dialog and answers every message box with its default button.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/types.h"

namespace draw {
class TBitmap;
}

namespace forms {

class TComponent;
class TControl;
class TForm;
class TOpenDialog;
class TColorDialog;
class TFontDialog;
class TPopupMenu;
class TTimer;

class Host {
 public:
  virtual ~Host() = default;

  // Forms. ShowForm shows a form modeless (or brings it to the front); HideForm hides it.
  virtual void ShowForm(TForm& form) = 0;
  virtual void HideForm(TForm& form) = 0;
  // Runs the form modally: returns once form.ModalResult is non-zero (when the user closes the
  // window, the host calls form.Close(), which sets it). TForm::ShowModal does the rest.
  virtual void ShowModal(TForm& form) = 0;

  // A modal message box; returns the answer (IDOK, IDYES, ...).
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;

  // The common dialogs: fill the dialog's result fields and return true when confirmed.
  virtual bool FileDialog(TOpenDialog& dialog, bool save) = 0;
  virtual bool ColorDialog(TColorDialog& dialog) = 0;
  virtual bool FontDialog(TFontDialog& dialog) = 0;
  // A text input box with its caption and prompt; `value` holds the proposed text and, when the
  // user confirms (true), the typed one. Hosts that cannot ask cancel.
  virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    return false;
  }

  // Shows a popup menu at the screen point (x, y); a chosen item is clicked (TMenuItem::Click).
  virtual void PopupMenu(TPopupMenu& menu, int x, int y) = 0;

  // Opens a document, folder or URL (http, https, mailto, file path) with the desktop's
  // opener; never through a shell command line. Returns whether it was handed over.
  virtual bool ShellOpen(const std::string& target) = 0;
  // Starts a program with an argument list (no shell); returns whether it started.
  virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;
  virtual void Beep() = 0;

  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardBitmap(const draw::TBitmap& bitmap) = 0;

  // The keys Shift, Ctrl and Alt held now (ssShift, ssCtrl, ssAlt).
  virtual TShiftState KeyState() = 0;

  // A timer was made, enabled, disabled or got a new interval: (re)start its period from now, or
  // stop it. Its ticks call TTimer::Tick().
  virtual void TimerChanged(TTimer& timer) = 0;
  // Milliseconds since some fixed moment (a monotonic clock).
  virtual uint64_t TickCount() = 0;
  // Handles the input and timer events that are waiting, then returns.
  virtual void ProcessMessages() = 0;
  // Waits until an event comes (a running timer always brings one), handles the waiting events,
  // then returns: the pass of a wait that must not spin. Hosts without an event loop handle what
  // is waiting, as ProcessMessages does.
  virtual void WaitMessages() { ProcessMessages(); }

  // Installed font names (GBK).
  virtual std::vector<std::string> FontNames() = 0;
  // The size of the screen in pixels; hosts without a screen answer a common desktop size.
  virtual int ScreenWidth() { return 1024; }
  virtual int ScreenHeight() { return 768; }
  // Where the pixel (x, y) of `control` lies on the screen. Hosts without windows add up the
  // places of the control and its parents, the form's own place last.
  virtual TPoint ClientToScreen(const TControl& control, int x, int y);

  // Runs the event loop until Quit().
  virtual void Run() = 0;
  virtual void Quit() = 0;

  // A component is being deleted: forget it (its window, its timer).
  virtual void ComponentDestroying(TComponent& component) {}
  // Writes the components' state into the control's window and paints it at once. Hosts bring
  // windows up to date after each event they dispatch; code that runs outside one (a download's
  // progress while the download waits) calls this to show what it changed.
  virtual void UpdateControl(TControl& control) {}
};

// Installs the host (nullptr removes it) and returns the one installed before.
Host* SetHost(Host* host);
// The installed host, or the silent one when none is installed.
Host& GetHost();

}  // namespace forms
