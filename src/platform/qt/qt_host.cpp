#include "platform/qt/qt_host.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include <QAbstractButton>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>

#include "platform/core/paths.h"
#include "platform/gl/glview.h"
#include "platform/qt/form_window.h"
#include "platform/qt/host_impl.h"
#include "platform/qt/menus.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"

namespace qthost {

using namespace forms;

// ---- the application object ----------------------------------------------------------------------

HostApplication::HostApplication(HostImpl& host, int& argc, char** argv) : QApplication(argc, argv), host_(host) {}

bool HostApplication::notify(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      if (receiver->isWidgetType() && host_.Intercept(static_cast<QWidget*>(receiver), event)) return true;
      break;
    case QEvent::Paint:
      if (receiver->isWidgetType()) host_.Painted(static_cast<QWidget*>(receiver));
      break;
    default:
      break;
  }
  return QApplication::notify(receiver, event);
}

void UseProgramFontMapping() {
  std::string fonts = core::ToNativePath(core::JoinPath(core::AppDir(), "fonts.conf"));
  setenv("FONTCONFIG_FILE", fonts.c_str(), 0);
}

void UseBuiltInFontMapping() {
  const QStringList song{QString::fromUtf16(u"AR PL UMing CN"), QString::fromUtf16(u"WenQuanYi Zen Hei")};
  QFont::insertSubstitutions(QString::fromUtf16(u"宋体"), song);
  QFont::insertSubstitutions(QString::fromUtf16(u"SimSun"), song);
  QFont::insertSubstitutions(QString::fromUtf16(u"Times New Roman"), {QString::fromUtf16(u"Liberation Serif")});
}

// ---- HostImpl ------------------------------------------------------------------------------------

