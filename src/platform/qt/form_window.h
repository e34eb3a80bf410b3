// FormWindow: the top-level window of one TForm. The menu bar (when the form has a Menu) sits at
// the top and the client area fills the rest, sized by the form's client size: a scroll area that
// draws the form's frame (AxBorderStyle) and leaves its border (BorderWidth) in the form's colour
// around the ClientView, which holds the controls and has the size of the form's AlignArea; it
// shows scroll bars when the form has AutoScroll and the ClientView is larger than the room left.
// The title-bar close button runs TForm::Close (which may refuse); a size the user gives goes to
// TForm::Resize; a position the user gives goes into Left and Top.
#pragma once
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/forms/form.h"
#include "platform/qt/host_impl.h"

class QMenuBar;

namespace qthost {

class ClientView;

class FormWindow : public QWidget {
 public:
  FormWindow(HostImpl& host, forms::TForm& form);
  ~FormWindow() override;

  forms::TForm* form;  // nullptr once the component is gone
  ClientView* Client() const { return client_; }

  // Shows the window and brings it to the front; modal blocks the program's other windows. The
  // first time, the form's Position places it.
  void Present(bool modal);
  // Writes the form's state into the window: caption, window kind, enabled, menu, client size,
  // position, window state, colours, the controls, the focus. Runs inside a SyncScope.
  void Sync();
  // The form is being deleted: the window hides and goes at the next turn of the event loop.
  void Detach();
  // Makes the window belong to `owner` (nullptr: to nobody), keeping it a window of its own.
  void Belong(QWidget* owner);
  // Makes the window a child widget of `parent` at its top-left corner, for good: showing it
  // again keeps it there.
  void Embed(QWidget* parent);
  // Something in the window has painted: the form's Paint runs once the paint pass is over.
  void PaintedLater();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Place();
  void Layout();
  int MenuHeight(int width) const;

  void SyncFrame();

  HostImpl& host_;
  class Frame;
  Frame* frame_;
  ClientView* client_;
  QPointer<QMenuBar> bar_;
  bool placed_ = false;
  bool embedded_ = false;
  bool synced_ = false;
  bool resizable_ = true;
  bool paintPending_ = false;
  int lastLeft_, lastTop_;  // the position last written or seen: a change by code differs
  forms::TWindowState lastState_;
  forms::TWinControl* lastActive_ = nullptr;
  std::string caption_;
  Qt::WindowFlags flags_;
};

}  // namespace qthost
