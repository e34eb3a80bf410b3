// pagehost over HTTP with the real control library: pages from a server the test runs on
// 127.0.0.1, their true address after a redirection, and the teacher's page playing its
// courseware only when the control is marked safe for scripting; a page that points the control
// at a local file gets the control's refusal.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/event_loop.h"
#include "../support/temp_folder.h"
#include "../support/test_server.h"
#include "../support/web_control.h"
#include "../support/widget_environment.h"
#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "platform/testing/test_host.h"
#include "utilities/pagehost/page_host.h"

namespace {

using test_support::TestServer;

const std::string kScripting = test_support::kSafeForScripting;
const std::string kInitializing = test_support::kSafeForInitializing;

// The shipped test page and its courseware, as the installer puts them beside the programs.
std::string Shipped(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(core::ReadFile(core::FromNativePath(TAVO_APP_DIR) + "/" + name, bytes)) << name;
  return bytes;
}

// A path as the server names it (UTF-8), and as a Location header carries it (percent-encoded).
std::string U(const std::string& gbk) { return core::GbkToUtf8(gbk); }
std::string Encoded(const std::string& gbk) {
  return QUrl::toPercentEncoding(QString::fromStdString(U(gbk)), "/").toStdString();
}

// The text of a label on the screen that begins with `prefix`; empty when none does.
QString LabelShowing(const std::u16string& prefix) {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* l = qobject_cast<QLabel*>(w); l != nullptr && l->text().startsWith(QString::fromStdU16String(prefix)))
      return l->text();
  return {};
}

class PageOverHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    dataHome_.emplace("XDG_DATA_HOME", temp_.Root() + "/data");
  }

  static void Register(const std::vector<std::string>& categories) {
    ASSERT_TRUE(test_support::RegisterWebControl(categories));
  }

  // Opens the page as pagehost does, with one widget per site standing in for its panel, and turns
  // the event loop until every step has run.
  struct Shown {
    std::vector<std::unique_ptr<QWidget>> sites;
    std::unique_ptr<pagehost::TPageForm> form;
    bool Showing(const std::u16string& label) const {
      for (const auto& site : sites)
        for (const QLabel* l : site->findChildren<QLabel*>())
          if (l->text() == QString::fromStdU16String(label)) return true;
      return false;
    }
    ~Shown() {
      form.reset();
      test_support::Turn(50);  // the control deletes its window on a timer
    }
  };
  std::unique_ptr<Shown> Open(const std::string& address, const std::function<void(pagehost::TPageForm&)>& made = {}) {
    auto shown = std::make_unique<Shown>();
    shown->form = std::make_unique<pagehost::TPageForm>(nullptr, address);
    if (made) made(*shown->form);
    shown->form->Show();
    Shown* s = shown.get();
    shown->form->Open([s](forms::TPanel& panel) {
      s->sites.push_back(std::make_unique<QWidget>());
      s->sites.back()->resize(panel.Width, panel.Height);
      s->sites.back()->show();
      return reinterpret_cast<uintptr_t>(s->sites.back().get());
    });
    for (int turns = 0; shown->form->Busy() && turns < 100000; ++turns) host_.ProcessMessages();
    EXPECT_FALSE(shown->form->Busy());
    EXPECT_FALSE(shown->form->Failed());
    return shown;
  }

  test_support::TempFolder temp_{"pageweb"};
  std::optional<test_support::ScopedEnv> dataHome_;
  testhost::TestHost host_;
  TestServer server_;
};