HostImpl::HostImpl(int& argc, char** argv)
    : ownApp(std::make_unique<HostApplication>(*this, argc, argv)), app(ownApp.get()) {
  // The program ends when its main form closes (TForm::Close), not when Qt sees no window.
  app->setQuitOnLastWindowClosed(false);
  // Qt's own dialogs and buttons (file, colour and font dialogs, standard buttons) in Chinese.
  // Without the catalogue they stay in English.
  auto* qtbase = new QTranslator(app);
  if (qtbase->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app->installTranslator(qtbase);
  else
    delete qtbase;
  clock.start();
  QObject::connect(app, &QApplication::focusChanged, app, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

namespace {

// A joined host's share of the application's events: key and wheel events go to Intercept once,
// at the widget they are sent to first. The application hands an event it passes on to a parent
// to its filters again: the same event object arriving at the parent of the widget it was last
// seen at is let through.
class JoinFilter : public QObject {
 public:
  explicit JoinFilter(HostImpl& host) : host_(host) {}

  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel: {
        if (host_.resending || !receiver->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(receiver);
        const bool passedOn = event == last_ && at_ && widget == at_->parentWidget();
        last_ = event;
        at_ = widget;
        if (passedOn) return false;
        return host_.Intercept(widget, event);
      }
      case QEvent::Paint:
        if (receiver->isWidgetType()) host_.Painted(static_cast<QWidget*>(receiver));
        return false;
      default:
        return false;
    }
  }

 private:
  HostImpl& host_;
  const QEvent* last_ = nullptr;
  QPointer<QWidget> at_;
};

}  // namespace

HostImpl::HostImpl(QApplication& existing) : app(&existing) {
  clock.start();
  joinFilter_ = std::make_unique<JoinFilter>(*this);
  app->installEventFilter(joinFilter_.get());
  QObject::connect(app, &QApplication::focusChanged, joinFilter_.get(),
                   [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

HostImpl::~HostImpl() {
  closing = true;
  if (screenCursor != crDefault) QApplication::restoreOverrideCursor();
  for (auto& [timer, q] : timers) delete q;
  timers.clear();
  // Each window leaves the table as it goes, and its views with it.
  std::vector<FormWindow*> all;
  for (auto& [form, w] : windows) all.push_back(w);
  for (FormWindow* w : all) delete w;
  menus.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void HostImpl::Dispatch(const std::function<void()>& handler) {
  if (syncing || closing) return;
  {
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
    } depth(dispatchDepth);
    try {
      handler();
    } catch (const std::exception& e) {
      Application->ShowException(e);
    }
  }
  Sync();
  EndModals();
}

void HostImpl::EndModals() {
  for (Modal& m : modals)
    if (m.form && m.form->ModalResult != mrNone) m.loop->exit(1);
}

void HostImpl::Sync() {
  if (syncing) return;
  SyncScope scope(*this);
  ++stamp;
  std::vector<FormWindow*> shown;
  for (auto& [form, w] : windows)
    if (w->isVisible()) shown.push_back(w);
  for (FormWindow* w : shown) {
    if (w->form->Visible)
      w->Sync();
    else
      w->hide();  // code set Visible without Hide()
  }
  // A control taken out of its form (but not deleted) was not reached: its widget hides.
  for (auto& [component, v] : views)
    if (v->stamp != stamp && !v->widget->isHidden() && v->widget->window()->isVisible()) v->widget->hide();
  if (Screen->Cursor != screenCursor) {
    if (screenCursor != crDefault) QApplication::restoreOverrideCursor();
    screenCursor = Screen->Cursor;
    if (screenCursor != crDefault) QApplication::setOverrideCursor(QCursor(CursorShape(screenCursor)));
  }
}

void HostImpl::SyncWindow(FormWindow& window) {
  SyncScope scope(*this);
  window.Sync();
}

void HostImpl::SyncChildren(TWinControl& parent, QWidget* area) {
  for (TControl* c : parent.Controls()) {
    if (dynamic_cast<TForm*>(c)) continue;
    View* v = ViewOf(c);
    // A GL view gets its widget once it is shown: a hidden one (a player with nothing to draw)
    // loads no GL driver.
    if (!v && !c->Visible && dynamic_cast<gl::TGLView*>(c)) continue;
    if (!v) {
      v = MakeView(*this, *c, area);
      // Controls without a window of their own (labels, images, speed buttons) lie beneath the
      // windowed ones of the same parent, as in the classic controls.
      if (!dynamic_cast<TWinControl*>(c))
        for (QObject* sibling : area->children())
          if (auto* sv = dynamic_cast<View*>(sibling); sv && sv->control && dynamic_cast<TWinControl*>(sv->control)) {
            v->widget->stackUnder(sv->widget);
            break;
          }
    } else if (v->widget->parentWidget() != area) {
      v->widget->setParent(area);
    }
    v->stamp = stamp;
    v->Sync();
    if (QWidget* inner = v->ChildArea())
      if (auto* w = dynamic_cast<TWinControl*>(c)) SyncChildren(*w, inner);
  }
}

FormWindow& HostImpl::WindowFor(TForm& form) {
  auto it = windows.find(&form);
  return it != windows.end() ? *it->second : *new FormWindow(*this, form);
}

MenuView& HostImpl::MenuFor(TMenu& menu) {
  std::unique_ptr<MenuView>& m = menus[&menu];
  if (!m) m = std::make_unique<MenuView>(*this, menu);
  return *m;
}

View* HostImpl::ViewOf(const TComponent* component) const {
  auto it = views.find(component);
  return it == views.end() ? nullptr : it->second;
}

View* HostImpl::ViewAt(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (auto* v = dynamic_cast<View*>(w)) return v;
  return nullptr;
}

QWidget* HostImpl::TopModalWindow(const QWidget* except) const {
  for (auto m = modals.rbegin(); m != modals.rend(); ++m) {
    if (!m->form) continue;
    auto it = windows.find(m->form);
    if (it != windows.end() && it->second != except && it->second->isVisible()) return it->second;
  }
  return nullptr;
}

QWidget* HostImpl::DialogParent() const {
  QWidget* w = QApplication::activeModalWidget();
  return w ? w : QApplication::activeWindow();
}

// ---- input ---------------------------------------------------------------------------------------

namespace {

// The form window the widget is in: its own window, or a form window shown as a child widget of
// another program's window on the way up to it.
FormWindow* FormWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* window = dynamic_cast<FormWindow*>(w)) return window;
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}

}  // namespace

bool HostImpl::Intercept(QWidget* receiver, QEvent* event) {
  auto* window = FormWindowOf(receiver);
  if (!window || !window->form || syncing) return false;
  if (event->type() == QEvent::Wheel) return Wheel(*window, static_cast<QWheelEvent*>(event));
  return Key(*window, receiver, static_cast<QKeyEvent*>(event));
}

void HostImpl::Painted(QWidget* receiver) {
  // Only this host's windows (a control's library has a host of its own in the same program).
  FormWindow* window = FormWindowOf(receiver);
  if (!window || !window->form || !window->form->OnPaint) return;
  auto it = windows.find(window->form);
  if (it != windows.end() && it->second == window) window->PaintedLater();
}

namespace {

TMenuItem* FindShortCut(const TMenuItem& parent, QKeyCombination keys) {
  for (TMenuItem* item : parent.ItemList()) {
    if (!item->Visible) continue;
    if (!item->ShortCut.empty()) {
      QKeySequence s = ShortCutKeys(item->ShortCut);
      if (!s.isEmpty() && s[0] == keys) return item;
    }
    if (TMenuItem* found = FindShortCut(*item, keys)) return found;
  }
  return nullptr;
}

// The first shown button with the flag (Default or Cancel), depth first.
TButton* FindButton(const TWinControl& parent, bool TButton::*flag) {
  for (TControl* c : parent.Controls()) {
    if (!c->Visible) continue;
    if (auto* b = dynamic_cast<TButton*>(c); b && b->*flag) return b;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TButton* b = FindButton(*w, flag)) return b;
  }
  return nullptr;
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == 0 || key == Qt::Key_unknown;
}

}  // namespace

// A key goes, in the classic order: the form's menu shortcuts; Enter to the focused button or the
// Default one and Esc to the Cancel one (a memo keeps its Enter); KeyDown (the form first when it
// previews keys); KeyPress for the ASCII characters (Enter, Esc, Backspace, Ctrl+letter included).
// A handler that clears the key stops it; one that changes the character passes the new one on.
bool HostImpl::Key(FormWindow& window, QWidget* receiver, QKeyEvent* e) {
  TForm* form = window.form;
  View* view = ViewAt(receiver);
  TWinControl* target = view && view->control ? dynamic_cast<TWinControl*>(view->control) : nullptr;
  if (!target) {
    target = form;
    view = nullptr;
  }
  auto alive = [&] { return view ? view->control != nullptr : window.form != nullptr; };
  TShiftState shift = ShiftState(e->modifiers());
  uint16_t vk = VirtualKey(e->key());

  if (e->type() == QEvent::KeyRelease) {
    if (!vk) return false;
    uint16_t key = vk;
    Dispatch([&] { target->KeyUp(key, shift); });
    return key == 0 || !alive();
  }

  if (form->Menu && !IsModifierKey(e->key())) {
    Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (TMenuItem* item = FindShortCut(*form->Menu->Items, QKeyCombination(mods, Qt::Key(e->key())))) {
      TMenu* menu = form->Menu;
      std::string keyText = item->ShortCut;
      Dispatch([menu, keyText] { menu->DispatchShortCut(keyText); });
      return true;
    }
  }

  bool plain = (shift & (ssShift | ssCtrl | ssAlt)) == 0;
  if (plain && ((vk == VK_RETURN && !dynamic_cast<TMemo*>(target)) || vk == VK_ESCAPE)) {
    TButton* button = nullptr;
    if (vk == VK_RETURN) {
      button = dynamic_cast<TButton*>(target);
      if (!button) button = FindButton(*form, &TButton::Default);
    } else {
      button = FindButton(*form, &TButton::Cancel);
    }
    if (button && button->Enabled) {
      Dispatch([button] { button->Click(); });
      return true;
    }
  }

  if (vk) {
    uint16_t key = vk;
    Dispatch([&] { target->KeyDown(key, shift); });
    if (key == 0 || !alive()) return true;
  }

  QString text = e->text();
  if (text.size() != 1 || text[0].unicode() >= 0x80) return false;
  char typed = static_cast<char>(text[0].unicode()), ch = typed;
  Dispatch([&] { target->KeyPress(ch); });
  if (ch == 0 || !alive()) return true;
  if (ch == typed) return false;
  QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(QChar(static_cast<unsigned char>(ch))),
                    e->isAutoRepeat(), static_cast<quint16>(e->count()));
  resending = true;
  app->QApplication::notify(receiver, &changed);
  resending = false;
  return true;
}

// The form sees the wheel first, as the classic forms do; what it does not handle goes on to the
// widget under the mouse.
bool HostImpl::Wheel(FormWindow& window, QWheelEvent* e) {
  int delta = e->angleDelta().y();
  if (delta == 0) return false;
  TForm* form = window.form;
  TShiftState shift = ShiftState(e->modifiers(), e->buttons());
  QPoint at = e->globalPosition().toPoint();
  bool handled = false;
  Dispatch([&] { handled = form->MouseWheel(shift, delta, {at.x(), at.y()}); });
  return handled;
}

void HostImpl::FocusChanged(QWidget* now) {
  View* v = now ? ViewAt(now) : nullptr;
  auto* control = v && v->control ? dynamic_cast<TWinControl*>(v->control) : nullptr;
  if (!control) return;
  TForm* form = control->ParentForm();
  if (!form || form == control || form->ActiveControl == control) return;
  Dispatch([control] { control->SetFocus(); });
}

bool HostImpl::AutoPopup(TControl* control, QPoint global) {
  for (TControl* c = control; c; c = c->Parent())
    if (TPopupMenu* menu = c->PopupMenu) {
      Dispatch([menu, c, global] {
        menu->PopupComponent = c;
        menu->Popup(global.x(), global.y());
      });
      return true;
    }
  return false;
}

// ---- components, timers, modal forms -------------------------------------------------------------

void HostImpl::ComponentDestroying(TComponent& component) {
  if (auto it = views.find(&component); it != views.end()) {
    View* v = it->second;
    views.erase(it);
    v->Detach();
  }
  if (auto it = windows.find(&component); it != windows.end()) {
    FormWindow* w = it->second;
    windows.erase(it);
    w->Detach();
  }
  menus.erase(&component);
  for (auto& [menu, view] : menus) view->Forget(&component);
  if (auto it = timers.find(&component); it != timers.end()) {
    QTimer* q = it->second;
    timers.erase(it);
    q->stop();
    // It may be delivering the tick whose handler deleted the timer.
    QObject::disconnect(q, &QTimer::timeout, nullptr, nullptr);
    q->deleteLater();
  }
  for (Modal& m : modals)
    if (m.form == &component) {
      m.form = nullptr;
      m.loop->exit(1);
    }
}

void HostImpl::TimerChanged(TTimer& timer) {
  QTimer*& q = timers[&timer];
  if (!q) {
    q = new QTimer;
    q->setTimerType(Qt::PreciseTimer);
    TTimer* t = &timer;
    QObject::connect(q, &QTimer::timeout, q, [this, t] { Dispatch([t] { t->Tick(); }); });
  }
  if (timer.Enabled() && timer.Interval() > 0)
    q->start(timer.Interval());
  else
    q->stop();
}

void HostImpl::ShowModal(TForm& form) {
  Sync();
  WindowFor(form).Present(true);
  if (form.ModalResult != mrNone) return;
  QEventLoop loop;
  modals.push_back({&form, &loop});
  loop.exec(QEventLoop::DialogExec);
  auto mine = std::find_if(modals.begin(), modals.end(), [&](const Modal& m) { return m.loop == &loop; });
  bool deleted = mine->form == nullptr;
  modals.erase(mine);
  if (deleted) return;
  // Only Qt ending every loop (the program quitting) ends this one without a result.
  if (form.ModalResult == mrNone) form.ModalResult = mrCancel;
}

// ---- message boxes -------------------------------------------------------------------------------

int MessageBoxMinimumWidth(const QString& caption) {
  // The title-bar font as the platform gives it, bold as window managers draw titles.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The frame's buttons are squares about as high as the title bar: the window icon and up to
  // three buttons, with a margin at either end.
  const int button = metrics.height() + 10;
  const int width = metrics.horizontalAdvance(caption) + 4 * button + 2 * 8;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? std::min(width, screen->availableGeometry().width()) : width;
}

// ---- QtHost --------------------------------------------------------------------------------------

QtHost::QtHost(int& argc, char** argv) : impl_(std::make_unique<HostImpl>(argc, argv)), previous_(SetHost(this)) {}

QtHost::QtHost(QApplication& existing) : impl_(std::make_unique<HostImpl>(existing)), previous_(SetHost(this)) {}

QtHost::~QtHost() {
  SetHost(previous_);
  impl_.reset();
}

QApplication& QtHost::App() { return *impl_->app; }

QWidget* QtHost::WindowOf(const TForm& form) const {
  auto it = impl_->windows.find(&form);
  return it == impl_->windows.end() ? nullptr : it->second;
}

QWidget* QtHost::WidgetOf(const TControl& control) const {
  View* v = impl_->ViewOf(&control);
  return v ? v->widget : nullptr;
}

void QtHost::Sync() { impl_->Sync(); }

void QtHost::UpdateControl(TControl& control) {
  impl_->Sync();
  if (QWidget* w = WidgetOf(control)) w->repaint();
}

void QtHost::EmbedForm(TForm& form, QWidget* parent) {
  impl_->WindowFor(form).Embed(parent);
  form.Show();
}

bool QtHost::Dispatching() const { return impl_->dispatchDepth > 0; }

void QtHost::ShowForm(TForm& form) { impl_->WindowFor(form).Present(false); }

void QtHost::HideForm(TForm& form) {
  if (auto it = impl_->windows.find(&form); it != impl_->windows.end()) {
    FormWindow* window = it->second;
    const bool wasActive = window->isActiveWindow();
    window->hide();
    window->setWindowModality(Qt::NonModal);
    // A window that belongs to another hands the keyboard back to it, as the classic owned
    // windows do: typing goes on in the window the user came from.
    if (QWidget* owner = window->parentWidget(); owner && wasActive && owner->isVisible()) owner->activateWindow();
  }
}

void QtHost::ShowModal(TForm& form) { impl_->ShowModal(form); }

namespace {

QString AnswerText(int answer) {
  switch (answer) {
    case IDCANCEL: return QString::fromUtf16(u"取消");
    case IDABORT: return QString::fromUtf16(u"中止(&A)");
    case IDRETRY: return QString::fromUtf16(u"重试(&R)");
    case IDIGNORE: return QString::fromUtf16(u"忽略(&I)");
    case IDYES: return QString::fromUtf16(u"是(&Y)");
    case IDNO: return QString::fromUtf16(u"否(&N)");
    default: return QString::fromUtf16(u"确定");
  }
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Makes a message box at least as wide as its caption needs (MessageBoxMinimumWidth). Qt sizes the
// box to its layout whenever that changes, so the width goes into the layout: a spacer as wide
// beside the buttons' row.
void WidenToCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* buttons = box.findChild<QDialogButtonBox*>();
  const int index = grid && buttons ? grid->indexOf(buttons) : -1;
  if (index < 0) return;
  int row, column, rows, columns;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  const QMargins margins = grid->contentsMargins();
  const int width = MessageBoxMinimumWidth(box.windowTitle()) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), row, 0, 1, grid->columnCount());
}

