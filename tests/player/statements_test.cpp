// Program statements that act on the player itself (关闭, 打开, and the clock program that waits),
// 退出课件 while a program waits, and the plain text boxes the player draws.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "player_fixture.h"

using namespace forms;
using namespace player_test;

namespace {

class PlayerStatementsTest : public PlayerTest {
 protected:
  // A program at the end of the table, run at once; its result.
  int Run(const std::vector<std::string>& lines) {
    const int slot = form->cxCount++;
    form->cxPool[static_cast<size_t>(slot)] = std::make_unique<Engine::cx>();
    form->cxPool[static_cast<size_t>(slot)]->name = "程序" + std::to_string(slot);
    SetLines(*form, slot, lines);
    return behaviour::RunCx(*form, slot);
  }
};

}  // namespace

// 关闭: the lines after it still run, then the window is closed and the application is told to
// end. A 恢复原状 among them still reads the run copy, which lives as long as the window while a
// program runs; once none runs, closing drops it.
TEST_F(PlayerStatementsTest, CloseRunsTheRestOfTheProgramAndEndsThePlayer) {
  TForm1& f = Play(Points);
  ASSERT_TRUE(f.Visible);
  const std::vector<float> loaded = Coordinates(f);
  EXPECT_EQ(Run({"关闭", "隐藏(B)", "移动(A,C,1)", "隐藏(C)"}), 1);
  EXPECT_EQ(Dot("B").visible, 0);
  EXPECT_EQ(Dot("C").visible, 0);
  EXPECT_FALSE(f.Visible);
  EXPECT_TRUE(host.QuitRequested);
  EXPECT_NE(f.runSnapshot, nullptr);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_EQ(Run({"恢复原状"}), 1);
  EXPECT_EQ(Coordinates(f), loaded);
  EXPECT_EQ(Dot("B").visible, 1);
  EXPECT_EQ(Dot("C").visible, 1);
  // Closed with no program running, the copy goes at once.
  f.Close();
  EXPECT_EQ(f.runSnapshot, nullptr);
}

