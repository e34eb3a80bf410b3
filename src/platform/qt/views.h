// Views: the widget of one control. Each view is the widget itself (a Qt widget class with View
// mixed in), so Qt's parent-child ownership deletes views, and a view leaves the host's table when
// its widget goes. A view writes the control's state into the widget (Sync) and turns what the user
// does in the widget into the control's input helpers, through the host's Dispatch.
#pragma once
#include <cstdint>
#include <string>

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include "platform/forms/forms.h"
#include "platform/qt/host_impl.h"

namespace qthost {

class View {
 public:
  View(HostImpl& host, forms::TControl& control, QWidget* widget);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The widget that holds the control's child controls; nullptr for controls that hold none.
  virtual QWidget* ChildArea() { return nullptr; }
  // Writes the control's state into the widget. Runs inside a SyncScope.
  virtual void Sync() = 0;
  // The component is being deleted: the widget hides and goes at the next turn of the event loop
  // (it may be in the middle of delivering the very event whose handler deleted the component).
  void Detach();

  QWidget* const widget;
  forms::TControl* control;  // nullptr once the component is gone
  uint64_t stamp = 0;        // the host's sync pass that last reached the view

 protected:
  // Geometry (the control's rectangle, or `size` at its position), visibility, enabled state,
  // then SyncLook.
  void SyncControl(QPalette::ColorRole background, const QSize* size = nullptr);
  // Tool tip, font and text colour, the background colour in `background` (NoRole: none, the
  // parent shows through) and the cursor.
  void SyncLook(QPalette::ColorRole background);

  // Input shared by the widget classes.
  void Mouse(QMouseEvent* event);
  void Entered();
  void Left();
  bool ContextMenu(QPoint global);

  HostImpl& host;

 private:
  bool pressed_ = false;  // the left button went down inside: its release inside is a click
  bool looked_ = false;   // SyncLook ran once
  std::string tip_;
  draw::TFont font_;
  draw::TColor color_ = 0;
  forms::TCursor cursor_ = forms::crDefault;
  QPalette::ColorRole role_ = QPalette::NoRole;
};

// A Qt widget class W with View mixed in: hover, leave and context-menu requests go to the view.
template <class W>
class ViewWidget : public W, public View {
 public:
  ViewWidget(HostImpl& host, forms::TControl& control, QWidget* parent) : W(parent), View(host, control, this) {}

 protected:
  void enterEvent(QEnterEvent* e) override {
    W::enterEvent(e);
    Entered();
  }
  void leaveEvent(QEvent* e) override {
    W::leaveEvent(e);
    Left();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (!ContextMenu(e->globalPos())) W::contextMenuEvent(e);
  }
};

// A view whose control gets the raw mouse: presses, moves (tracked without a button), releases,
// double clicks; Click on a left press and release inside; the popup menu after a right release.
template <class W>
class MouseWidget : public ViewWidget<W> {
 public:
  MouseWidget(HostImpl& host, forms::TControl& control, QWidget* parent) : ViewWidget<W>(host, control, parent) {
    this->setMouseTracking(true);
    this->setContextMenuPolicy(Qt::PreventContextMenu);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override { this->Mouse(e); }
  void mouseMoveEvent(QMouseEvent* e) override { this->Mouse(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { this->Mouse(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { this->Mouse(e); }
};

// The inside of a form's window: the form's own colour, font, mouse input and children.
class ClientView : public MouseWidget<QWidget> {
 public:
  ClientView(HostImpl& host, forms::TForm& form, QWidget* parent);
  QWidget* ChildArea() override { return this; }
  void Sync() override;
};

// Makes the view that fits the control's class, as a child of `parent`.
View* MakeView(HostImpl& host, forms::TControl& control, QWidget* parent);

Qt::CursorShape CursorShape(forms::TCursor cursor);

// A menu caption or label text without its "&" mnemonic marks ("&&" shows one "&").
QString WithoutMnemonics(const QString& text);

}  // namespace qthost