QString NativePath(const std::string& gbkPath) { return QString::fromStdString(core::ToNativePath(gbkPath)); }

}  // namespace

int QtHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  impl_->Sync();
  QMessageBox box(impl_->DialogParent());
  box.setWindowTitle(ToQString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  box.setIcon(IconOf(flags));
  int answers[3];
  int count = MessageBoxButtons(flags, answers);
  int byDefault = DefaultMessageBoxAnswer(flags);
  int onEscape = byDefault;
  QAbstractButton* buttons[3] = {};
  for (int i = 0; i < count; ++i) {
    // One role for all keeps the buttons in the classic order.
    QPushButton* b = box.addButton(AnswerText(answers[i]), QMessageBox::ActionRole);
    buttons[i] = b;
    if (answers[i] == byDefault) box.setDefaultButton(b);
    if (answers[i] == IDCANCEL || count == 1) {
      box.setEscapeButton(b);
      onEscape = answers[i];
    }
  }
  WidenToCaption(box);
  box.exec();
  for (int i = 0; i < count; ++i)
    if (box.clickedButton() == buttons[i]) return answers[i];
  return onEscape;
}

namespace {

// The 1-based index of the name filter that a file dialog reports as chosen; 0 for none. With the
// details hidden, Qt names the chosen filter by its description alone.
int ChosenFilterIndex(const QStringList& filters, const QString& chosen) {
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (filters[i] == chosen || filters[i].startsWith(chosen + QStringLiteral(" ("))) return static_cast<int>(i) + 1;
  return 0;
}

// A file dialog that, as the classic one, adds to a typed name without extension the extension
// of the filter chosen at that moment (DialogExtension): the suffix is set when the user accepts,
// before the dialog reads the name (and asks about overwriting the file it names).
class HostFileDialog : public QFileDialog {
 public:
  HostFileDialog(QWidget* parent, const QString& title, const TOpenDialog& dialog, QStringList filters)
      : QFileDialog(parent, title), dialog_(dialog), filters_(std::move(filters)) {}
  int ChosenIndex() const { return ChosenFilterIndex(filters_, selectedNameFilter()); }
  void accept() override {
    const int index = ChosenIndex();
    setDefaultSuffix(ToQString(DialogExtension(dialog_.Filter, index ? index : dialog_.FilterIndex, dialog_.DefaultExt)));
    QFileDialog::accept();
  }