// 关闭 from another program, or 退出课件, while a program waits for its move: the wait ends at once
// (no tick of the manual clock beyond the next few), and the player ends. After 关闭 the waiting
// program finishes its lines; after 退出课件 it ends where it was.
TEST_F(PlayerStatementsTest, ClosingOrExitingDuringAWaitEndsTheWait) {
  struct Case {
    const char* how;
    bool exit;
  } cases[] = {{"关闭", false}, {"退出课件", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    host.QuitRequested = false;
    TForm1& f = Play([](Engine& e) {
      Points(e);
      AddButton(e, "走", 100, {"移动(A,F,1)", "隐藏(B)"});
      AddButton(e, "关", 300, {"关闭"});
    });
    TTimer closer(nullptr);
    closer.SetInterval(100);
    int ticks = 0;
    closer.OnTimer = [&](TObject*) {
      if (++ticks != 1) return;
      if (c.exit) f.N2->Click();
      else behaviour::RunCx(f, model::FindCx(f, "程序关"));
    };
    closer.SetEnabled(true);
    const uint64_t start = host.Now();
    Click(140, 420);
    closer.SetEnabled(false);
    EXPECT_LE(host.Now() - start, 200u);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(host.QuitRequested);
    EXPECT_LT(Dot("A").x, 10.0f);  // far from F
    EXPECT_EQ(Dot("B").visible, c.exit ? 1 : 0);
    EXPECT_EQ(f.runDepth, 0);
    EXPECT_FALSE(f.Timer2->Enabled());
    Application->DestroyForms();
  }
}

// 打开 takes a name relative to the program's own folder and opens only files inside it that are
// no programs; addresses go to the desktop unchanged.
TEST_F(PlayerStatementsTest, OpenResolvesAgainstTheProgramsFolder) {
  auto write = [](const std::string& path, const std::string& text) { ASSERT_TRUE(core::WriteFileReplacing(path, text)); };
  const std::string page = "<html><head><title>x</title></head><body>帮助</body></html>\n";
  write(Path("help.htm"), page);
  ASSERT_TRUE(core::CreateFolder(Path("资料")));
  write(Path("资料/a.htm"), page);
  write(Path("../outside.htm"), page);
  write(Path("run.sh"), "#!/bin/sh\necho hi\n");
  write(Path("tool"), page);
  ASSERT_EQ(chmod(core::ToNativePath(Path("tool")).c_str(), 0755), 0);
  TForm1& f = Play(Points);
  ASSERT_EQ(f.exePath, Path("课件"));
  struct Case {
    std::string target;
    std::string opened;  // "" when nothing is opened
  } cases[] = {
      {"help.htm", Path("help.htm")},
      {"资料/a.htm", Path("资料/a.htm")},
      {"资料\\a.htm", Path("资料/a.htm")},
      {"../outside.htm", ""},
      {Path("help.htm"), ""},
      {"run.sh", ""},
      {"tool", ""},
      {"无此文件.htm", ""},
      {"https://a.cn/课件?x=1", "https://a.cn/课件?x=1"},
      {"http://a.cn/", "http://a.cn/"},
      {"mailto:teacher@a.cn", "mailto:teacher@a.cn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    host.ShellOpens.clear();
    host.Advance(1000);  // the window opens at most once a second
    EXPECT_EQ(Run({"打开(" + c.target + ")", "隐藏(B)"}), 1);
    EXPECT_EQ(host.ShellOpens, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
    EXPECT_EQ(Dot("B").visible, 0);  // the run went on
    f.dotPool[static_cast<size_t>(model::FindDot(f, "B"))]->visible = 1;
  }
}

// The window hands the desktop at most one open a second, whichever run asks: a clock program that
// opens at every tick (each tick a run of its own) opens once a second, and two buttons pressed
// within a second open once.
TEST_F(PlayerStatementsTest, TheWindowOpensAtMostOnceASecond) {
  TForm1& f = Play([](Engine& e) {
    Points(e);
    SetLines(e, 0, {"打开(https://example.org/)"});
    AddButton(e, "甲", 100, {"打开(https://a.cn/)"});
    AddButton(e, "乙", 300, {"打开(https://b.cn/)"});
  });
  f.N5->Click();
  host.Advance(10000);  // 500 ticks
  f.N7->Click();
  EXPECT_EQ(host.ShellOpens, std::vector<std::string>(10, "https://example.org/"));

  host.Advance(1000);
  host.ShellOpens.clear();
  Click(140, 420);
  host.Advance(500);
  Click(340, 420);
  EXPECT_EQ(host.ShellOpens, std::vector<std::string>{"https://a.cn/"});
  host.Advance(500);
  Click(340, 420);
  EXPECT_EQ(host.ShellOpens, (std::vector<std::string>{"https://a.cn/", "https://b.cn/"}));
}

// A clock program that waits for a move: the ticks that come during the wait are skipped (t steps
// once for that tick), the wait ends when the move arrives, and the clock goes on afterwards.
TEST_F(PlayerStatementsTest, AClockProgramThatWaitsSkipsTheTicksOfItsWait) {
  TForm1& f = Play([](Engine& e) {
    Points(e);
    SetLines(e, 0, {"移动(A,F,5)"});
  });
  f.N5->Click();
  const uint64_t start = host.Now();
  host.Advance(20);
  EXPECT_GT(host.Now() - start, 1000u);  // the first tick waited for the move
  EXPECT_EQ(Dot("A").x, 60.0f);
  EXPECT_NEAR(std::stod(T()), 0.05, 1e-6);
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_EQ(f.clockTickRunning, 0);
  host.Advance(100);  // A is at F: no more waits
  EXPECT_NEAR(std::stod(T()), 0.3, 1e-5);
}

// A clock program, or the move event program run by a drag, that starts a move without waiting
// for it: the move runs on the animation timer at once.
TEST_F(PlayerStatementsTest, AnEventProgramsMoveWithoutAWaitRuns) {
  const std::vector<std::string> moveC = {"判断1:(C<1)成立", "C=1", "同时动", "移动(C,F,1)", "结束判断1"};
  // The clock program.
  TForm1& f = Play([&](Engine& e) {
    Points(e);
    model::testing::LoggedFigure(e).Variable("C", model::vsFree, "0");
    SetLines(e, 0, moveC);
  });
  f.N5->Click();
  host.Advance(200);
  EXPECT_TRUE(f.Timer2->Enabled());
  EXPECT_GT(Dot("C").x, 0.0f);
  Application->DestroyForms();

  // The move event program, while A is dragged by its x handle (1.5 units to the right of it).
  TForm1& g = Play([&](Engine& e) {
    Points(e);
    model::testing::LoggedFigure(e).Variable("C", model::vsFree, "0");
    SetLines(e, 1, moveC);
  });
  const auto [ax, ay] = PixelOf("A");
  Click(ax, ay);
  ASSERT_EQ(g.selCount, 1);
  g.Image1->MouseDown(mbLeft, 0, ax + 30, ay);
  ASSERT_EQ(g.toolState, -1);
  g.Image1->MouseMove(0, ax + 50, ay);
  EXPECT_GT(Dot("A").x, 1.5f);
  EXPECT_TRUE(g.Timer2->Enabled());
  host.Advance(200);
  EXPECT_GT(Dot("C").x, 0.0f);
  g.Image1->MouseUp(mbLeft, 0, ax + 50, ay);
}

// A text box's plain text: shorter than 40 bytes it is drawn on one line however narrow the box;
// from 40 bytes on (20 Chinese characters too) it is broken into lines within the box's width.
TEST_F(PlayerStatementsTest, LongTextBoxesAreBrokenIntoLines) {
  struct Case {
    const char* text;
    bool wrapped;
  } cases[] = {
      {"word word word word word word word word", false},   // 39 bytes
      {"word word word word word word word words", true},   // 40 bytes
      {"立体几何立体几何立体几何立体几何立体几", false},   // 19 characters, 38 bytes
      {"立体几何立体几何立体几何立体几何立体几何", true},  // 20 characters, 40 bytes
  };
  constexpr int left = 100, top = 100, width = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrapped ? "wrapped" : "one line");
    ASSERT_EQ(std::string(c.text).size(), c.wrapped ? 40u : std::string(c.text).size());
    TForm1& f = Play([&](Engine& e) {
      Engine::fxbl& box = model::testing::LoggedFigure(e).TextBox("框", -1);
      box.boundVar = -1;
      box.text = c.text;
      box.fontName = "宋体";
      box.fontSize = 12;
      box.left = left;
      box.top = top;
      box.right = left + width;
      box.bottom = top + 20;
      e.showAxes = 0;
    });
    const draw::TCanvas& canvas = f.Image1->Picture.Canvas();
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += canvas.Pixel(x, y) != draw::clWhite;
      return n;
    };
    EXPECT_GT(inkIn(left, top, left + width, top + 16), 0);  // the first line
    // One line runs on past the box; broken lines stay within it and go on below.
    EXPECT_EQ(inkIn(left + width + 10, top, 700, top + 60) > 0, !c.wrapped);
    EXPECT_EQ(inkIn(left, top + 20, left + width + 10, top + 60) > 0, c.wrapped);
    Application->DestroyForms();
  }
}

