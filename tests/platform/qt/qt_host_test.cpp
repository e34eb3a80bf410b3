// The Qt host on the offscreen platform: real widgets for the components, the event loop, modal
// forms, timers, input delivery and the dialogs.
#include "platform/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QScrollArea>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFontDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "../../support/client_panel.h"
#include "../../support/event_loop.h"
#include "platform/core/paths.h"
#include "platform/gl/glview.h"
#include "platform/qt/text.h"
#include "platform/forms/forms.h"

namespace {

using namespace forms;

QString U(const char16_t* s) { return QString::fromUtf16(s); }

class QtHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }

  // A test that waits for an event loop which never ends fails instead of hanging: every loop
  // is told to end.
  void SetUp() override {
    safety_.setSingleShot(true);
    QObject::connect(&safety_, &QTimer::timeout, [this] {
      timedOut_ = true;
      QCoreApplication::exit();
    });
    safety_.start(5000);
  }
  void TearDown() override { EXPECT_FALSE(timedOut_) << "an event loop did not end"; }

  // Runs `script` from inside the event loop `ms` milliseconds from now.
  void Later(std::function<void()> script, int ms = 0) {
    auto* t = new QTimer(&host.App());
    t->setSingleShot(true);
    QObject::connect(t, &QTimer::timeout, t, [t, script] {
      script();
      t->deleteLater();
    });
    t->start(ms);
  }
  // Runs the program (Application->Run: the main form shows, then the host's event loop) until
  // something quits it; false when the safety timer had to end it.
  bool RunLoop() {
    Application->Run();
    return !timedOut_;
  }
  // Lets the event loop run for a while.
  static void Pump(int ms) { test_support::Turn(ms); }

  template <class W>
  static W* FindByText(QWidget* root, const QString& text) {
    for (W* w : root->findChildren<W*>())
      if (w->text() == text) return w;
    return nullptr;
  }
  // The action of a menu bar (or menu) whose text starts with `prefix`.
  static QAction* FindAction(QWidget* menu, const QString& prefix) {
    for (QAction* a : menu->actions())
      if (a->text().startsWith(prefix)) return a;
    return nullptr;
  }

  // An item of the form's main menu (made on first use) under `parent`, or at its top level.
  static TMenuItem* AddMenuItem(TForm& form, TMenuItem* parent, const char* caption, const char* shortCut = "") {
    if (!form.Menu) form.Menu = new TMainMenu(&form);
    auto* item = new TMenuItem(form.Menu);
    item->Caption = caption;
    item->ShortCut = shortCut;
    (parent ? parent : form.Menu->Items)->Add(item);
    return item;
  }

  // A grid filling a form of the given client size.
  static TStringGrid* AddGrid(TForm& form, int width, int height, int cols, int rows) {
    form.ClientWidth = width;
    form.ClientHeight = height;
    auto* grid = new TStringGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, width, height);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
  }

  static void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
  }
  static void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, mods);
    QCoreApplication::sendEvent(w, &e);
  }

  // Declared in this order: Qt keeps a reference to argc.
  int argc = 1;
  char arg0[9] = "qt_tests";
  char* argv[2] = {arg0, nullptr};
  qthost::QtHost host{argc, argv};
  QTimer safety_;
  bool timedOut_ = false;
};

// The main window with a menu and a button: real widgets with the GBK captions converted, the
// handlers run from the widgets, and closing the main window ends the loop.
TEST_F(QtHostTest, MainFormShowsWidgetsRunsHandlersAndEndsTheLoopWhenClosed) {
  TForm form(nullptr);
  form.Caption = "立体几何";
  form.ClientWidth = 320;
  form.ClientHeight = 200;
  auto* file = AddMenuItem(form, nullptr, "文件(&F)");
  auto* open = AddMenuItem(form, file, "打开(&O)", "Ctrl+O");
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->Caption = "确定";
  button->SetBounds(10, 20, 75, 25);
  int clicks = 0, opens = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  open->OnClick = [&](TObject*) { ++opens; };
  Application->MainForm = &form;
  EXPECT_EQ(&GetHost(), &host);

  QWidget* window = nullptr;
  Later([&] {
    window = host.WindowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), U(u"立体几何"));
    QPushButton* b = FindByText<QPushButton>(window, U(u"确定"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->geometry(), QRect(10, 20, 75, 25));
    EXPECT_EQ(b->parentWidget()->size(), QSize(320, 200));  // the client area
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* top = FindAction(bar, U(u"文件(&F)"));
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->menu(), nullptr);
    QAction* action = FindAction(top->menu(), U(u"打开(&O)"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), U(u"打开(&O)\tCtrl+O"));
    b->click();
    action->trigger();
    window->close();
  });
  EXPECT_TRUE(RunLoop());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(opens, 1);
  EXPECT_FALSE(form.Visible);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(QtHostTest, MainWindowCloseRefusedByTheFormKeepsTheLoopRunning) {
  TForm form(nullptr);
  form.ClientWidth = 100;
  form.ClientHeight = 80;
  bool allow = false;
  int queries = 0;
  form.OnCloseQuery = [&](TObject*, bool& canClose) {
    ++queries;
    canClose = allow;
  };
  Application->MainForm = &form;
  Later([&] {
    QWidget* window = host.WindowOf(form);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(form.Visible);
    allow = true;
    window->close();
  });
  EXPECT_TRUE(RunLoop());
  EXPECT_EQ(queries, 2);
  EXPECT_FALSE(form.Visible);
}

TEST_F(QtHostTest, TimerTicksOnTheEventLoopUntilItsHandlerDisablesIt) {
  TTimer timer(nullptr);
  timer.SetInterval(10);
  int ticks = 0;
  timer.OnTimer = [&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    if (++ticks == 3) {
      timer.SetEnabled(false);
      host.Quit();
    }
  };
  EXPECT_TRUE(RunLoop());
  EXPECT_EQ(ticks, 3);
  Pump(50);
  EXPECT_EQ(ticks, 3);  // stopped

  timer.SetEnabled(true);  // and it runs again when enabled
  Pump(100);
  EXPECT_GT(ticks, 3);
}

TEST_F(QtHostTest, TimerDeletedInItsOwnTickStopsCleanly) {
  auto* timer = new TTimer(nullptr);
  timer->SetInterval(5);
  int ticks = 0;
  timer->OnTimer = [&](TObject*) {
    ++ticks;
    // Deleting the timer deletes this handler too: nothing of it is used afterwards.
    delete std::exchange(timer, nullptr);
  };
  Pump(100);
  EXPECT_EQ(ticks, 1);
}

