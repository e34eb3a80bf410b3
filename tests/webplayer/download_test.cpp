// Coursewares downloaded from a server the test runs on 127.0.0.1: progress in the label, the
// failures, redirections, sizes, and windows that download at once, twice, or go meanwhile.
#include <filesystem>

#include "../support/test_server.h"
#include "platform/core/gbk.h"
#include "web_fixture.h"

using namespace web_test;

namespace {

using test_support::TestServer;

class WebDownloadTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    server.routes["/course/a.wv3"] = {200, Document({"A", "B"}).Text()};
    server.routes["/course/b.wv3"] = {200, Document({"P"}).Text()};
  }
  std::string Url(const std::string& path) const { return server.Base() + path; }

  // The download files left in the private temporary folder.
  static int DownloadFilesLeft() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(core::ToNativePath(core::PrivateTempDir())))
      n += entry.path().filename().string().starts_with("download-");
    return n;
  }

  TestServer server;
};

}  // namespace

// The page's folder on the server names the courseware; the label tells the progress and then
// 打开课件; the download file goes once loaded. Each put downloads again.
TEST_F(WebDownloadTest, DownloadsFromThePagesFolder) {
  struct Case {
    const char* what;
    bool announceLength;
    const char* total;
  } cases[] = {{"length announced", true, nullptr}, {"no length", false, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestServer::Response& r = server.routes["/course/a.wv3"];
    r.announceLength = c.announceLength;
    const std::string total = c.total ? c.total : std::to_string(r.body.size());
    TTavo3dX* w = &Make();
    std::string midway;
    r.midway = [&] { midway = w->Label1->Caption; };
    w->PutCaption(Url("/course/page.htm"));
    const webplayer::PutResult result = w->PutFileName("a.wv3");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(HasDot(*w, "B"));
    EXPECT_TRUE(midway.starts_with("已经收到课件信息")) << core::GbkToUtf8(midway);
    EXPECT_TRUE(midway.ends_with("字节,总共" + total + "字节")) << core::GbkToUtf8(midway);
    EXPECT_EQ(w->Label1->Caption, webplayer::kOpening);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(DownloadFilesLeft(), 0);
    server.requests.clear();
    EXPECT_TRUE(w->PutFileName("a.wv3").ok);
    EXPECT_EQ(server.requests, std::vector<std::string>{"/course/a.wv3"});
    forms::Application->DestroyForms();
  }
  EXPECT_EQ(webplayer::ProgressText(4096, 10000), "已经收到课件信息4096字节,总共10000字节");
}

// The module's own events: connected first, then the progress with the announced total.
TEST_F(WebDownloadTest, DownloadReportsConnectionThenProgress) {
  net::Download download;
  std::vector<std::string> events;
  net::DownloadEvents e;
  e.connected = [&] { events.push_back("connected"); };
  e.progress = [&](int64_t received, int64_t total) {
    events.push_back(std::to_string(received) + "/" + std::to_string(total));
  };
  const std::string file = core::JoinPath(Dir(), "got");
  const net::DownloadResult r = download.Get(Url("/course/b.wv3"), core::ToNativePath(file), e);
  ASSERT_EQ(r.status, net::DownloadStatus::ok) << core::GbkToUtf8(r.error);
  const std::string size = std::to_string(server.routes["/course/b.wv3"].body.size());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "connected");
  EXPECT_EQ(events.back(), size + "/" + size);
  std::string bytes;
  ASSERT_TRUE(core::ReadFile(file, bytes));
  EXPECT_EQ(bytes, server.routes["/course/b.wv3"].body);
}

