// pagehost's window under the Qt host, as the program shows it, with the real control library of
// the program folder registered in a registry of the test's own: a page of 300 objects hosts at
// most kMaxControls controls, made in turns of the event loop apart, and a page taller than the
// window scrolls to its end with the wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/event_loop.h"
#include "../support/temp_folder.h"
#include "../support/web_control.h"
#include "platform/qt/qt_host.h"
#include "utilities/pagehost/page_host.h"

namespace {

const std::string kObject = "<object classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\" width=200 height=150></object>";

class PageWindowTest : public ::testing::Test {
 protected:
  // The control registered as regsvr32 does, marked safe for scripting and for initialising.
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    dataHome_.emplace("XDG_DATA_HOME", temp_.Root() + "/data");
    ASSERT_TRUE(test_support::RegisterWebControl({test_support::kSafeForScripting, test_support::kSafeForInitializing}));
  }

  // The page's window shown as pagehost shows it.
  std::unique_ptr<pagehost::TPageForm> Show(const std::string& bytes) {
    auto form = std::make_unique<pagehost::TPageForm>(nullptr, pagehost::ReadPage(bytes), "file:///p.htm");
    form->Show();
    host.Sync();
    return form;
  }
  // Turns the event loop until the form has run its steps (a safety bound ends a step that hangs).
  static void Settle(const pagehost::TPageForm& form) {
    EXPECT_TRUE(test_support::TurnUntil([&] { return !form.Busy(); }, 120000));
  }
  // The form goes, then the controls' windows that wait for the event loop.
  static void Close(std::unique_ptr<pagehost::TPageForm>& form) {
    form.reset();
    test_support::Turn(100);
  }

  test_support::TempFolder temp_{"pagewindow"};
  std::optional<test_support::ScopedEnv> dataHome_;
  // Declared in this order: Qt keeps a reference to argc.
  int argc = 1;
  char arg0[9] = "pagehost";
  char* argv[2] = {arg0, nullptr};
  qthost::QtHost host{argc, argv};
};

// Every control made posts an event; before the next control is made, the event loop has handled
// it: the window answers between the controls. Of the page's 300 objects the first kMaxControls
// are hosted, and the note says so.
TEST_F(PageWindowTest, ControlsAreMadeInTurnsOfTheEventLoopApart) {
  std::string bytes = "<title>三百个控件</title>";
  for (int i = 0; i < 300; ++i) bytes += kObject;
  auto form = Show(bytes);
  size_t posted = 0, handled = 0;
  std::vector<size_t> handledBefore;
  form->StartControls([&](forms::TPanel& panel) {
    handledBefore.push_back(handled);
    ++posted;
    QMetaObject::invokeMethod(&host.App(), [&handled] { ++handled; }, Qt::QueuedConnection);
    return reinterpret_cast<uintptr_t>(host.WidgetOf(panel));
  });
  Settle(*form);
  ASSERT_EQ(posted, pagehost::kMaxControls);
  for (size_t i = 0; i < handledBefore.size(); ++i) EXPECT_EQ(handledBefore[i], i) << "control " << i;
  EXPECT_EQ(form->Note->Caption, "网页上有 300 个控件，只显示了前 16 个");
  ASSERT_EQ(form->Sites.size(), pagehost::kMaxControls);
  for (forms::TPanel* site : form->Sites) EXPECT_FALSE(host.WidgetOf(*site)->findChildren<QWidget*>().isEmpty());
  Close(form);
}

// A page taller than the screen: the window keeps within the screen, and the wheel over the page
// scrolls it until its last paragraph is in view.
TEST_F(PageWindowTest, ATallPageScrollsToItsEndWithTheWheel) {
  std::string bytes = "<title>很长的网页</title>" + kObject;
  for (int i = 0; i < 200; ++i) bytes += "<p>第 " + std::to_string(i) + " 段</p>";
  bytes += "<p>最后一段</p>";
  auto form = Show(bytes);
  form->StartControls([this](forms::TPanel& panel) { return reinterpret_cast<uintptr_t>(host.WidgetOf(panel)); });
  Settle(*form);
  QWidget* window = host.WindowOf(*form);
  ASSERT_NE(window, nullptr);
  EXPECT_LE(window->height(), window->screen()->geometry().height());
  // The page's own scroll box (the window's client area is a scroll area of its own as well).
  auto* area = qobject_cast<QScrollArea*>(host.WidgetOf(*form->Content));
  ASSERT_NE(area, nullptr);
  QWidget* viewport = area->viewport();
  const QWidget* last = host.WidgetOf(*form->Texts.back());
  ASSERT_NE(last, nullptr);
  auto inView = [&] { return viewport->rect().contains(QRect(last->mapTo(viewport, QPoint(0, 0)), last->size())); };
  EXPECT_FALSE(inView());
  const QPoint at = viewport->rect().center();
  for (int i = 0; i < 1000 && !inView(); ++i) {
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
  }
  EXPECT_TRUE(inView());
  EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
  Close(form);
}

}  // namespace