 private:
  const TOpenDialog& dialog_;
  const QStringList filters_;
};

}  // namespace

bool QtHost::FileDialog(TOpenDialog& dialog, bool save) {
  impl_->Sync();
  QStringList filters = ToNameFilters(dialog.Filter);
  HostFileDialog fd(impl_->DialogParent(), ToQString(dialog.Title), dialog, filters);
  fd.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  fd.setFileMode(!save && (dialog.Options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  fd.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.Options & ofOverwritePrompt));
  // The descriptions already show their masks.
  fd.setOption(QFileDialog::HideNameFilterDetails);
  if (!filters.isEmpty()) {
    fd.setNameFilters(filters);
    int index = dialog.FilterIndex - 1;
    if (index >= 0 && index < filters.size()) fd.selectNameFilter(filters[index]);
  }
  if (!dialog.InitialDir.empty()) fd.setDirectory(NativePath(dialog.InitialDir));
  if (!dialog.FileName.empty()) fd.selectFile(NativePath(dialog.FileName));
  if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return false;
  dialog.FileName = core::FromNativePath(fd.selectedFiles().first().toStdString());
  if (int index = fd.ChosenIndex()) dialog.FilterIndex = index;
  return true;
}

bool QtHost::ColorDialog(TColorDialog& dialog) {
  impl_->Sync();
  QColor c = QColorDialog::getColor(ToQColor(dialog.Color), impl_->DialogParent());
  if (!c.isValid()) return false;
  dialog.Color = FromQColor(c);
  return true;
}

