#include "platform/qt/form_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/forms/application.h"
#include "platform/qt/menus.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"

namespace qthost {

using namespace forms;

namespace {

Qt::WindowFlags FlagsOf(const TForm& f) {
  constexpr Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  Qt::WindowFlags flags;
  switch (f.BorderStyle) {
    case bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | titled; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool | titled; break;
    case bsSingle: flags = Qt::Window | titled | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint; break;
    default: flags = Qt::Window; break;
  }
  if (f.FormStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

bool Resizable(const TForm& f) { return f.BorderStyle == bsSizeable || f.BorderStyle == bsSizeToolWin; }

Qt::WindowStates StatesOf(TWindowState s) {
  return s == wsMaximized ? Qt::WindowMaximized : s == wsMinimized ? Qt::WindowMinimized : Qt::WindowNoState;
}

}  // namespace

// The client area's scroll area. Its viewport margins are the form's border, filled with the
// form's colour; the scroll bars and the square between them keep the face colour.
class FormWindow::Frame : public QScrollArea {
 public:
  explicit Frame(QWidget* parent) : QScrollArea(parent) {
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  using QScrollArea::setViewportMargins;
  using QScrollArea::viewportMargins;

  void SetColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      QPainter p(this);
      p.fillRect(rect(), color_);
    }
    return QScrollArea::event(e);
  }
  // Keys scroll only what can scroll; otherwise they go on to the parents (a page that holds the
  // window scrolls itself).
  void keyPressEvent(QKeyEvent* e) override {
    if (horizontalScrollBar()->isVisible() || verticalScrollBar()->isVisible())
      QScrollArea::keyPressEvent(e);
    else
      e->ignore();
  }

 private:
  QColor color_ = Qt::white;
};

FormWindow::FormWindow(HostImpl& host, TForm& f)
    : form(&f), host_(host), frame_(new Frame(this)), client_(new ClientView(host, f, nullptr)), lastLeft_(f.Left),
      lastTop_(f.Top), lastState_(wsNormal) {
  frame_->setWidget(client_);
  host_.windows[&f] = this;
}

FormWindow::~FormWindow() {
  if (!form) return;
  auto it = host_.windows.find(form);
  if (it != host_.windows.end() && it->second == this) host_.windows.erase(it);
}

void FormWindow::Detach() {
  form = nullptr;
  hide();
  // Windows that belong to this one live on as windows of their own.
  for (QObject* child : children())
    if (auto* owned = dynamic_cast<FormWindow*>(child)) owned->setParent(nullptr, owned->windowFlags());
  deleteLater();
}

void FormWindow::Belong(QWidget* owner) {
  if (parentWidget() == owner) return;
  const bool shown = isVisible();
  const QPoint at = pos();
  setParent(owner, windowFlags());  // still a window of its own, placed where it was
  move(at);
  if (shown) show();
}

void FormWindow::Embed(QWidget* parent) {
  embedded_ = true;
  placed_ = true;
  flags_ = Qt::Widget;
  setParent(parent, Qt::Widget);
  form->Left = form->Top = lastLeft_ = lastTop_ = 0;
  move(0, 0);
}

int FormWindow::MenuHeight(int width) const {
  if (!bar_) return 0;
  int h = bar_->heightForWidth(width);
  return h >= 0 ? h : bar_->sizeHint().height();
}

void FormWindow::Layout() {
  int mh = MenuHeight(width());
  if (bar_) bar_->setGeometry(0, 0, width(), mh);
  frame_->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

namespace {

int FrameStyleOf(TActiveFormBorderStyle style) {
  switch (style) {
    case afbSingle: return QFrame::Box | QFrame::Plain;
    case afbSunken: return QFrame::WinPanel | QFrame::Sunken;
    case afbRaised: return QFrame::WinPanel | QFrame::Raised;
    default: return QFrame::NoFrame;
  }
}

}  // namespace

// The frame, the border in the form's colour, the scroll bars, and the children's area.
void FormWindow::SyncFrame() {
  const TForm& f = *form;
  const int style = FrameStyleOf(f.AxBorderStyle);
  if (frame_->frameStyle() != style) {
    frame_->setFrameStyle(style);
    frame_->setLineWidth(1);  // a WinPanel's edge is 2 whatever this says
  }
  const int border = f.Inset() - f.FrameWidth();
  if (frame_->viewportMargins() != QMargins(border, border, border, border))
    frame_->setViewportMargins(border, border, border, border);
  frame_->SetColor(ToQColor(f.Color));
  const Qt::ScrollBarPolicy policy = f.AutoScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (frame_->horizontalScrollBarPolicy() != policy) frame_->setHorizontalScrollBarPolicy(policy);
  if (frame_->verticalScrollBarPolicy() != policy) frame_->setVerticalScrollBarPolicy(policy);
  // At least the room inside the border (it may lag behind the form's size until the form hears
  // of a resize); larger when the form scrolls.
  const TRect area = f.AlignArea();
  const QSize size = QSize(area.Width(), area.Height()).expandedTo(frame_->viewport()->size());
  if (client_->size() != size) client_->resize(size);
}

void FormWindow::PaintedLater() {
  if (paintPending_) return;
  paintPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        paintPending_ = false;
        if (TForm* f = form) host_.Dispatch([f] { f->Paint(); });
      },
      Qt::QueuedConnection);
}

void FormWindow::Sync() {
  TForm& f = *form;
  client_->stamp = host_.stamp;
  if (!synced_ || f.Caption != caption_) {
    caption_ = f.Caption;
    setWindowTitle(ToQString(caption_));
  }
  Qt::WindowFlags flags = embedded_ ? Qt::WindowFlags(Qt::Widget) : FlagsOf(f);
  if (!synced_ || flags != flags_) {
    bool shown = isVisible();
    flags_ = flags;
    setWindowFlags(flags);
    if (shown) show();  // changing the flags hides a window
  }
  if (testAttribute(Qt::WA_ForceDisabled) == f.Enabled) setEnabled(f.Enabled);

  QMenuBar* bar = nullptr;
  if (f.Menu) {
    MenuView& menu = host_.MenuFor(*f.Menu);
    bar = menu.Bar(this);
    menu.Sync();
  }
  if (bar != bar_) {
    if (bar_) bar_->hide();
    bar_ = bar;
    if (bar_) bar_->show();
  }

  // The client size gives the window's; fixed borders fix it.
  int cw = std::max(0, f.ClientWidthOf()), ch = std::max(0, f.ClientHeightOf());
  QSize outer(cw, ch + MenuHeight(cw));
  // A maximised window takes the screen's size whatever its border.
  bool resizable = Resizable(f) || f.WindowState == wsMaximized;
  if (resizable != resizable_ || !synced_) {
    resizable_ = resizable;
    if (resizable) {
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
  }
  if (f.WindowState == wsMaximized) {
    // It starts with the screen's free area: a window of no size would never be shown.
    if (!synced_ && QGuiApplication::primaryScreen()) setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  } else if (!resizable && (minimumSize() != outer || maximumSize() != outer)) {
    setFixedSize(outer);
  } else if (size() != outer && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
    resize(outer);
  }
  Layout();

  if (f.Left != lastLeft_ || f.Top != lastTop_) {
    lastLeft_ = f.Left;
    lastTop_ = f.Top;
    move(f.Left, f.Top);
  }
  synced_ = true;

  SyncFrame();
  client_->Sync();
  host_.SyncChildren(f, client_);

  // The state after the children: a GL widget joining a window makes Qt forget a maximised state
  // set before it, and the window opened at its designed place with its title bar above the screen.
  if (f.WindowState != lastState_) {
    lastState_ = f.WindowState;
    setWindowState(StatesOf(f.WindowState));
  }

  if (f.ActiveControl != lastActive_) {
    lastActive_ = f.ActiveControl;
    if (View* v = host_.ViewOf(lastActive_)) v->widget->setFocus();
  }
}

void FormWindow::Present(bool modal) {
  Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
  if (windowModality() != modality) {
    if (isVisible()) hide();  // modality takes effect when a window is shown
    setWindowModality(modality);
  }
  // A window shown while a modal window runs belongs to it: like the classic programs, where only
  // the windows that existed when the modal one opened are disabled, it takes input beside the
  // modal window (the formula editor's palette) and goes when that window goes.
  if (!embedded_) Belong(modal ? nullptr : host_.TopModalWindow(this));
  host_.SyncWindow(*this);
  if (!placed_) {
    placed_ = true;
    Place();
  }
  show();
  raise();
  activateWindow();
}

void FormWindow::Place() {
  TForm& f = *form;
  QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
  switch (f.Position) {
    case poDesigned:
      move(f.Left, f.Top);
      return;
    case poDefault:
      return;  // where the window system puts it; moveEvent reports it
    case poMainFormCenter:
    case poOwnerFormCenter: {
      TForm* over = f.Position == poOwnerFormCenter ? dynamic_cast<TForm*>(f.Owner()) : nullptr;
      if (!over) over = Application->MainForm;
      auto it = over && over != &f ? host_.windows.find(over) : host_.windows.end();
      if (it != host_.windows.end() && it->second->isVisible()) area = it->second->frameGeometry();
      break;
    }
    default:
      break;
  }
  QPoint at = area.center() - QPoint(width() / 2, height() / 2);
  f.Left = lastLeft_ = at.x();
  f.Top = lastTop_ = at.y();
  move(at);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form decides: its OnCloseQuery and OnClose may refuse, and a window only hides.
  event->ignore();
  if (TForm* f = form) host_.Dispatch([f] { f->Close(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
  TForm* f = form;
  if (!f) return;
  int cw = frame_->width(), ch = frame_->height();
  if (cw != f->ClientWidthOf() || ch != f->ClientHeightOf()) host_.Dispatch([f, cw, ch] { f->Resize(cw, ch); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!form) return;
  form->Left = lastLeft_ = x();
  form->Top = lastTop_ = y();
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  TForm* f = form;
  if (!f) return;
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    host_.Dispatch([f] { f->Activate(); });
  } else if (event->type() == QEvent::WindowStateChange) {
    Qt::WindowStates s = windowState();
    f->WindowState = lastState_ = (s & Qt::WindowMinimized)   ? wsMinimized
                                  : (s & Qt::WindowMaximized) ? wsMaximized
                                                              : wsNormal;
  }
}

}  // namespace qthost