// Mouse input on an image: presses with the shift state and coordinates, the click between press
// and release, the double click, moves without a button.
TEST_F(QtHostTest, ImageDeliversMouseInputWithShiftStateAndCoordinates) {
  TForm form(nullptr);
  form.ClientWidth = 300;
  form.ClientHeight = 200;
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(20, 30, 200, 100);
  std::vector<std::string> log;
  auto where = [](TShiftState s, int x, int y) {
    return " " + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y);
  };
  image->OnMouseDown = [&](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
    EXPECT_EQ(sender, image);
    log.push_back("down" + std::to_string(b) + where(s, x, y));
  };
  image->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    log.push_back("up" + std::to_string(b) + where(s, x, y));
  };
  image->OnMouseMove = [&](TObject*, TShiftState s, int x, int y) { log.push_back("move" + where(s, x, y)); };
  image->OnClick = [&](TObject*) { log.push_back("click"); };
  image->OnDblClick = [&](TObject*) { log.push_back("dbl"); };
  form.Show();
  QWidget* w = host.WidgetOf(*image);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->geometry(), QRect(20, 30, 200, 100));
  EXPECT_TRUE(w->hasMouseTracking());

  SendMouse(w, QEvent::MouseButtonPress, {15, 25}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(log, std::vector<std::string>{"down0 9 15,25"});  // ssShift | ssLeft
  SendMouse(w, QEvent::MouseButtonRelease, {16, 26}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
  SendMouse(w, QEvent::MouseButtonDblClick, {16, 26}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, {16, 26}, Qt::LeftButton, Qt::NoButton);
  SendMouse(w, QEvent::MouseMove, {40, 50}, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
  SendMouse(w, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
  SendMouse(w, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton);
  // A left press released outside the control is no click.
  SendMouse(w, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, {500, 5}, Qt::LeftButton, Qt::NoButton);
  std::vector<std::string> want = {
      "down0 9 15,25", "click", "up0 1 16,26",            // press, click, release
      "dbl", "down0 72 16,26", "up0 0 16,26",             // the double click: ssDouble | ssLeft, no click
      "move 4 40,50",                                     // ssCtrl
      "down1 16 5,5", "up1 0 5,5",                        // the right button: ssRight
      "down0 8 5,5", "up0 0 500,5"};
  EXPECT_EQ(log, want);
}

// A control's pixel maps to the screen through its widget, so the window's own place and a
// scrolled parent count; a control without a widget falls back to adding up the places.
TEST_F(QtHostTest, ClientToScreenFollowsTheWidgets) {
  TForm form(nullptr);
  form.ClientWidth = 300;
  form.ClientHeight = 200;
  auto* box = new TScrollBox(&form);
  box->SetParent(&form);
  box->SetBounds(10, 20, 100, 100);
  auto* image = new TImage(&form);
  image->SetParent(box);
  image->SetBounds(0, 0, 400, 400);
  form.Show();
  QWidget* w = host.WidgetOf(*image);
  ASSERT_NE(w, nullptr);
  static_cast<QScrollArea*>(host.WidgetOf(*box))->horizontalScrollBar()->setValue(30);
  const QPoint expected = w->mapToGlobal(QPoint(5, 6));
  const TPoint at = host.ClientToScreen(*image, 5, 6);
  EXPECT_EQ(at.x, expected.x());
  EXPECT_EQ(at.y, expected.y());

  TPanel unshown(nullptr);
  unshown.SetBounds(7, 8, 10, 10);
  const TPoint fallback = host.ClientToScreen(unshown, 1, 2);
  EXPECT_EQ(fallback.x, 8);
  EXPECT_EQ(fallback.y, 10);
}

TEST_F(QtHostTest, ImagePaintsItsPictureOneToOneAndRepaintsWhenItChanges) {
  TForm form(nullptr);
  form.ClientWidth = 100;
  form.ClientHeight = 100;
  form.Color = draw::clWhite;
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(0, 0, 60, 40);
  image->Picture.SetSize(30, 20);  // smaller than the control: the rest shows the form
  auto paint = [&](draw::TColor c) {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) image->Picture.ScanLine(y)[x] = draw::ColorToPixel(c);
    image->Picture.Touch();
  };
  paint(draw::clRed);
  form.Show();
  QWidget* w = host.WidgetOf(*image);
  QImage shot = w->grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(29, 19), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(30, 19), QColor(255, 255, 255));
  paint(draw::clBlue);
  host.ProcessMessages();
  EXPECT_EQ(w->grab().toImage().pixelColor(10, 10), QColor(0, 0, 255));
}

// What a handler changes in the components shows in the widgets after the dispatch; what the user
// does in a widget goes into its component and fires its event.
TEST_F(QtHostTest, HandlerChangesShowAfterTheDispatch) {
  TForm form(nullptr);
  form.ClientWidth = 300;
  form.ClientHeight = 200;
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->Caption = "开始";
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  auto* check = new TCheckBox(&form);
  check->SetParent(&form);
  auto* status = new TStatusBar(&form);
  status->SetParent(&form);
  status->SimplePanel = true;
  auto* hidden = new TButton(&form);
  hidden->SetParent(&form);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  memo->Lines.Add("第一行");
  button->OnClick = [&](TObject*) {
    button->Caption = "停止";
    edit->Enabled = false;
    edit->SetText("长度");
    edit->SelStart = 2;  // bytes: the second character
    edit->SelLength = 2;
    memo->Lines.Add("第二行");
    label->Caption = "第3行";
    check->SetChecked(true);
    status->SimpleText = "完成";
    hidden->Visible = false;
    form.Caption = "新标题";
  };
  form.Show();
  auto* b = static_cast<QPushButton*>(host.WidgetOf(*button));
  EXPECT_EQ(b->text(), U(u"开始"));
  EXPECT_TRUE(host.WidgetOf(*hidden)->isVisible());
  b->click();
  EXPECT_EQ(b->text(), U(u"停止"));
  auto* e = static_cast<QLineEdit*>(host.WidgetOf(*edit));
  EXPECT_FALSE(e->isEnabled());
  EXPECT_EQ(e->text(), U(u"长度"));
  EXPECT_EQ(e->selectedText(), U(u"度"));
  EXPECT_EQ(static_cast<QPlainTextEdit*>(host.WidgetOf(*memo))->toPlainText(), U(u"第一行\n第二行"));
  EXPECT_EQ(static_cast<QLabel*>(host.WidgetOf(*label))->text(), U(u"第3行"));
  EXPECT_TRUE(static_cast<QCheckBox*>(host.WidgetOf(*check))->isChecked());
  EXPECT_NE(FindByText<QLabel>(host.WidgetOf(*status), U(u"完成")), nullptr);
  EXPECT_FALSE(host.WidgetOf(*hidden)->isVisible());
  EXPECT_EQ(host.WindowOf(form)->windowTitle(), U(u"新标题"));
}

TEST_F(QtHostTest, UserInputInWidgetsGoesIntoTheComponents) {
  TForm form(nullptr);
  form.ClientWidth = 300;
  form.ClientHeight = 300;
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  std::vector<std::string> changes;
  edit->OnChange = [&](TObject*) { changes.push_back(edit->Text()); };
  auto* combo = new TComboBox(&form);
  combo->SetParent(&form);
  combo->Items.Add("斜二测");
  combo->Items.Add("正等测");
  int chosen = -1;
  combo->OnChange = [&](TObject*) { chosen = combo->ItemIndex(); };
  auto* check = new TCheckBox(&form);
  check->SetParent(&form);
  int checkClicks = 0;
  check->OnClick = [&](TObject*) { ++checkClicks; };
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  form.Show();

  auto* e = static_cast<QLineEdit*>(host.WidgetOf(*edit));
  SendKey(e, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QInputMethodEvent ime;
  ime.setCommitString(U(u"立体"));
  QCoreApplication::sendEvent(e, &ime);
  EXPECT_EQ(edit->Text(), "a立体");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "a立体"}));
  EXPECT_EQ(edit->SelStart, 5);  // the caret stays after the typed text, counted in GBK bytes
  EXPECT_EQ(e->cursorPosition(), 3);

  auto* c = static_cast<QComboBox*>(host.WidgetOf(*combo));
  ASSERT_EQ(c->count(), 2);
  EXPECT_EQ(c->itemText(1), U(u"正等测"));
  emit c->activated(1);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(combo->Text(), "正等测");

  static_cast<QCheckBox*>(host.WidgetOf(*check))->click();
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(checkClicks, 1);

  // The memo's lines, and its caret line as the caret-line readout reads it.
  auto* m = static_cast<QPlainTextEdit*>(host.WidgetOf(*memo));
  m->setFocus();
  m->insertPlainText(U(u"第一行\n第二行"));
  EXPECT_EQ(memo->Lines.Count(), 2);
  EXPECT_EQ(memo->Lines[1], "第二行");
  EXPECT_EQ(memo->CaretLine(), 1);
  EXPECT_EQ(memo->SelStart, static_cast<int>(memo->Text().size()));
}

