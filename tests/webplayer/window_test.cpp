// The web player's window: its components, its reader, the statements that act on it, its
// deactivation, and local coursewares named by the page.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "web_fixture.h"

using namespace forms;
using namespace web_test;

namespace {

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
  return s;
}

std::vector<std::string> Captions(const TMenuItem& menu) {
  std::vector<std::string> captions;
  for (const TMenuItem* item : menu.ItemList()) captions.push_back(item->Caption);
  return captions;
}

// A courseware with points A, B, C, loaded into a new window.
class WebWindowTest : public WebTest {
 protected:
  TTavo3dX& Playing() {
    TTavo3dX& w = Make();
    const webplayer::PutResult r = w.PutFileName(Write("a.wv3", Document({"A", "B", "C"})));
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(HasDot(w, "A"));
    return w;
  }
};

}  // namespace

// The window sits in its container's page: not borderless nor maximised, the drawing surface and
// the back buffer made at once (a click before any courseware comes draws nothing amiss), and no
// 退出课件: a courseware cannot end the control.
TEST_F(WebWindowTest, IsAnEmbeddedPlayerWindowWithoutExit) {
  TTavo3dX& w = Make();
  EXPECT_NE(w.BorderStyle, bsNone);
  EXPECT_EQ(w.WindowState, wsNormal);
  EXPECT_EQ(w.Image1->Left, 0);
  EXPECT_EQ(w.Image1->Top, 0);
  EXPECT_EQ(w.Image1->Picture.Width(), 800);
  EXPECT_EQ(w.Image1->Picture.Height(), 600);
  EXPECT_NE(w.backBuffer, nullptr);
  EXPECT_EQ(w.Label1->Caption, "提示信息");
  EXPECT_FALSE(w.Memo2->Visible);
  EXPECT_EQ(w.Timer1->Interval(), 20);
  EXPECT_EQ(w.Timer2->Interval(), 20);
  EXPECT_NE(w.dotPool[model::kOriginSlot], nullptr);  // the fixed objects
  EXPECT_EQ(w.N2, nullptr);
  EXPECT_EQ(Captions(*w.PopupMenu1->Items),
            (std::vector<std::string>{"自动旋转", "恢复原状", "启动时钟", "暂停时钟", "停止时钟", "-", "坐标显示"}));
  w.Image1->MouseDown(mbLeft, 0, 100, 100);
  w.Image1->MouseUp(mbLeft, 0, 100, 100);
  w.Z1->Click();
  host.Advance(100);
  w.N12->Click();
  EXPECT_TRUE(host.Messages.empty());
}

// The reader checks the header lines. A refused document shows its message and the courseware
// that was playing goes on; a broken one is an error, and it stays too.
TEST_F(WebWindowTest, ReaderRefusesOtherHeadersAndNewerVersions) {
  struct Case {
    const char* what;
    std::function<void(core::TStringList&)> change;
    bool ok;
    const char* message;  // nullptr: none
    bool loaded;
  } cases[] = {
      {"one trailing blank more", [](core::TStringList& l) { l.Lines()[0] += " "; }, true, webplayer::kWrongFormat, false},
      {"version 3", [](core::TStringList& l) { l.Lines()[1] = "3"; }, true, "newer", false},
      {"version of letters", [](core::TStringList& l) { l.Lines()[1] = "abc"; }, false, nullptr, false},
      {"cut short", [](core::TStringList& l) { l.Lines().resize(l.Count() / 2); }, false, nullptr, false},
      {"version 2", [](core::TStringList&) {}, true, nullptr, true},
      {"version 1", [](core::TStringList& l) { l.Lines()[1] = "1"; }, true, nullptr, true},
      {"version 0", [](core::TStringList& l) { l.Lines()[1] = "0"; }, true, nullptr, true},
      {"version -1", [](core::TStringList& l) { l.Lines()[1] = "-1"; }, true, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTavo3dX& w = Playing();
    host.Messages.clear();
    core::TStringList next = Document({"P"});
    c.change(next);
    const webplayer::PutResult r = w.PutFileName(Write("next.wv3", next));
    EXPECT_EQ(r.ok, c.ok) << r.message;
    if (!c.message) EXPECT_TRUE(host.Messages.empty());
    else if (std::string(c.message) == "newer")
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{webplayer::NewerVersionMessage()});
    else
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(HasDot(w, "P"), c.loaded);
    EXPECT_EQ(HasDot(w, "A"), !c.loaded);
    EXPECT_EQ(w.runState, 1);
    ASSERT_NE(w.runSnapshot, nullptr);
    forms::Application->DestroyForms();
  }
  // The upgrade address is a setting in the registry, with a default.
  for (const char* set : {"", "https://例子.cn/插件/"}) {
    ASSERT_TRUE(registry::Change([&](registry::Keys& keys) { keys.SetValue(webplayer::kSettingsKey, webplayer::kUpgradeValue, set); }));
    EXPECT_EQ(webplayer::NewerVersionMessage(), std::string("你现在打开的课件版本高于网络插件版本，请到") +
                                                    (*set ? set : webplayer::kUpgradeAddress) + "升级你的网络插件");
  }
}

