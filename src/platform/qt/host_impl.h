// The inside of the Qt host, shared by its parts: the widgets of the components (views), the
// form windows, the menus, the timers and the event delivery. Only src/platform/qt includes it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>

#include "platform/forms/forms.h"

class QEventLoop;
class QKeyEvent;
class QTimer;
class QWheelEvent;

namespace qthost {

class FormWindow;
class HostImpl;
class MenuView;
class View;

// The application object. Key and wheel events meet notify() once, at the widget they are sent to
// first (before Qt passes them on to the parents), which is where the components get them.
class HostApplication : public QApplication {
 public:
  HostApplication(HostImpl& host, int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  HostImpl& host_;
};

class HostImpl {
 public:
  // Makes the program's application object.
  HostImpl(int& argc, char** argv);
  // Joins the application object the process already has (a control inside another program):
  // key and wheel events reach Intercept through an event filter on it instead.
  explicit HostImpl(QApplication& existing);
  ~HostImpl();

  // Runs one handler call (anything that may fire component events): an escaping
  // std::exception is shown by Application->ShowException and the program goes on; then the
  // windows are brought in step and modal loops whose form got a ModalResult end. Calls made
  // while the host writes into the widgets are dropped: they are the widgets answering the
  // host, not the user.
  void Dispatch(const std::function<void()>& handler);

  // Writes the state of the components of every shown form into their widgets.
  void Sync();
  // The same for one window (before it is first shown).
  void SyncWindow(FormWindow& window);
  // Brings the widgets of `parent`'s child controls in step, making those that are new as
  // children of `area`.
  void SyncChildren(forms::TWinControl& parent, QWidget* area);

  FormWindow& WindowFor(forms::TForm& form);
  MenuView& MenuFor(forms::TMenu& menu);
  View* ViewOf(const forms::TComponent* component) const;
  // The view of `widget` or of its nearest parent that has one.
  static View* ViewAt(QWidget* widget);

  // Input that several widgets share.
  // Key and wheel events at the widget they are first sent to; true when consumed.
  bool Intercept(QWidget* receiver, QEvent* event);
  // A widget has been sent a paint event: its form hears that its window painted (TForm::Paint),
  // once for all the paint events of one pass, after them.
  void Painted(QWidget* receiver);
  void FocusChanged(QWidget* now);
  // Opens the popup menu of the control or of its nearest parent that has one, at a screen
  // point; false when none has one.
  bool AutoPopup(forms::TControl* control, QPoint global);

  void ComponentDestroying(forms::TComponent& component);
  void TimerChanged(forms::TTimer& timer);
  void ShowModal(forms::TForm& form);
  // The window for dialogs and message boxes to sit on.
  QWidget* DialogParent() const;

  // Declared first: the application is made first and goes last (null when joined).
  std::unique_ptr<HostApplication> ownApp;
  QApplication* app;
  // Handler calls running (Dispatch inside Dispatch counts twice).
  int dispatchDepth = 0;
  // Set while the host hands a changed key event on, so that a joined host does not take it again.
  bool resending = false;
  QElapsedTimer clock;
  bool syncing = false;
  bool closing = false;
  uint64_t stamp = 0;

  std::unordered_map<const forms::TComponent*, View*> views;
  std::unordered_map<const forms::TComponent*, FormWindow*> windows;
  std::unordered_map<const forms::TComponent*, std::unique_ptr<MenuView>> menus;
  std::unordered_map<const forms::TComponent*, QTimer*> timers;
  // The running modal loops, innermost last; `form` is nullptr once the form is deleted.
  struct Modal {
    forms::TForm* form;
    QEventLoop* loop;
  };
  std::vector<Modal> modals;
  // The window of the innermost running modal form other than `except`, or nullptr.
  QWidget* TopModalWindow(const QWidget* except) const;
  forms::TCursor screenCursor = forms::crDefault;

 private:
  bool Key(FormWindow& window, QWidget* receiver, QKeyEvent* event);
  bool Wheel(FormWindow& window, QWheelEvent* event);
  void EndModals();
  std::unique_ptr<QObject> joinFilter_;
};

// Marks the host as writing into widgets for the length of a scope.
class SyncScope {
 public:
  explicit SyncScope(HostImpl& host) : host_(host), was_(host.syncing) { host.syncing = true; }
  ~SyncScope() { host_.syncing = was_; }
  SyncScope(const SyncScope&) = delete;
  SyncScope& operator=(const SyncScope&) = delete;

 private:
  HostImpl& host_;
  bool was_;
};

}  // namespace qthost