TEST_F(QtHostTest, ListsBarsAndRadioGroupsTakeTheUsersChoice) {
  TForm form(nullptr);
  form.ClientWidth = 300;
  form.ClientHeight = 300;
  auto* list = new TListBox(&form);
  list->SetParent(&form);
  list->SetBounds(0, 0, 150, 100);
  list->Items.Add("点A");
  list->Items.Add("点B");
  std::vector<int> listClicks;
  list->OnClick = [&](TObject*) { listClicks.push_back(list->ItemIndex()); };
  auto* bar = new TScrollBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(0, 110, 150, 16);
  bar->SetParams(5, 0, 10);
  std::vector<std::string> scrolls;
  bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
    scrolls.push_back(std::to_string(code) + ":" + std::to_string(pos));
    if (code == scPageDown) pos = 9;  // the handler may move the position
  };
  auto* group = new TRadioGroup(&form);
  group->SetParent(&form);
  group->SetBounds(0, 130, 150, 100);
  group->Caption = "投影";
  group->Items.Add("斜二测");
  group->Items.Add("正等测");
  int groupClicks = 0;
  group->OnClick = [&](TObject*) { ++groupClicks; };
  form.Show();

  auto* l = static_cast<QListWidget*>(host.WidgetOf(*list));
  ASSERT_EQ(l->count(), 2);
  SendMouse(l->viewport(), QEvent::MouseButtonPress, l->visualItemRect(l->item(1)).center(), Qt::LeftButton, Qt::LeftButton);
  SendMouse(l->viewport(), QEvent::MouseButtonRelease, l->visualItemRect(l->item(1)).center(), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(listClicks, std::vector<int>{1});
  list->SetItemIndex(0);  // by code
  host.Sync();
  EXPECT_EQ(l->currentRow(), 0);

  auto* b = static_cast<QScrollBar*>(host.WidgetOf(*bar));
  EXPECT_EQ(b->value(), 5);
  b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->Position(), 6);
  b->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar->Position(), 9);
  EXPECT_EQ(b->value(), 9);
  EXPECT_EQ(scrolls, (std::vector<std::string>{std::to_string(scLineDown) + ":6", std::to_string(scPageDown) + ":7"}));

  QWidget* g = host.WidgetOf(*group);
  QRadioButton* second = FindByText<QRadioButton>(g, U(u"正等测"));
  ASSERT_NE(second, nullptr);
  second->click();
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(groupClicks, 1);
  group->SetItemIndex(0);
  host.Sync();
  EXPECT_TRUE(FindByText<QRadioButton>(g, U(u"斜二测"))->isChecked());
  EXPECT_FALSE(second->isChecked());
}

TEST_F(QtHostTest, StringGridShowsCellsAndTakesSelectionAndEdits) {
  TForm form(nullptr);
  TStringGrid* grid = AddGrid(form, 400, 300, 3, 3);
  grid->FixedCols = 0;
  grid->Options |= goEditing;
  grid->Cells[0][0] = "名称";
  grid->Cells[1][0] = "类型";
  grid->Cells[0][1] = "A";
  grid->Cells[1][2] = "线段";
  bool allow = true;
  grid->OnSelectCell = [&](TObject*, int, int, bool& canSelect) { canSelect = allow; };
  std::string edited;
  grid->OnSetEditText = [&](TObject*, int c, int r, const std::string& v) {
    edited = std::to_string(c) + "," + std::to_string(r) + "=" + v;
  };
  form.Show();
  auto* t = static_cast<QTableWidget*>(host.WidgetOf(*grid));
  ASSERT_EQ(t->columnCount(), 3);
  ASSERT_EQ(t->rowCount(), 2);  // the fixed row is the header
  EXPECT_EQ(t->horizontalHeaderItem(0)->text(), U(u"名称"));
  EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("A"));
  EXPECT_EQ(t->item(1, 1)->text(), U(u"线段"));
  EXPECT_EQ(t->columnWidth(1), grid->DefaultColWidth);

  t->setCurrentCell(1, 2);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 2);
  allow = false;
  t->setCurrentCell(0, 0);  // refused: the widget goes back to the component's cell
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(t->currentRow(), 1);
  EXPECT_EQ(t->currentColumn(), 2);

  t->item(0, 1)->setText(U(u"点"));  // as the cell editor commits it
  EXPECT_EQ(grid->Cells[1][1], "点");
  EXPECT_EQ(edited, "1,1=点");

  grid->Cells[2][1] = "新";
  host.Sync();
  EXPECT_EQ(t->item(0, 2)->text(), U(u"新"));
}

// The fixed corner cell shows its text, as plain text, where the two headers meet.
TEST_F(QtHostTest, StringGridShowsItsCornerHeading) {
  TForm form(nullptr);
  TStringGrid* grid = AddGrid(form, 300, 200, 3, 4);
  grid->Cells[0][0] = "编号";
  grid->Cells[1][0] = "X坐标";
  grid->Cells[0][1] = "1";
  form.Show();
  auto* t = static_cast<QTableWidget*>(host.WidgetOf(*grid));
  auto* corner = t->findChild<QLabel*>(QStringLiteral("gridCorner"));
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->text(), U(u"编号"));
  EXPECT_EQ(corner->textFormat(), Qt::PlainText);
  EXPECT_TRUE(corner->isVisible());
  // It fills the place left of the column headings and above the row headings.
  const QRect at(corner->mapTo(t, QPoint(0, 0)), corner->size());
  const QRect heading(t->horizontalHeader()->mapTo(t, QPoint(0, 0)), t->horizontalHeader()->size());
  EXPECT_EQ(at.right() + 1, heading.left());
  EXPECT_EQ(at.height(), heading.height());
  EXPECT_EQ(at.width(), t->verticalHeader()->width());
  // Drawn: the corner holds dark text pixels.
  const QImage shot = t->grab(at).toImage();
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 100;
  EXPECT_GT(dark, 10);

  grid->Cells[0][0] = "&号";
  host.Sync();
  EXPECT_EQ(corner->text(), U(u"&号"));
}