bool QtHost::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  impl_->Sync();
  bool ok = false;
  const QString text = QInputDialog::getText(impl_->DialogParent(), ToQString(caption), ToQString(prompt),
                                             QLineEdit::Normal, ToQString(value), &ok);
  if (!ok) return false;
  value = FromQString(text);
  return true;
}

bool QtHost::FontDialog(TFontDialog& dialog) {
  impl_->Sync();
  // The dialog works in points; the font's colour is not its business and stays.
  QFont initial(ToQString(dialog.Font.Name));
  initial.setPointSize(std::max(1, dialog.Font.Size));
  initial.setBold(dialog.Font.Style & draw::fsBold);
  initial.setItalic(dialog.Font.Style & draw::fsItalic);
  initial.setUnderline(dialog.Font.Style & draw::fsUnderline);
  initial.setStrikeOut(dialog.Font.Style & draw::fsStrikeOut);
  // The dialog looks the initial style up by name in the family's list of style names, which are
  // the fonts' own (English) ones; without a style name of its own the font would be named in
  // the translated words, match none, and the first style of the list would be chosen instead.
  const QString family = initial.family();
  for (const QString& style : QFontDatabase::styles(family))
    if (QFontDatabase::bold(family, style) == initial.bold() && QFontDatabase::italic(family, style) == initial.italic()) {
      initial.setStyleName(style);
      break;
    }
  bool ok = false;
  QFont f = QFontDialog::getFont(&ok, initial, impl_->DialogParent());
  if (!ok) return false;
  dialog.Font.Name = FromQString(f.family());
  dialog.Font.Size = f.pointSize() > 0 ? f.pointSize() : static_cast<int>(std::lround(f.pixelSize() * 72.0 / 96.0));
  dialog.Font.Style = static_cast<draw::TFontStyles>((f.bold() ? draw::fsBold : 0) | (f.italic() ? draw::fsItalic : 0) |
                                                     (f.underline() ? draw::fsUnderline : 0) |
                                                     (f.strikeOut() ? draw::fsStrikeOut : 0));
  return true;
}