// What goes wrong: the courseware that was playing stays in every case. An error status or a body
// too large is a network failure shown in the label and a message box, and the put succeeds; a
// host that does not resolve shows the same and the put fails; other errors only fail the put.
TEST_F(WebDownloadTest, FailuresKeepThePlayingCourseware) {
  server.routes["/course/gone.wv3"] = {404, "not here"};
  server.routes["/course/broken.wv3"] = {500, Document({"Q"}).Text()};
  server.routes["/course/huge.wv3"] = {200, "short", {}, true, (int64_t{64} << 20) + 1};
  server.routes["/course/to-file.wv3"] = {302, "", "file:///etc/passwd"};
  server.routes["/course/to-ftp.wv3"] = {302, "", "ftp://127.0.0.1/a.wv3"};
  core::TStringList cut = Document({"Q"});
  cut.Lines().resize(20);
  server.routes["/course/bad.wv3"] = {200, cut.Text()};
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const std::string refused = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/a.wv3";
  closed.close();
  struct Case {
    std::string address;
    bool ok;
    bool networkFailure;  // label and message box 网络连接失败
  } cases[] = {
      {Url("/course/gone.wv3"), true, true},
      {Url("/course/broken.wv3"), true, true},
      {Url("/course/huge.wv3"), true, true},
      {"http://nosuchhost.invalid/a.wv3", false, true},
      {refused, false, false},
      {Url("/course/to-file.wv3"), false, false},
      {Url("/course/to-ftp.wv3"), false, false},
      {Url("/course/bad.wv3"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    TTavo3dX& w = Make();
    ASSERT_TRUE(w.PutFileName(Url("/course/a.wv3")).ok);
    host.Messages.clear();
    const webplayer::PutResult r = w.PutFileName(c.address);
    EXPECT_EQ(r.ok, c.ok) << core::GbkToUtf8(r.message);
    if (!c.ok) {
      EXPECT_FALSE(r.message.empty());
    }
    if (c.networkFailure) {
      EXPECT_EQ(w.Label1->Caption, webplayer::kNetworkFailed);
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{webplayer::kNetworkFailed});
    } else {
      EXPECT_TRUE(host.Messages.empty());
    }
    EXPECT_TRUE(HasDot(w, "A"));
    EXPECT_FALSE(HasDot(w, "Q"));
    EXPECT_EQ(DownloadFilesLeft(), 0);
    forms::Application->DestroyForms();
  }
}

// Where a redirection may lead.
TEST(RedirectAllowed, WebOnlyAndNeverDownFromHttps) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"http://a/x", "http://b/y", true},   {"http://a/x", "https://b/y", true},
      {"https://a/x", "https://b/y", true}, {"https://a/x", "http://b/y", false},
      {"http://a/x", "file:///etc/passwd", false}, {"http://a/x", "ftp://b/y", false},
      {"http://a/x", "mailto:t@b", false},
  };
  for (const Case& c : cases) EXPECT_EQ(net::RedirectAllowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

// A body that grows past the limit without announcing its length fails like an announced one.
TEST_F(WebDownloadTest, ReceivedBodyOverTheLimitFails) {
  server.routes["/course/long.wv3"] = {200, std::string(5000, 'x'), {}, false};
  TTavo3dX& w = Make();
  w.maxDownloadBytes = 1000;
  EXPECT_TRUE(w.PutFileName(Url("/course/long.wv3")).ok);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{webplayer::kNetworkFailed});
  EXPECT_EQ(DownloadFilesLeft(), 0);
}

// Redirections to the web are followed; a Chinese file name travels as the address spells it.
TEST_F(WebDownloadTest, FollowsWebRedirectionsAndChineseNames) {
  server.routes[core::GbkToUtf8("/course/课件.wv3")] = {200, Document({"C"}).Text()};
  server.routes["/old/a.wv3"] = {301, "", Url("/course/a.wv3")};
  server.routes["/rel/a.wv3"] = {302, "", "/course/b.wv3"};
  TTavo3dX& w = Make();
  w.PutCaption(Url("/course/page.htm"));
  EXPECT_TRUE(w.PutFileName("课件.wv3").ok);
  EXPECT_TRUE(HasDot(w, "C"));
  w.PutCaption("");
  webplayer::PutResult r = w.PutFileName(Url("/old/a.wv3"));
  EXPECT_TRUE(r.ok) << core::GbkToUtf8(r.message);
  EXPECT_TRUE(HasDot(w, "A"));
  r = w.PutFileName(Url("/rel/a.wv3"));
  EXPECT_TRUE(r.ok) << core::GbkToUtf8(r.message);
  EXPECT_TRUE(HasDot(w, "P"));
}

// Two windows download at once, each into its own file; a put while the window's own download
// runs is refused and leaves that download alone.
TEST_F(WebDownloadTest, WindowsDownloadApartAndABusyPutIsRefused) {
  TTavo3dX& first = Make();
  TTavo3dX& second = Make();
  webplayer::PutResult secondResult, busy;
  server.routes["/course/a.wv3"].onRequest = [&] {
    secondResult = second.PutFileName(Url("/course/b.wv3"));
    busy = first.PutFileName(Url("/course/b.wv3"));
  };
  const webplayer::PutResult firstResult = first.PutFileName(Url("/course/a.wv3"));
  EXPECT_TRUE(firstResult.ok) << firstResult.message;
  EXPECT_TRUE(secondResult.ok) << secondResult.message;
  EXPECT_FALSE(busy.ok);
  EXPECT_FALSE(busy.message.empty());
  EXPECT_TRUE(HasDot(first, "A"));
  EXPECT_TRUE(HasDot(second, "P"));
  EXPECT_FALSE(HasDot(first, "P"));
  EXPECT_EQ(DownloadFilesLeft(), 0);
}

// The window goes while its put waits for the download: the put ends with an error and touches
// nothing of the window (the sanitiser would tell).
TEST_F(WebDownloadTest, DestroyedDuringADownload) {
  struct Case {
    const char* when;
    bool midway;
  } cases[] = {{"at the request", false}, {"half received", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    TTavo3dX* w = &Make();
    TestServer::Response& r = server.routes["/course/a.wv3"];
    r.onRequest = nullptr;
    r.midway = nullptr;
    (c.midway ? r.midway : r.onRequest) = [&w] {
      w->DoDestroy();
      delete w;
      w = nullptr;
    };
    const webplayer::PutResult result = w->PutFileName(Url("/course/a.wv3"));
    EXPECT_EQ(w, nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(DownloadFilesLeft(), 0);
  }
}