// Keys: the form's menu shortcuts, Enter to the default button, Esc to the cancel button, then the
// focused control's KeyDown and KeyPress, which may stop or change the key.
TEST_F(QtHostTest, KeysReachShortcutsDialogButtonsAndTheFocusedControl) {
  TForm form(nullptr);
  form.ClientWidth = 300;
  form.ClientHeight = 200;
  auto* edit1 = AddMenuItem(form, nullptr, "编辑");
  auto* undo = AddMenuItem(form, edit1, "撤消", "Ctrl+Z");
  std::vector<std::string> log;
  edit1->OnClick = [&](TObject*) { log.push_back("menu opens"); };
  undo->OnClick = [&](TObject*) { log.push_back("undo"); };
  auto* ok = new TButton(&form);
  ok->SetParent(&form);
  ok->Default = true;
  ok->OnClick = [&](TObject*) { log.push_back("ok"); };
  auto* cancel = new TButton(&form);
  cancel->SetParent(&form);
  cancel->Cancel = true;
  cancel->OnClick = [&](TObject*) { log.push_back("cancel"); };
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { log.push_back("down " + std::to_string(key)); };
  edit->OnKeyPress = [&](TObject*, char& key) {
    log.push_back(std::string("press ") + key);
    if (key == 'b') key = 'B';
    if (key == 'c') key = 0;
  };
  form.KeyPreview = true;
  form.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    if (key == 'Q') key = 0;  // the form sees keys first and may swallow them
  };
  form.Show();
  auto* e = static_cast<QLineEdit*>(host.WidgetOf(*edit));

  SendKey(e, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
  SendKey(e, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  SendKey(e, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  SendKey(e, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  SendKey(e, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  SendKey(e, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
  SendKey(e, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
  std::vector<std::string> want = {"menu opens", "undo", "ok", "cancel", "down 65", "press a",
                                   "down 66", "press b", "down 67", "press c"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(edit->Text(), "aB");

  // The shortcut runs only when the opening handler leaves its item enabled.
  log.clear();
  edit1->OnClick = [&](TObject*) { undo->Enabled = false; };
  SendKey(e, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
  EXPECT_TRUE(log.empty());
}

TEST_F(QtHostTest, MenuOpeningRunsTheItemHandlerAndRereadsItsItems) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 100;
  auto* file = AddMenuItem(form, nullptr, "文件(&F)");
  auto* save = AddMenuItem(form, file, "保存(&S)");
  AddMenuItem(form, file, "-");
  int recent = 0;
  // Rebuilds the list of recent files each time the menu opens.
  file->OnClick = [&](TObject*) {
    save->Enabled = false;
    save->Checked = true;
    while (file->Count() > 2) delete file->Items(2);
    for (int i = 0; i <= recent; ++i) AddMenuItem(form, file, ("最近" + std::to_string(i)).c_str());
    ++recent;
  };
  form.Show();
  QWidget* window = host.WindowOf(form);
  QMenu* fileMenu = FindAction(window->findChild<QMenuBar*>(), U(u"文件(&F)"))->menu();
  ASSERT_NE(fileMenu, nullptr);
  emit fileMenu->aboutToShow();
  emit fileMenu->aboutToShow();
  QList<QAction*> actions = fileMenu->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_FALSE(actions[0]->isEnabled());
  EXPECT_TRUE(actions[0]->isChecked());
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->text(), U(u"最近0"));
  EXPECT_EQ(actions[3]->text(), U(u"最近1"));
}

// A "-" item is a plain separator: no text (the style would draw it beside the line), also after
// later syncs and when an item turns from a separator into a command and back.
TEST_F(QtHostTest, LineItemsArePlainSeparators) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 100;
  auto* file = AddMenuItem(form, nullptr, "文件(&F)");
  TMenuItem* items[3] = {AddMenuItem(form, file, "保存(&S)"),
                         AddMenuItem(form, file, "-", "Ctrl+L"),  // the shortcut gives it no text either
                         AddMenuItem(form, file, "退出(&X)")};
  form.Show();
  QMenu* fileMenu = FindAction(host.WindowOf(form)->findChild<QMenuBar*>(), U(u"文件(&F)"))->menu();
  ASSERT_NE(fileMenu, nullptr);
  auto separator = [&] { return fileMenu->actions().value(1); };
  ASSERT_NE(separator(), nullptr);
  EXPECT_TRUE(separator()->isSeparator());
  EXPECT_EQ(separator()->text(), QString());

  items[0]->Caption = "另存为(&A)";  // a caption sync of the menu
  host.Sync();
  EXPECT_TRUE(separator()->isSeparator());
  EXPECT_EQ(separator()->text(), QString());

  // What the user sees: nothing dark at the left end of the separator's row.
  fileMenu->popup(QPoint(0, 0));
  QRect row = fileMenu->actionGeometry(separator());
  QImage shot = fileMenu->grab().toImage();
  fileMenu->hide();
  int dark = 0;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x < row.left() + 30; ++x) dark += qGray(shot.pixel(x, y)) < 100;
  EXPECT_EQ(dark, 0);

  items[1]->Caption = "打印(&P)";
  host.Sync();
  EXPECT_FALSE(separator()->isSeparator());
  EXPECT_EQ(separator()->text(), U(u"打印(&P)\tCtrl+L"));
  items[1]->Caption = "-";
  host.Sync();
  EXPECT_TRUE(separator()->isSeparator());
  EXPECT_EQ(separator()->text(), QString());
}

// A plain caption (a recent file's path) shows its "&" as itself; ordinary captions keep their
// mnemonic.
TEST_F(QtHostTest, PlainMenuCaptionsShowTheirAmpersands) {
  TForm form(nullptr);
  auto* file = AddMenuItem(form, nullptr, "文件(&F)");
  auto* open = AddMenuItem(form, file, "打开(&O)");
  auto* recent = AddMenuItem(form, file, "/课件/A&B.qv3");
  recent->ShowAccelChar = false;
  form.Show();
  QMenu* fileMenu = FindAction(host.WindowOf(form)->findChild<QMenuBar*>(), U(u"文件(&F)"))->menu();
  ASSERT_NE(fileMenu, nullptr);
  QAction* openAction = fileMenu->actions().value(0);
  QAction* recentAction = fileMenu->actions().value(1);
  ASSERT_NE(recentAction, nullptr);
  EXPECT_EQ(openAction->text(), U(u"打开(&O)"));
  EXPECT_EQ(recentAction->text(), U(u"/课件/A&&B.qv3"));
  EXPECT_EQ(recentAction->iconText(), U(u"/课件/A&B.qv3"));  // what Qt shows, "&" and all

  recent->Caption = "/x&&y.qv3";
  host.Sync();
  EXPECT_EQ(recentAction->text(), QStringLiteral("/x&&&&y.qv3"));
  open->ShowAccelChar = false;  // the flag alone changes what shows
  host.Sync();
  EXPECT_EQ(openAction->text(), U(u"打开(&&O)"));
}

TEST_F(QtHostTest, ModalFormEndsWithTheModalResultOfItsButton) {
  TForm dialog(nullptr);
  dialog.Caption = "输入";
  dialog.ClientWidth = 200;
  dialog.ClientHeight = 100;
  auto* ok = new TButton(&dialog);
  ok->SetParent(&dialog);
  ok->Caption = "确定";
  ok->ModalResult = mrOk;
  bool wasModal = false;
  Later([&] {
    QWidget* window = host.WindowOf(dialog);
    ASSERT_NE(window, nullptr);
    wasModal = window->isModal() && window->isVisible();
    FindByText<QPushButton>(window, U(u"确定"))->click();
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_TRUE(wasModal);
  EXPECT_FALSE(host.WindowOf(dialog)->isVisible());
  EXPECT_FALSE(dialog.Visible);
}

// A window shown while a modal one runs belongs to the modal window, so it is not blocked by it;
// shown again later, it is a window of its own.
TEST_F(QtHostTest, WindowShownBesideAModalFormBelongsToIt) {
  TForm dialog(nullptr);
  dialog.ClientWidth = 200;
  dialog.ClientHeight = 100;
  TForm palette(nullptr);
  palette.BorderStyle = bsNone;
  palette.ClientWidth = 50;
  palette.ClientHeight = 40;
  QWidget* owner = nullptr;
  bool isWindow = false, frameless = false, shown = false;
  Later([&] {
    palette.Show();
    QWidget* w = host.WindowOf(palette);
    owner = w->parentWidget();
    isWindow = w->isWindow();
    frameless = (w->windowFlags() & Qt::FramelessWindowHint) != 0;
    shown = w->isVisible();
    Later([&] { host.WindowOf(dialog)->close(); });
  });
  dialog.ShowModal();
  EXPECT_EQ(owner, host.WindowOf(dialog));
  EXPECT_TRUE(isWindow);
  EXPECT_TRUE(frameless);
  EXPECT_TRUE(shown);
  palette.Hide();
  palette.Show();
  EXPECT_EQ(host.WindowOf(palette)->parentWidget(), nullptr);
  EXPECT_TRUE(host.WindowOf(palette)->isVisible());
}

TEST_F(QtHostTest, ModalFormClosedByItsWindowRespectsARefusal) {
  TForm dialog(nullptr);
  dialog.ClientWidth = 200;
  dialog.ClientHeight = 100;
  bool allow = false;
  dialog.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  bool stillShown = false;
  Later([&] {
    QWidget* window = host.WindowOf(dialog);
    window->close();
    Later([&, window] {
      stillShown = window->isVisible();  // the loop goes on after the refusal
      allow = true;
      window->close();
    });
  });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_TRUE(stillShown);
}

TEST_F(QtHostTest, HandlerExceptionIsShownAndTheProgramGoesOn) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 100;
  auto* button = new TButton(&form);
  button->SetParent(&form);
  int calls = 0;
  button->OnClick = [&](TObject*) {
    if (++calls == 1) throw std::runtime_error("数据有误");
    button->Caption = "好";
  };
  form.Show();
  auto* b = static_cast<QPushButton*>(host.WidgetOf(*button));
  QString shown;
  Later([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text();
    box->buttons().first()->click();
  }, 10);
  b->click();  // the error box runs inside the click
  EXPECT_EQ(shown, U(u"数据有误"));
  b->click();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(b->text(), U(u"好"));
}

TEST_F(QtHostTest, MessageBoxButtonsFollowTheFlags) {
  struct Case {
    unsigned flags;
    std::vector<const char16_t*> buttons;
    int press;  // index of the button to click, -1 for Esc
    int answer;
  } cases[] = {
      {MB_OK, {u"确定"}, 0, IDOK},
      {MB_OK, {u"确定"}, -1, IDOK},
      {MB_OKCANCEL | MB_ICONQUESTION, {u"确定", u"取消"}, -1, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {u"是(&Y)", u"否(&N)", u"取消"}, 1, IDNO},
      {MB_YESNO, {u"是(&Y)", u"否(&N)"}, 0, IDYES},
      {MB_ABORTRETRYIGNORE, {u"中止(&A)", u"重试(&R)", u"忽略(&I)"}, 2, IDIGNORE},
  };
  for (const Case& c : cases) {
    QStringList texts;
    QString defaultText, text, title;
    Later([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      title = box->windowTitle();
      for (QAbstractButton* b : box->buttons()) texts << b->text();
      if (box->defaultButton()) defaultText = box->defaultButton()->text();
      if (c.press < 0)
        SendKey(box, Qt::Key_Escape, Qt::NoModifier, QString());
      else
        box->buttons()[c.press]->click();
    });
    int answer = host.MessageBox("文件已改变", "立体几何", c.flags);
    EXPECT_EQ(answer, c.answer) << c.flags;
    EXPECT_EQ(text, U(u"文件已改变"));
    EXPECT_EQ(title, U(u"立体几何"));
    QStringList want;
    for (const char16_t* b : c.buttons) want << U(b);
    EXPECT_EQ(texts, want) << c.flags;
    int answers[3];
    MessageBoxButtons(c.flags, answers);
    int def = DefaultMessageBoxAnswer(c.flags);
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      if (answers[i] == def) {
        EXPECT_EQ(defaultText, U(c.buttons[i])) << c.flags;
      }
    }
  }
}

// A message box is wide enough for its caption, with room for the frame's buttons; one that is
// wider for its text stays as wide.
TEST_F(QtHostTest, MessageBoxIsAtLeastAsWideAsItsCaption) {
  const QString caption = U(u"Korvane-立体版 立体几何课件制作");
  const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
  const int least = qthost::MessageBoxMinimumWidth(caption);
  EXPECT_GE(least, titleMetrics.horizontalAdvance(caption) + 4 * titleMetrics.height());
  for (const char* text : {"标签不能为空", "输入数值过大可能会导致计算错误。输入数值过大可能会导致计算错误。输入数值过大"}) {
    int width = 0, textWidth = 0;
    Later([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QEvent relayout(QEvent::LayoutRequest);  // Qt sizes the box anew on every layout change
      QCoreApplication::sendEvent(box, &relayout);
      width = box->width();
      textWidth = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->sizeHint().width();
      box->buttons().value(0)->click();
    });
    host.MessageBox(text, qthost::FromQString(caption), MB_OK);
    EXPECT_GE(width, least) << text;
    EXPECT_GE(width, std::min(textWidth, 400)) << text;
  }
}

// The input box shows the caption, prompt and proposed text converted from GBK; OK gives the typed
// text back as GBK, Cancel leaves the value alone.
TEST_F(QtHostTest, InputBoxConvertsItsTextsAndTellsOkFromCancel) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    QString title, label, proposed;
    Later([&] {
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      label = box->labelText();
      proposed = box->textValue();
      box->setTextValue(U(u"点集"));
      if (ok)
        box->accept();
      else
        box->reject();
    });
    std::string value = "建议";
    EXPECT_EQ(host.InputQuery("Korvane-立体版", "请输入保存的名字", value), ok);
    EXPECT_EQ(value, ok ? "点集" : "建议");
    EXPECT_EQ(title, U(u"Korvane-立体版"));
    EXPECT_EQ(label, U(u"请输入保存的名字"));
    EXPECT_EQ(proposed, U(u"建议"));
  }
}

// A right click on an image in a panel that carries a popup menu: the mouse handlers run first,
// then the menu opens over the panel; choosing an item clicks it.
TEST_F(QtHostTest, PopupMenuOpensAfterTheRightButtonAndClicksTheChosenItem) {
  TForm form(nullptr);
  auto* panel = test_support::ClientPanel(form, 200, 200);
  auto* popup = new TPopupMenu(&form);
  panel->PopupMenu = popup;
  auto* zoom = new TMenuItem(popup);
  zoom->Caption = "放大";
  popup->Items->Add(zoom);
  auto* image = new TImage(&form);
  image->SetParent(panel);
  image->SetBounds(0, 0, 100, 100);
  std::vector<std::string> log;
  image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); };
  image->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
  popup->OnPopup = [&](TObject*) { log.push_back("popup"); };
  zoom->OnClick = [&](TObject*) { log.push_back("zoom"); };
  form.Show();
  QWidget* w = host.WidgetOf(*image);
  Later([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), U(u"放大"));
    menu->actions()[0]->trigger();
    menu->close();
  }, 10);
  SendMouse(w, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
  SendMouse(w, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "popup", "zoom"}));
  EXPECT_EQ(popup->PopupComponent, panel);
}