// A clock program that stops, pauses or restores the clock ends its tick: "t" stays as the
// statement left it, and the clock does not go on.
TEST_F(PlayerStatementsTest, AClockProgramsClockStatementEndsItsTick) {
  struct Case {
    const char* statement;
    double t;  // "t" afterwards
    int runState;
  } cases[] = {{"停止时钟", 0, 1}, {"暂停时钟", 0.15, 2}, {"恢复原状", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    TForm1& f = Play([&](Engine& e) {
      Points(e);
      SetLines(e, 0, {"判断1:(t>0.12)成立", c.statement, "结束判断1"});
    });
    f.N5->Click();
    host.Advance(500);
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_NEAR(std::stod(T()), c.t, 1e-6);
    EXPECT_EQ(f.runState, c.runState);
    Application->DestroyForms();
  }
}

// 恢复原状 from another program while a program waits for its move: the move stops with the
// courseware as loaded, and the waiting program goes on with its next line.
TEST_F(PlayerStatementsTest, RestoreDuringAWaitLetsTheWaitingProgramGoOn) {
  TForm1& f = Play([](Engine& e) {
    Points(e);
    AddButton(e, "走", 100, {"移动(A,F,1)", "隐藏(B)", "C=1"});
    AddButton(e, "回", 300, {"恢复原状"});
    model::testing::LoggedFigure(e).Variable("C", model::vsFree, "0");
  });
  const std::vector<float> loaded = Coordinates(f);
  TTimer restorer(nullptr);
  restorer.SetInterval(200);
  int ticks = 0;
  restorer.OnTimer = [&](TObject*) {
    if (++ticks == 1) behaviour::RunCx(f, model::FindCx(f, "程序回"));
  };
  restorer.SetEnabled(true);
  Click(140, 420);
  restorer.SetEnabled(false);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(Coordinates(f), loaded);
  EXPECT_EQ(Dot("B").visible, 0);
  EXPECT_EQ(f.vars.items[static_cast<size_t>(model::FindBl(f, "C"))].value, "1");
  EXPECT_EQ(f.runDepth, 0);
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_NE(f.runSnapshot, nullptr);
}
