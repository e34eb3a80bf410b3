// QtHost: the host that gives the components real windows, through Qt Widgets.
//
//   int main(int argc, char** argv) {
//     qthost::QtHost host(argc, argv);  // before any component is made
//     forms::Application->Initialize();
//     forms::Application->CreateForm<TMainForm>();
//     forms::Application->Run();
//   }
//
// A form gets its window when it is first shown: a top-level widget with the menu bar and child
// widgets for its controls at their Left/Top/Width/Height. After every event the host hands to a
// handler, and at every ProcessMessages, it writes the state of the components of every shown
// form into their widgets (captions, enabled, visible, checked, texts, items, cells, positions,
// geometry, status texts, menus; a picture repaints when its bitmap's Generation() changed). What
// the user does in a widget goes into its component at once and fires the component's event.
//
// Every handler call goes through one place that catches std::exception and shows it with
// Application->ShowException; the program goes on.
//
// Texts cross into Qt through the GBK conversions of platform/core/gbk.h; file names through the
// path conversions of platform/core/paths.h. Programs start from an argument list, never a shell.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

class QApplication;
class QString;
class QWidget;

namespace qthost {

class HostImpl;

// The least width of a message box whose title is `caption`: the title measured in the title-bar
// font, with room for the window frame's icon and buttons, so that the window manager does not
// cut it short (at most the screen's width).
int MessageBoxMinimumWidth(const QString& caption);

// Points fontconfig at the fonts.conf beside the executable, unless the environment already names
// one, so that the programs' font names (宋体, Times New Roman) resolve to installed faces. Call it
// before the host is made.
void UseProgramFontMapping();
// The same mapping held in the program itself, for a program that must run with no file beside it
// (a packaged courseware): the font names are substituted within Qt. Call it after the host is made.
void UseBuiltInFontMapping();

// Makes the default surface format the one GL views need: OpenGL in a compatibility-profile
// context (no version asked: the highest one the driver offers), 8-bit RGBA, a 24-bit depth
// buffer, double-buffered. A program with GL views calls it before the host is made: Qt takes the
// default format when the application object is made.
void SetDefaultGLFormat();

class QtHost : public forms::Host {
 public:
  // Makes the application object (argc and argv must outlive the host, as Qt requires), gives it
  // Qt's Chinese translations when they are installed, and installs the host. The destructor
  // closes every window and puts back the host installed before.
  QtHost(int& argc, char** argv);
  // Joins the process's application object (a control loaded into another program that made
  // it), leaving its settings and translators as they are, and installs the host.
  explicit QtHost(QApplication& existing);
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  QApplication& App();
  // The window of a form that has been shown, and the widget of a control on it; nullptr when
  // there is none yet. A form's own widget is its client area.
  QWidget* WindowOf(const forms::TForm& form) const;
  QWidget* WidgetOf(const forms::TControl& control) const;
  // Writes the state of the components of every shown form into their widgets.
  void Sync();
  // Shows the form as a child widget of `parent` (a control inside another program's window), at
  // its top-left corner, sized by the form's client size; it stays there when shown again.
  void EmbedForm(forms::TForm& form, QWidget* parent);
  // Whether a handler call of this host is running (a handler waiting in a nested loop).
  bool Dispatching() const;

  void UpdateControl(forms::TControl& control) override;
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
  void Beep() override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  void SetClipboardBitmap(const draw::TBitmap& bitmap) override;
  forms::TShiftState KeyState() override;
  void TimerChanged(forms::TTimer& timer) override;
  uint64_t TickCount() override;
  void ProcessMessages() override;
  void WaitMessages() override;
  std::vector<std::string> FontNames() override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  forms::TPoint ClientToScreen(const forms::TControl& control, int x, int y) override;
  void Run() override;
  void Quit() override;
  void ComponentDestroying(forms::TComponent& component) override;

 private:
  std::unique_ptr<HostImpl> impl_;
  forms::Host* previous_;
};

}  // namespace qthost