void QtHost::PopupMenu(TPopupMenu& menu, int x, int y) {
  impl_->Sync();
  MenuView& view = impl_->MenuFor(menu);
  QMenu* popup = view.Popup();
  {
    SyncScope scope(*impl_);
    view.Sync();
  }
  popup->exec(QPoint(x, y));
}

bool QtHost::ShellOpen(const std::string& target) {
  if (target.empty()) return false;
  // "scheme:..." is an address, given as it is; anything else is a file or folder path.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  QString text = ToQString(target);
  QUrl url = scheme.match(text).hasMatch() ? QUrl(text, QUrl::StrictMode)
                                           : QUrl::fromLocalFile(QFileInfo(NativePath(target)).absoluteFilePath());
  return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtHost::StartProgram(const std::string& program, const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << ToQString(a);
  return QProcess::startDetached(NativePath(program), list);
}

void QtHost::Beep() { QApplication::beep(); }

void QtHost::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

std::string QtHost::ClipboardText() { return FromQString(QGuiApplication::clipboard()->text()); }

void QtHost::SetClipboardBitmap(const draw::TBitmap& bitmap) { QGuiApplication::clipboard()->setImage(bitmap.Image()); }

TShiftState QtHost::KeyState() { return ShiftState(QGuiApplication::queryKeyboardModifiers()); }

void QtHost::TimerChanged(TTimer& timer) { impl_->TimerChanged(timer); }

uint64_t QtHost::TickCount() { return static_cast<uint64_t>(impl_->clock.elapsed()); }

void QtHost::ProcessMessages() {
  impl_->Sync();
  QCoreApplication::processEvents();
}

void QtHost::WaitMessages() {
  impl_->Sync();
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::vector<std::string> QtHost::FontNames() {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) names.push_back(FromQString(family));
  return names;
}

// A control with a widget maps through it, so the window's frame and menu bar and the scroll
// positions count; one without (not shown yet) falls back to adding up the places.
forms::TPoint QtHost::ClientToScreen(const TControl& control, int x, int y) {
  if (QWidget* w = WidgetOf(control)) {
    const QPoint at = w->mapToGlobal(QPoint(x, y));
    return {at.x(), at.y()};
  }
  return Host::ClientToScreen(control, x, y);
}

int QtHost::ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : Host::ScreenWidth();
}

int QtHost::ScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : Host::ScreenHeight();
}

void QtHost::Run() { QApplication::exec(); }

void QtHost::Quit() { QCoreApplication::quit(); }

void QtHost::ComponentDestroying(TComponent& component) { impl_->ComponentDestroying(component); }

}  // namespace qthost