TEST_F(QtHostTest, WheelGoesToTheFormWithDeltaAndScreenPoint) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 200;
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(0, 0, 100, 100);
  int delta = 0, ups = 0;
  TShiftState shift = 0;
  TPoint at;
  form.OnMouseWheel = [&](TObject*, TShiftState s, int d, TPoint p, bool&) {
    shift = s;
    delta = d;
    at = p;
  };
  form.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
    ++ups;
    handled = true;
  };
  form.Show();
  QWidget* w = host.WidgetOf(*image);
  QPoint global = w->mapToGlobal(QPoint(7, 8));
  QWheelEvent e(QPointF(7, 8), QPointF(global), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
  EXPECT_EQ(delta, 120);
  EXPECT_EQ(shift, ssCtrl);
  EXPECT_EQ(at, (TPoint{global.x(), global.y()}));
  EXPECT_EQ(ups, 1);
}

TEST_F(QtHostTest, UserResizeRealignsTheControls) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 150;
  auto* top = new TPanel(&form);
  top->SetParent(&form);
  top->Align = alTop;
  top->Height = 30;
  auto* client = new TPanel(&form);
  client->SetParent(&form);
  client->Align = alClient;
  int resizes = 0;
  form.OnResize = [&](TObject*) { ++resizes; };
  form.Show();
  EXPECT_EQ(host.WidgetOf(*client)->geometry(), QRect(0, 30, 200, 120));
  host.WindowOf(form)->resize(400, 300);
  EXPECT_EQ(form.ClientWidth, 400);
  EXPECT_EQ(form.ClientHeight, 300);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(host.WidgetOf(*top)->geometry(), QRect(0, 0, 400, 30));
  EXPECT_EQ(host.WidgetOf(*client)->geometry(), QRect(0, 30, 400, 270));
  // A size set by code sizes the window.
  form.ClientWidth = 250;
  host.Sync();
  EXPECT_EQ(host.WindowOf(form)->width(), 250);
}