// A page comes with the address it was last fetched from, so that its folder is the redirection's.
TEST_F(PageOverHttpTest, LoadsAPageAndKeepsTheAddressARedirectionLedTo) {
  server_.routes[U("/课件/页.htm")] = {200, "<p>页</p>"};
  server_.routes["/start"] = {302, "", Encoded("/课件/页.htm")};
  server_.routes["/to-file"] = {302, "", "file:///etc/passwd"};
  server_.routes["/big"] = {200, std::string(pagehost::kMaxPageBytes + 1, 'x')};
  struct Case {
    std::string path;
    bool ok;
    std::string address;  // after the base
  };
  const Case cases[] = {
      {"/课件/页.htm", true, "/课件/页.htm"},
      {"/start", true, "/课件/页.htm"},
      {"/missing.htm", false, ""},
      {"/to-file", false, ""},
      {"/big", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const pagehost::LoadedPage page = pagehost::LoadPage(server_.Base() + c.path);
    EXPECT_EQ(page.ok, c.ok) << page.error;
    if (c.ok) {
      EXPECT_EQ(page.address, server_.Base() + c.address);
      EXPECT_EQ(page.bytes, "<p>页</p>");
    } else {
      EXPECT_FALSE(page.error.empty());
    }
  }
}

// The window is up with the page's address and the waiting line while the page is still on its way;
// the page then comes into it, its caption the page's title. A window closed meanwhile stays as it was.
TEST_F(PageOverHttpTest, TheWindowShowsWhileThePageDownloads) {
  const std::string address = server_.Base() + "/p.htm";
  server_.routes["/p.htm"] = {200, "<title>页</title><p>一</p>"};
  pagehost::TPageForm* form = nullptr;
  bool waitingShown = false;
  server_.routes["/p.htm"].onRequest = [&] {
    waitingShown = form->Visible && form->Waiting->Visible && form->Texts.empty() && form->Caption == address &&
                   form->Waiting->Caption == "正在打开网页 " + address + " ...";
  };
  const auto shown = Open(address, [&](pagehost::TPageForm& made) { form = &made; });
  EXPECT_TRUE(waitingShown);
  EXPECT_FALSE(shown->form->Waiting->Visible);
  EXPECT_EQ(shown->form->Caption, "页");
  ASSERT_EQ(shown->form->Texts.size(), 1u);
  EXPECT_EQ(shown->form->Texts[0]->Caption, "一");

  // Closed while the page is on its way: nothing more is done.
  server_.routes["/p.htm"].onRequest = [&] { form->Close(); };
  const auto closed = Open(address, [&](pagehost::TPageForm& made) { form = &made; });
  EXPECT_FALSE(closed->form->Visible);
  EXPECT_TRUE(closed->form->Texts.empty());
  EXPECT_TRUE(closed->form->Waiting->Visible);
  EXPECT_TRUE(host_.Messages.empty());
}

// The installer's test page, published in a folder of its own behind a redirection: with the
// safe-for-scripting mark its script names the courseware beside the page and the control
// downloads and opens it, its label telling the progress meanwhile; without the mark nothing but
// the page is fetched.
TEST_F(PageOverHttpTest, TheCoursewarePlaysOnlyWhenTheControlIsSafeForScripting) {
  server_.routes[U("/网络课件/测试.htm")] = {200, Shipped("测试.htm")};
  server_.routes[U("/网络课件/测试.wv3")] = {200, Shipped("测试.wv3")};
  server_.routes["/"] = {301, "", Encoded("/网络课件/测试.htm")};
  QString midway;
  server_.routes[U("/网络课件/测试.wv3")].midway = [&] { midway = LabelShowing(u"已经收到课件信息"); };
  struct Case {
    std::vector<std::string> categories;
    bool plays;
  };
  const Case cases[] = {{{kScripting, kInitializing}, true}, {{kScripting}, true}, {{kInitializing}, false}, {{}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.categories.size());
    Register(c.categories);
    server_.requests.clear();
    midway.clear();
    const auto shown = Open(server_.Base() + "/");
    std::vector<std::string> expected = {"/", U("/网络课件/测试.htm")};
    if (c.plays) expected.push_back(U("/网络课件/测试.wv3"));
    EXPECT_EQ(server_.requests, expected);
    EXPECT_EQ(shown->Showing(u"打开课件"), c.plays);
    EXPECT_EQ(midway.endsWith(QString::fromStdU16String(u"字节,总共") + QString::number(Shipped("测试.wv3").size()) + QString::fromStdU16String(u"字节")),
              c.plays)
        << midway.toStdString();
    EXPECT_EQ(shown->form->Note->Caption.empty(), c.plays) << shown->form->Note->Caption;
    EXPECT_TRUE(host_.Messages.empty());
  }
}

// A served page that turns the control's Caption to a local folder holding a courseware: the
// control refuses the FileName put, the page host shows the refusal, and nothing is opened.
TEST_F(PageOverHttpTest, AServedPageCannotOpenALocalCourseware) {
  ASSERT_TRUE(core::WriteFileReplacing(temp_.Root() + "/x.wv3", Shipped("测试.wv3")));
  const std::string folder = "file://" + core::AbsolutePath(temp_.Root()) + "/";
  for (const std::string& caption : {folder, core::AbsolutePath(temp_.Root()) + "/"}) {
    SCOPED_TRACE(caption);
    server_.routes["/p.htm"] = {200, "<object id=t classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\" width=800 height=600>"
                                     "</object><script>t.Caption=\"" + caption + "\"\nt.FileName=\"x.wv3\"</script>"};
    Register({kScripting});
    host_.Messages.clear();
    const auto shown = Open(server_.Base() + "/p.htm");
    ASSERT_EQ(host_.Messages.size(), 1u);
    EXPECT_EQ(host_.Messages[0].Text, "网页上的课件只能从网络打开");
    EXPECT_FALSE(shown->Showing(u"打开课件"));
  }
}

}  // namespace