// A load draws on a new 800 x 600 surface whatever view size the document gives, plays at once,
// and leaves the image where it is (no centring) with the window's own colour.
TEST_F(WebWindowTest, LoadsOnTheControlsOwnSurface) {
  TTavo3dX& w = Make();
  const draw::TColor color = w.Color;
  const webplayer::PutResult r = w.PutFileName(Write("a.wv3", Document({"A"}, [](Engine& e) {
    e.viewWidth = 1000;
    e.viewHeight = 700;
    e.backColor = 0x00FF00;
  })));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(w.viewWidth, 800);
  EXPECT_EQ(w.viewHeight, 600);
  EXPECT_EQ(w.Image1->Left, 0);
  EXPECT_EQ(w.Image1->Top, 0);
  EXPECT_EQ(w.Color, color);
  EXPECT_EQ(w.runState, 1);
  EXPECT_EQ(w.PutFileName(core::JoinPath(Dir(), "none.wv3")).ok, false);
  EXPECT_TRUE(HasDot(w, "A"));
}

// A new courseware ends a rotation, a zoom or free rotation of the one before: the saved
// coordinates go with it, 停止转动 is disabled and 启动时钟 enabled again.
TEST_F(WebWindowTest, NewCoursewareEndsRotation) {
  struct Case {
    const char* item;
    TMenuItem* TTavo3dX::*menu;
  } cases[] = {{"绕Z轴转", &TTavo3dX::Z1}, {"放大", &TTavo3dX::N8}, {"自由转动", &TTavo3dX::N10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TTavo3dX& w = Playing();
    (w.*c.menu)->Click();
    host.Advance(60);
    ASSERT_TRUE(w.N12->Enabled);
    ASSERT_FALSE(w.N5->Enabled);
    ASSERT_TRUE(w.PutFileName(Write("b.wv3", Document({"P", "Q"}))).ok);
    EXPECT_TRUE(HasDot(w, "Q"));
    EXPECT_FALSE(w.N12->Enabled);
    EXPECT_TRUE(w.N5->Enabled);
    EXPECT_FALSE(w.Timer2->Enabled());
    EXPECT_EQ(w.viewAnim, 0);
    EXPECT_NE(w.toolMode, model::tmFreeRotate);
    EXPECT_TRUE(w.rotationSnapshot.empty());
    // 停止转动 now puts nothing of the old courseware back.
    const float x = w.dotPool[static_cast<size_t>(model::FindDot(w, "Q"))]->x;
    w.N12->Click();
    EXPECT_EQ(w.dotPool[static_cast<size_t>(model::FindDot(w, "Q"))]->x, x);
    forms::Application->DestroyForms();
  }
}

// 关闭 does nothing: the program goes on (简单发声 beeps) and the control plays on.
TEST_F(WebWindowTest, CloseStatementLeavesTheControl) {
  TTavo3dX& w = Playing();
  EXPECT_EQ(Run(w, {"关闭", "简单发声", "隐藏(B)"}), 1);
  EXPECT_EQ(host.Beeps, 1);
  EXPECT_FALSE(host.QuitRequested);
  EXPECT_EQ(w.dotPool[static_cast<size_t>(model::FindDot(w, "B"))]->visible, 0);
  // Still playing: the clock starts and ticks.
  w.N5->Click();
  host.Advance(100);
  EXPECT_NE(w.vars.items[0].value, "0");
  EXPECT_NE(w.runSnapshot, nullptr);
}

// 恢复原状 in a program while the clock runs: the clock stops and the courseware is as loaded,
// playing.
TEST_F(WebWindowTest, RestoreStatementStopsTheClockAndPlaysTheLoadedCourseware) {
  TTavo3dX& w = Playing();
  w.N5->Click();
  host.Advance(100);
  EXPECT_EQ(Run(w, {"隐藏(B)", "恢复原状"}), 1);
  EXPECT_FALSE(w.Timer1->Enabled());
  EXPECT_EQ(w.vars.items[0].value, "0");
  EXPECT_EQ(w.dotPool[static_cast<size_t>(model::FindDot(w, "B"))]->visible, 1);
  EXPECT_EQ(w.runState, 1);
}

// 打开 opens web and mail addresses only: no file, not even one beside the page or the program.
TEST_F(WebWindowTest, OpenStatementOpensAddressesOnly) {
  TTavo3dX& w = Playing();
  const std::string help = core::JoinPath(Dir(), "help.htm");
  ASSERT_TRUE(core::WriteFileReplacing(help, "<html></html>"));
  w.exePath = core::JoinPath(Dir(), "browser");
  ASSERT_TRUE(core::WriteFileReplacing(core::JoinPath(Dir(), "help.txt"), "help"));
  host.Advance(10000);
  EXPECT_EQ(Run(w, {"打开(help.htm)"}), 1);
  host.Advance(10000);
  EXPECT_EQ(Run(w, {"打开(help.txt)"}), 1);
  host.Advance(10000);
  EXPECT_EQ(Run(w, {"打开(" + help + ")"}), 1);
  EXPECT_TRUE(host.ShellOpens.empty());
  host.Advance(10000);
  EXPECT_EQ(Run(w, {"打开(http://example.org/help.htm)"}), 1);
  host.Advance(10000);
  EXPECT_EQ(Run(w, {"打开(mailto:teacher@example.org)"}), 1);
  EXPECT_EQ(host.ShellOpens,
            (std::vector<std::string>{"http://example.org/help.htm", "mailto:teacher@example.org"}));
}

// F1 opens the window's help file as 打开 opens its target: addresses only (the window has no
// document folder to open files from), never a program, at most once a second.
TEST_F(WebWindowTest, HelpKeyOpensTheHelpFileThroughTheCheckedOpener) {
  TTavo3dX& w = Playing();
  ASSERT_TRUE(core::WriteFileReplacing(core::JoinPath(Dir(), "help.htm"), "<html></html>"));
  w.exePath = core::JoinPath(Dir(), "browser");
  auto f1 = [&](TWinControl& at) {
    uint16_t key = VK_F1;
    at.KeyDown(key, 0);
  };
  for (const std::string& refused : {std::string("help.htm"), core::JoinPath(Dir(), "help.htm"),
                                     std::string("/bin/sh"), std::string("file:///etc/passwd")}) {
    w.HelpFile = refused;
    host.Advance(10000);
    f1(w);
  }
  EXPECT_TRUE(host.ShellOpens.empty());

  w.HelpFile = "http://example.org/help.htm";
  host.Advance(10000);
  f1(*w.Panel1);
  f1(w);  // held down: the second within the second opens nothing
  EXPECT_EQ(host.ShellOpens, std::vector<std::string>{"http://example.org/help.htm"});
  host.Advance(1000);
  f1(w);
  EXPECT_EQ(host.ShellOpens.size(), 2u);
}

// Deactivation stops the clock and the animation and nothing else; 暂停时钟 lets the clock go on,
// 启动时钟 starts it again from 0.
TEST_F(WebWindowTest, DeactivationStopsTheTimersOnly) {
  TTavo3dX& w = Playing();
  w.N5->Click();
  host.Advance(100);
  const std::string t = w.vars.items[0].value;
  ASSERT_NE(t, "0");
  const int runState = w.runState;
  w.ActiveFormDeactivate(&w);
  EXPECT_FALSE(w.Timer1->Enabled());
  EXPECT_FALSE(w.Timer2->Enabled());
  host.Advance(100);
  EXPECT_EQ(w.vars.items[0].value, t);
  EXPECT_EQ(w.runState, runState);
  EXPECT_TRUE(w.N6->Enabled);
  EXPECT_TRUE(w.N7->Enabled);
  EXPECT_FALSE(w.N4->Enabled);
  w.N6->Click();  // 暂停时钟: goes on from where it stopped
  host.Advance(100);
  EXPECT_GT(std::stof(w.vars.items[0].value), std::stof(t));
  w.ActiveFormDeactivate(&w);
  w.N5->Click();  // 启动时钟: from 0
  EXPECT_EQ(w.vars.items[0].value, "0");
  EXPECT_TRUE(w.Timer1->Enabled());
}

// A page's caption names the folder a bare name is found in; a page on the web loads no local
// file, whatever its caption says.
TEST_F(WebWindowTest, LocalNamesResolveAgainstTheCaption) {
  const std::string a = Write("a.wv3", Document({"A"}));
  {
    TTavo3dX& w = Make();
    w.PutCaption("file://" + Replace(Dir(), " ", "%20") + "/page.htm");
    const webplayer::PutResult r = w.PutFileName("a.wv3");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(HasDot(w, "A"));
  }
  {
    TTavo3dX& w = Make();
    const webplayer::PutResult r = w.PutFileName(a);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(HasDot(w, "A"));
  }
  struct Refused {
    const char* caption;
    const char* page;
  } refused[] = {{"", "https://server/page.htm"}, {"file:///tmp/page.htm", "http://server/page.htm"}};
  for (const Refused& c : refused) {
    SCOPED_TRACE(std::string(c.caption) + " / " + c.page);
    TTavo3dX& w = Make();
    w.PutCaption(c.caption);
    w.pageAddress = c.page;
    const webplayer::PutResult r = w.PutFileName(a);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(HasDot(w, "A"));
  }
}