// A form's frame, border and scrolling show in its window: the children's area lies inside the
// frame and the border, which shows the form's colour; AutoScroll scrolls a content larger than
// the room; a panel shows its form's colour as that changes.
TEST_F(QtHostTest, FormFrameBorderAndScrollingShowInTheWindow) {
  TForm form(nullptr);
  form.Color = draw::RGB(0, 255, 0);
  auto* panel = test_support::ClientPanel(form, 200, 150);
  panel->Flat = true;
  auto* content = new TImage(&form);  // no picture: the panel shows through
  content->SetParent(panel);
  content->SetBounds(0, 0, 400, 300);
  form.Show();
  QWidget* window = host.WindowOf(form);
  QWidget* client = host.WidgetOf(form);
  QWidget* panelWidget = host.WidgetOf(*panel);
  auto* frame = window->findChild<QScrollArea*>();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(client->mapTo(window, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(panelWidget->size(), QSize(200, 150));
  EXPECT_EQ(window->grab().toImage().pixelColor(100, 75), QColor(0, 255, 0));

  struct Frame {
    TActiveFormBorderStyle style;
    int width;
  };
  for (const Frame& f : {Frame{afbSingle, 1}, Frame{afbSunken, 2}, Frame{afbRaised, 2}, Frame{afbNone, 0}}) {
    SCOPED_TRACE(f.style);
    form.AxBorderStyle = f.style;
    form.BorderWidth = 3;
    form.AlignControls();
    host.Sync();
    const int inset = f.width + 3;
    EXPECT_EQ(frame->frameWidth(), f.width);
    EXPECT_EQ(client->mapTo(window, QPoint(0, 0)), QPoint(inset, inset));
    EXPECT_EQ(panelWidget->size(), QSize(200 - 2 * inset, 150 - 2 * inset));
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.pixelColor(f.width + 1, 75), QColor(0, 255, 0));  // the border
    if (f.width > 0) {
      EXPECT_NE(shot.pixelColor(0, 75), QColor(0, 255, 0));  // the frame
    }
  }

  // The panel and the border follow the form's colour.
  form.Color = draw::RGB(0, 0, 255);
  host.Sync();
  EXPECT_EQ(window->grab().toImage().pixelColor(100, 75), QColor(0, 0, 255));
  EXPECT_EQ(window->grab().toImage().pixelColor(1, 75), QColor(0, 0, 255));

  form.AutoScroll = true;
  form.AlignControls();
  host.Sync();
  Pump(20);
  EXPECT_EQ(panelWidget->size(), QSize(400, 300));
  EXPECT_TRUE(frame->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(frame->verticalScrollBar()->isVisible());
  frame->verticalScrollBar()->setValue(50);
  EXPECT_EQ(client->mapTo(window, QPoint(0, 0)), QPoint(3, 3 - 50));

  form.AutoScroll = false;
  form.AlignControls();
  host.Sync();
  Pump(20);
  EXPECT_FALSE(frame->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(frame->verticalScrollBar()->isVisible());
  EXPECT_EQ(panelWidget->size(), QSize(194, 144));
}

// AutoSize: the window takes the size of the form's content, frame and border around it.
TEST_F(QtHostTest, AutoSizedFormWindowTakesItsContentsSize) {
  TForm form(nullptr);
  form.ClientWidth = 100;
  form.ClientHeight = 100;
  form.AxBorderStyle = afbSingle;
  form.BorderWidth = 2;
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetBounds(10, 20, 150, 40);
  form.Show();
  EXPECT_EQ(host.WindowOf(form)->size(), QSize(100, 100));
  form.AutoSize = true;
  host.Sync();
  EXPECT_EQ(host.WindowOf(form)->size(), QSize(160 + 6, 60 + 6));
}

// The form hears when its window has painted, after the paint pass and once for all the widgets
// that painted in it.
TEST_F(QtHostTest, PaintingTheWindowFiresOnPaintOnceAfterThePass) {
  TForm form(nullptr);
  auto* panel = test_support::ClientPanel(form, 120, 80);
  auto* button = new TButton(&form);
  button->SetParent(panel);
  button->SetBounds(10, 10, 60, 24);
  int paints = 0;
  form.OnPaint = [&](TObject* sender) {
    EXPECT_EQ(sender, &form);
    ++paints;
  };
  // Turns the loop until the form has heard of a paint (a busy machine may take a while), then a
  // little longer.
  auto settle = [&] {
    test_support::TurnUntil([&] { return paints > 0; }, 5000);
    Pump(50);
  };
  form.Show();
  settle();
  EXPECT_GE(paints, 1);
  paints = 0;
  host.WidgetOf(*panel)->repaint();  // the panel and the button on it
  EXPECT_EQ(paints, 0);
  settle();
  EXPECT_EQ(paints, 1);
  paints = 0;
  host.WidgetOf(*button)->update();  // the form's own area stays covered
  settle();
  EXPECT_EQ(paints, 1);
}

TEST_F(QtHostTest, ControlsMadeOrDeletedByHandlersComeAndGo) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 100;
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->Caption = "删除";
  TButton* added = nullptr;
  button->OnClick = [&](TObject*) {
    added = new TButton(&form);
    added->SetParent(&form);
    added->Caption = "新按钮";
    // The button deletes itself (and this handler) from its own click.
    delete std::exchange(button, nullptr);
  };
  form.Show();
  QWidget* window = host.WindowOf(form);
  QPointer<QPushButton> old = FindByText<QPushButton>(window, U(u"删除"));
  ASSERT_FALSE(old.isNull());
  old->click();
  EXPECT_EQ(button, nullptr);
  ASSERT_NE(added, nullptr);
  QWidget* w = host.WidgetOf(*added);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(static_cast<QPushButton*>(w)->text(), U(u"新按钮"));
  // The deleted button's widget hides at once and goes when the event loop next turns.
  ASSERT_FALSE(old.isNull());
  EXPECT_TRUE(old->isHidden());
  QEventLoop loop;
  QTimer::singleShot(10, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(old.isNull());
}

TEST_F(QtHostTest, FileDialogTakesTheClassicFilterAndGivesAGbkPath) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString native = dir.filePath(U(u"课件.qv3"));
  QFile file(native);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  TOpenDialog dialog(nullptr);
  dialog.Filter = "课件(*.qv3)|*.qv3|所有文件(*.*)|*.*";
  dialog.FilterIndex = 2;
  dialog.InitialDir = core::FromNativePath(dir.path().toStdString());
  dialog.Options |= ofFileMustExist;
  QStringList filters;
  QString selected;
  Later([&] {
    auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(fd, nullptr);
    filters = fd->nameFilters();
    selected = fd->selectedNameFilter();
    fd->selectNameFilter(filters.value(0));
    fd->selectFile(native);
    QMetaObject::invokeMethod(fd, "accept");  // as its Open button does
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(filters, (QStringList{U(u"课件(*.qv3) (*.qv3)"), U(u"所有文件(*.*) (*)")}));
  EXPECT_TRUE(filters.value(1).startsWith(selected + QStringLiteral(" ("))) << selected.toStdString();
  EXPECT_EQ(dialog.FileName, core::JoinPath(dialog.InitialDir, "课件.qv3"));
  EXPECT_EQ(dialog.FilterIndex, 1);

  Later([] { QApplication::activeModalWidget()->close(); });
  EXPECT_FALSE(dialog.Execute());  // cancelled
}

// A save dialog adds to a typed name without extension the extension of the type chosen in it (the
// default extension only for a type without one), keeps a typed extension, and reports the type.
TEST_F(QtHostTest, SaveDialogAddsTheChosenTypesExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* filter;
    int chosen;  // 0-based, as the user picks it
    const char16_t* typed;
    const char* want;
  } cases[] = {
      {"*.bmp|*.bmp|*.jpg|*.jpg", 1, u"图", "图.jpg"},
      {"*.bmp|*.bmp|*.jpg|*.jpg", 0, u"图", "图.bmp"},
      {"*.bmp|*.bmp|*.jpg|*.jpg", 1, u"图.bmp", "图.bmp"},
      {"*.bmp|*.bmp|所有文件|*.*", 1, u"图", "图.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    TSaveDialog dialog(nullptr);
    dialog.Filter = c.filter;
    dialog.DefaultExt = "bmp";
    dialog.InitialDir = core::FromNativePath(dir.path().toStdString());
    Later([&] {
      auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(fd, nullptr);
      fd->selectNameFilter(fd->nameFilters().value(c.chosen));
      fd->selectFile(dir.filePath(U(c.typed)));
      QMetaObject::invokeMethod(fd, "accept");  // as its Save button does
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, core::JoinPath(dialog.InitialDir, c.want));
    EXPECT_EQ(dialog.FilterIndex, c.chosen + 1);
  }
}

TEST_F(QtHostTest, ColourAndFontDialogsConvertTheirValues) {
  TColorDialog colour(nullptr);
  colour.Color = 0x00112233;
  QColor initial;
  Later([&] {
    auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    initial = d->currentColor();
    d->setCurrentColor(QColor(10, 20, 30));
    d->accept();
  });
  ASSERT_TRUE(colour.Execute());
  EXPECT_EQ(initial, QColor(0x33, 0x22, 0x11));
  EXPECT_EQ(colour.Color, draw::RGB(10, 20, 30));

  TFontDialog font(nullptr);
  font.Font.Size = 9;
  font.Font.Color = draw::clRed;
  int initialSize = 0;
  Later([&] {
    auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    initialSize = d->currentFont().pointSize();
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPointSize(12);
    f.setBold(true);
    f.setStyleName(QStringLiteral("Bold"));  // as the user picks it from the dialog's list
    d->setCurrentFont(f);
    d->accept();
  });
  ASSERT_TRUE(font.Execute());
  EXPECT_EQ(initialSize, 9);
  EXPECT_EQ(font.Font.Name, "Liberation Serif");
  EXPECT_EQ(font.Font.Size, 12);
  EXPECT_EQ(font.Font.Style, draw::fsBold);
  EXPECT_EQ(font.Font.Color, draw::clRed);  // the dialog has no colour: it stays

  // The dialog opens on the font's own style: OK without a change gives it back.
  const draw::TFontStyles styles[] = {draw::fsBold, draw::fsItalic, draw::fsBold | draw::fsItalic, 0};
  for (draw::TFontStyles style : styles) {
    font.Font.Style = style;
    Later([] { qobject_cast<QFontDialog*>(QApplication::activeModalWidget())->accept(); });
    ASSERT_TRUE(font.Execute());
    EXPECT_EQ(font.Font.Style, style);
  }
}

// Qt's own dialogs and standard buttons speak Chinese when Qt's catalogue is installed.
TEST_F(QtHostTest, QtsOwnDialogsSpeakChinese) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm")))
    GTEST_SKIP() << "qtbase_zh_CN.qm is not installed (qt6-translations-l10n)";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), U(u"取消"));
  TOpenDialog dialog(nullptr);
  QStringList texts;
  Later([&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    for (QLabel* l : d->findChildren<QLabel*>()) texts << l->text();
    for (QPushButton* b : d->findChildren<QPushButton*>()) texts << b->text();
    d->close();
  });
  EXPECT_FALSE(dialog.Execute());
  for (const char16_t* want : {u"查找范围：", u"文件名称(&N)：", u"打开(&O)", u"取消"})
    EXPECT_TRUE(texts.contains(U(want))) << texts.join(QLatin1Char('|')).toStdString();
}

// Speed buttons of one group: the one clicked goes down and the others up; the one that is down
// stays down when clicked again (no AllowAllUp), whatever Qt's own toggling did.
TEST_F(QtHostTest, SpeedButtonGroupsShowTheDownState) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 100;
  auto* bar = new TToolBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(0, 0, 200, 30);
  TSpeedButton* b[3];
  for (int i = 0; i < 3; ++i) {
    b[i] = new TSpeedButton(&form);
    b[i]->SetParent(bar);
    b[i]->SetBounds(i * 25, 2, 23, 22);
    b[i]->GroupIndex = i < 2 ? 1 : 0;
  }
  b[0]->SetDown(true);
  // A glyph on a magenta ground: the colour of its bottom-left pixel is transparent.
  b[2]->Glyph = std::make_shared<draw::TBitmap>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      b[2]->Glyph->ScanLine(y)[x] = draw::ColorToPixel(x == y ? draw::clBlue : draw::RGB(255, 0, 255));
  int clicks = 0;
  b[1]->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  QToolButton* w[3];
  for (int i = 0; i < 3; ++i) w[i] = static_cast<QToolButton*>(host.WidgetOf(*b[i]));
  EXPECT_TRUE(w[0]->isCheckable() && w[0]->isChecked());
  EXPECT_FALSE(w[2]->isCheckable());
  QImage shot = w[2]->grab().toImage();
  int magenta = 0, blue = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      QColor c = shot.pixelColor(x, y);
      magenta += c == QColor(255, 0, 255);
      blue += c == QColor(0, 0, 255);
    }
  EXPECT_EQ(magenta, 0);
  EXPECT_GT(blue, 0);
  w[1]->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b[1]->Down());
  EXPECT_FALSE(b[0]->Down());
  EXPECT_TRUE(w[1]->isChecked());
  EXPECT_FALSE(w[0]->isChecked());
  w[1]->click();
  EXPECT_TRUE(b[1]->Down());
  EXPECT_TRUE(w[1]->isChecked());
}

