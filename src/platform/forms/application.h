// TApplication (the program: title, hint, main form, the event loop, message boxes) and TScreen
// (installed fonts, the screen's width, the cursor), reached through the globals Application and Screen.
#pragma once
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/form.h"

namespace forms {

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  std::string Title;
  // The program's own path (GBK); Initialize() fills it.
  std::string ExeName;
  TForm* MainForm = nullptr;
  // Fires when Hint changes (SetHint).
  TNotifyEvent OnHint;
  // The host calls it when it has no input waiting; Done false asks to be called again at once.
  TIdleEvent OnIdle;

  // Fills ExeName from the running executable.
  void Initialize();

  // Makes a form owned by the application, runs its OnCreate, and makes the first one made the
  // main form. Forms live until the application deletes them (DestroyForms or its destructor).
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    T* form = new T(this, std::forward<Args>(args)...);
    if (!MainForm) MainForm = form;
    form->DoCreate();
    return form;
  }
  // Fires each owned form's OnDestroy, then deletes every owned component, last made first.
  void DestroyForms();

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  // The host calls it when the mouse comes to rest on a control or a menu item: the
  // application's hint becomes that control's hint ("" for none).
  void ShowHintOf(const TControl* control) { SetHint(control ? control->Hint : std::string()); }

  // Shows the main form and runs the host's event loop until Terminate() (or the main form closes).
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();

  // A modal message box through the host; returns IDOK, IDCANCEL, IDYES, IDNO, ...
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
  // Shows an exception that escaped an event handler (the standard error box); the program goes
  // on. Hosts call it around every event they dispatch.
  void ShowException(const std::exception& e);

 private:
  std::string hint_;
  bool terminated_ = false;
};

class TScreen : public TComponent {
 public:
  TScreen();
  // Installed font names (GBK), from the host, in the host's order.
  std::vector<std::string> Fonts() const;
  // The screen's size in pixels, from the host.
  int Width() const;
  int Height() const;
  // The cursor shown over every window of the program (crDefault: each control's own).
  TCursor Cursor = crDefault;
};

extern TApplication* const Application;
extern TScreen* const Screen;

}  // namespace forms