// A disabled tool button keeps a readable caption or picture, pressed or not, flat or raised (a
// courseware that runs disables the pressed drawing tool): the marks on it stand out from its face.
TEST_F(QtHostTest, DisabledSpeedButtonsStayReadable) {
  struct Case {
    const char* caption;
    bool glyph, down, flat;
  } cases[] = {
      {"选取", false, true, true},
      {"选取", false, true, false},
      {"点", false, false, true},
      {"点", false, false, false},
      {"", true, true, true},  // a black picture on a transparent magenta ground
  };
  TForm form(nullptr);
  form.ClientWidth = 400;
  form.ClientHeight = 100;
  auto* bar = new TToolBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(0, 0, 400, 30);
  std::vector<TSpeedButton*> buttons;
  for (const Case& c : cases) {
    auto* b = new TSpeedButton(&form);
    b->SetParent(bar);
    b->SetBounds(2 + static_cast<int>(buttons.size()) * 50, 2, 48, 22);
    b->Caption = c.caption;
    b->GroupIndex = static_cast<int>(buttons.size()) + 1;  // each its own group: Down stays as set
    b->Flat = c.flat;
    if (c.glyph) {
      b->Glyph = std::make_shared<draw::TBitmap>(16, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          b->Glyph->ScanLine(y)[x] = draw::ColorToPixel(x == y || y == 8 ? draw::clBlack : draw::RGB(255, 0, 255));
    }
    b->SetDown(c.down);
    b->Enabled = false;
    buttons.push_back(b);
  }
  form.Show();
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i << (c.glyph ? " glyph" : " caption") << (c.down ? " down" : " up")
                                    << (c.flat ? " flat" : " raised"));
    auto* w = static_cast<QToolButton*>(host.WidgetOf(*buttons[i]));
    ASSERT_FALSE(w->isEnabled());
    ASSERT_EQ(w->isChecked(), c.down);
    QImage shot = w->grab().toImage();
    // The face is the median grey inside the frame; the marks are the pixels much darker than it.
    std::vector<int> greys;
    for (int y = 3; y < shot.height() - 3; ++y)
      for (int x = 3; x < shot.width() - 3; ++x) greys.push_back(qGray(shot.pixel(x, y)));
    std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
    int face = greys[greys.size() / 2];
    int marks = 0;
    for (int g : greys) marks += face - g >= 32;
    EXPECT_GE(marks, 10);
  }
}

// The application's hint follows the mouse over controls and menu items (the online help reads it).
TEST_F(QtHostTest, HoverMakesTheControlOrMenuItemHintTheApplicationHint) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 100;
  auto* button = new TSpeedButton(&form);
  button->SetParent(&form);
  button->SetBounds(0, 0, 23, 22);
  button->Hint = "画点|在图上画一个点";
  button->ShowHint = true;
  auto* item = AddMenuItem(form, nullptr, "帮助");
  item->Hint = "打开帮助";
  std::vector<std::string> hints;
  Application->OnHint = [&](TObject*) { hints.push_back(Application->Hint()); };
  form.Show();
  QWidget* w = host.WidgetOf(*button);
  EXPECT_EQ(w->toolTip(), U(u"画点"));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))));
  QCoreApplication::sendEvent(w, &enter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(w, &leave);
  emit FindAction(host.WindowOf(form)->findChild<QMenuBar*>(), U(u"帮助"))->hovered();
  Application->OnHint = nullptr;
  Application->SetHint("");
  EXPECT_EQ(hints, (std::vector<std::string>{"画点|在图上画一个点", "", "打开帮助"}));
}

TEST_F(QtHostTest, FocusFollowsTheActiveControlBothWays) {
  TForm form(nullptr);
  form.ClientWidth = 200;
  form.ClientHeight = 100;
  auto* first = new TEdit(&form);
  first->SetParent(&form);
  first->SetBounds(0, 0, 100, 20);
  auto* second = new TEdit(&form);
  second->SetParent(&form);
  second->SetBounds(0, 30, 100, 20);
  std::vector<std::string> log;
  first->OnEnter = [&](TObject*) { log.push_back("enter first"); };
  first->OnExit = [&](TObject*) { log.push_back("exit first"); };
  second->OnEnter = [&](TObject*) { log.push_back("enter second"); };
  form.Show();
  QWidget* window = host.WindowOf(form);
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(window->isActiveWindow());
  host.WidgetOf(*first)->setFocus();  // the user
  EXPECT_EQ(form.ActiveControl, first);
  second->SetFocus();  // code
  host.Sync();
  EXPECT_EQ(QApplication::focusWidget(), host.WidgetOf(*second));
  EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
}

// A dialog shown without a focus rule has its first tab stop focused, in the window too: digits
// typed at once go into it, replacing its text.
TEST_F(QtHostTest, ShownDialogFocusesItsFirstTabStop) {
  TForm form(nullptr);
  form.BorderStyle = bsDialog;
  form.ClientWidth = 220;
  form.ClientHeight = 150;
  auto* ok = new TButton(&form);  // made first, but last in tab order
  ok->SetParent(&form);
  ok->Caption = "确认(&0)";
  ok->SetBounds(20, 110, 75, 25);
  ok->TabOrder = 100;
  ok->ModalResult = mrOk;
  auto* x = new TEdit(&form);
  x->SetParent(&form);
  x->SetBounds(48, 16, 145, 21);
  x->TabOrder = 1;
  x->SetText("0");
  auto* y = new TEdit(&form);
  y->SetParent(&form);
  y->SetBounds(48, 44, 145, 21);
  y->TabOrder = 2;
  QWidget* focused = nullptr;
  Later([&] {
    QApplication::setActiveWindow(host.WindowOf(form));  // as the window manager does
    focused = QApplication::focusWidget();
    if (focused) SendKey(focused, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    static_cast<QPushButton*>(host.WidgetOf(*ok))->click();
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(form.ActiveControl, x);
  EXPECT_EQ(focused, host.WidgetOf(*x));
  EXPECT_EQ(x->Text(), "5");
}

TEST_F(QtHostTest, ClipboardProgramsAndKeyState) {
  host.SetClipboardText("立体几何");
  EXPECT_EQ(host.ClipboardText(), "立体几何");
  draw::TBitmap bitmap(4, 3);
  bitmap.Canvas().SetPixel(1, 2, draw::RGB(10, 20, 30));
  host.SetClipboardBitmap(bitmap);
  const QImage copied = bitmap.Image().copy();
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), copied);
  // Drawing on afterwards leaves the clipboard's picture as it was put there.
  bitmap.Canvas().SetPixel(1, 2, draw::clRed);
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), copied);

  EXPECT_TRUE(host.StartProgram("/bin/true", {"参数", "--x"}));
  EXPECT_FALSE(host.StartProgram("/no/such/program", {}));
  EXPECT_EQ(host.KeyState(), 0);
  EXPECT_FALSE(host.FontNames().empty());
  uint64_t t0 = host.TickCount();
  Pump(20);
  EXPECT_GE(host.TickCount(), t0 + 20);
}

// GL views on the offscreen platform, which has no OpenGL at all (whatever display the machine
// may have: none is named): the view says so instead of crashing, and its widget still hands the
// mouse, the wheel and the keys to the form.
class QtGLViewTest : public QtHostTest {
 protected:
  static void SetUpTestSuite() {
    QtHostTest::SetUpTestSuite();
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qthost::SetDefaultGLFormat();  // before the host's application object, as a GL program does
  }

  // A GL view at (10, 20) of a form, a frame counter on it.
  struct Scene {
    TForm form{nullptr};
    gl::TGLView* view = new gl::TGLView(&form);
    int frames = 0;
    Scene() {
      form.ClientWidth = 200;
      form.ClientHeight = 150;
      view->SetParent(&form);
      view->SetBounds(10, 20, 120, 90);
      view->OnRender = [this](TObject*) { ++frames; };
    }
  };
};

TEST_F(QtGLViewTest, DefaultFormatAsksForACompatibilityProfileWithDepth) {
  QSurfaceFormat f = QSurfaceFormat::defaultFormat();
  EXPECT_EQ(f.profile(), QSurfaceFormat::CompatibilityProfile);
  EXPECT_EQ(f.renderableType(), QSurfaceFormat::OpenGL);
  EXPECT_GE(f.depthBufferSize(), 24);
  EXPECT_EQ(f.redBufferSize(), 8);
  EXPECT_EQ(f.alphaBufferSize(), 8);
  EXPECT_EQ(f.swapBehavior(), QSurfaceFormat::DoubleBuffer);
  // No version asked beyond Qt's own default: the driver's highest compatibility version comes.
  EXPECT_EQ(f.version(), QSurfaceFormat().version());
}

TEST_F(QtGLViewTest, WithoutOpenGLTheViewReportsNoContextAndDrawsNothing) {
  Scene s;
  EXPECT_FALSE(s.view->Ready());
  EXPECT_EQ(s.view->Failure(), gl::GLFailure::None) << "nothing has failed before the form shows";
  s.form.Show();
  ASSERT_NE(host.WidgetOf(*s.view), nullptr);
  EXPECT_FALSE(s.view->Ready());
  EXPECT_EQ(s.view->Failure(), gl::GLFailure::NoContext);
  EXPECT_FALSE(s.view->MakeCurrent());
  s.view->DoneCurrent();
  s.view->RequestFrame();
  s.view->RenderPendingFrame();
  host.ProcessMessages();
  Pump(20);
  EXPECT_EQ(s.frames, 0);
  EXPECT_TRUE(s.view->ReadPixels(0, 0, 1, 1).empty());
  EXPECT_EQ(s.view->DeviceWidth(), 120);
  EXPECT_EQ(s.view->DeviceHeight(), 90);
}

TEST_F(QtGLViewTest, MouseWheelAndKeysOnTheViewReachTheForm) {
  Scene s;
  std::vector<std::string> log;
  auto put = [&](const std::string& what, TObject* sender) { log.push_back(what + (sender == &s.form ? "" : " (not the form)")); };
  s.form.OnMouseDown = [&](TObject* o, TMouseButton b, TShiftState, int x, int y) {
    put("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y), o);
  };
  s.form.OnMouseMove = [&](TObject* o, TShiftState, int x, int y) {
    put("move " + std::to_string(x) + "," + std::to_string(y), o);
  };
  s.form.OnMouseUp = [&](TObject* o, TMouseButton b, TShiftState, int x, int y) {
    put("up " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y), o);
  };
  s.form.OnMouseWheel = [&](TObject* o, TShiftState, int delta, TPoint, bool&) { put("wheel " + std::to_string(delta), o); };
  s.form.OnKeyDown = [&](TObject* o, uint16_t& key, TShiftState) { put("key " + std::to_string(key), o); };
  s.form.OnKeyPress = [&](TObject* o, char& key) { put(std::string("press ") + key, o); };
  auto* popup = new TPopupMenu(&s.form);
  s.view->PopupMenu = popup;
  popup->OnPopup = [&](TObject*) { log.push_back("popup"); };
  s.form.Show();
  QWidget* w = host.WidgetOf(*s.view);
  ASSERT_NE(w, nullptr);

  SendMouse(w, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, {7, 8}, Qt::LeftButton, Qt::NoButton);
  QWheelEvent wheel(QPointF(7, 8), QPointF(w->mapToGlobal(QPoint(7, 8))), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &wheel);
  SendKey(w, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  Later([] {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  }, 10);
  SendMouse(w, QEvent::MouseButtonPress, {1, 1}, Qt::RightButton, Qt::RightButton);
  SendMouse(w, QEvent::MouseButtonRelease, {1, 1}, Qt::RightButton, Qt::NoButton);
  const std::string right = std::to_string(mbRight), left = std::to_string(mbLeft);
  EXPECT_EQ(log, (std::vector<std::string>{"down " + left + " 15,26", "move 17,28", "up " + left + " 17,28",
                                           "wheel -120", "key 65", "press a", "down " + right + " 11,21",
                                           "up " + right + " 11,21", "popup"}));
  EXPECT_EQ(popup->PopupComponent, s.view);
}

}  // namespace
