// The script interpreter on a small figure: every statement with its effect and the line a failing
// run stops at, blocks, waits ended by the engine's message pass, the runaway bounds and nesting.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "behaviour/programs.h"
#include "model/engine.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace {

using model::Engine;

// An engine whose waits end after `passesPerWait` message passes (the animation then counts as
// done), recording what the statements asked of the window.
class ScriptEngine : public Engine {
 public:
  int passesPerWait = 2;
  int passes = 0;
  std::function<void()> onPass;  // runs at every pass, before the animation may end
  std::vector<std::string> opens, messages;
  int beeps = 0, redraws = 0, stops = 0;
  std::string documentPath;
  uint64_t now = 0;
  uint64_t nowStep = 0;  // added at every reading

  void ProcessMessages() override {
    ++passes;
    if (onPass) onPass();
    if (passes % passesPerWait == 0) {
      animTimerEnabled = false;
      animDone = 1;
    }
  }
  void Message(const std::string& text) override { messages.push_back(text); }
  void BeepHook() override { ++beeps; }
  void RedrawHook() override { ++redraws; }
  void StopRunHook() override { ++stops; }
  std::string DocumentPathHook() override { return documentPath; }
  void ShellOpenHook(const std::string& target) override { opens.push_back(target); }
  uint64_t NowMs() override { return now += nowStep; }
};

class ProgramsTest : public ::testing::Test {
 protected:
  ProgramsTest() : fig(e) {
    e.CreateFixedObjects();
    fig.Point("A", 0, 0, 0);
    fig.Point("B", 3, 4, 0);
    fig.Point("C", 0, 0, 0);
    fig.Point("D", 6, 8, 0);
    fig.Line("线A", "A", "B");
    fig.Line("线零", "A", "C");
    fig.Face("面A", {"A", "B", "D"});
    fig.Circle("圆A", "A", "B", "D");
    fig.Solid("旋转体A", model::skCone, "A", "B");
    fig.Sphere("球A", "A", "B");
    fig.TextBox("辅A", -1);
    fig.Variable("t", model::vsFree, "5");
    fig.Variable("i", model::vsFree, "0");
    fig.Variable("a", model::vsFree, "2");
    e.vars.items[fig.Variable("s", model::vsFree, "x")].valueType = model::vtString;
    fig.PointAttribute("ax", "A", "x");
    fig.PointAttribute("av", "B", "v");
    const int st = fig.Variable("st", model::vsAttribute);
    e.vars.items[st].obj1Type = model::otDevice;
    e.vars.items[st].obj1Name = "辅A";
    e.vars.items[st].attribute = "t";
    e.vars.items[st].valueType = model::vtString;
    fig.Variable("m", model::vsMeasure, "7");
    for (int i = 0; i < e.vars.count; ++i) e.vars.items[i].valid = 1;
  }
  ~ProgramsTest() override { e.FreeFixedObjects(); }

  // Adds a program with these lines; its index.
  int Program(std::initializer_list<std::string> lines) {
    const int i = e.cxCount++;
    e.cxPool[i] = std::make_unique<Engine::cx>();
    for (const std::string& l : lines) e.cxPool[i]->lines[e.cxPool[i]->textLineCount++] = l;
    return i;
  }
  int Run(std::initializer_list<std::string> lines) { return behaviour::RunCx(e, Program(lines)); }
  const std::string& Var(const char* name) { return e.vars.items[model::FindBl(e, name)].value; }
  Engine::dot& Dot(const char* name) { return *e.dotPool[model::FindDot(e, name)]; }

  ScriptEngine e;
  model::testing::LoggedFigure fig;
};

// Lines that fail the run, and the line it stops at.
TEST_F(ProgramsTest, MalformedAndUnknownLinesFailAtTheirLine) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"判断1(a>1)", "header without a colon"},
      {"判断1:如果a>1", "header without parentheses"},
      {"循环1:当)a>1(", "closing parenthesis first"},
      {"判断1:如果(a>>1)则", "condition that cannot be evaluated"},
      {"打开(a.htm", "打开 without its parenthesis"},
      {"字符串赋值(无此,x)", "string assignment to no variable"},
      {"隐藏(Q)", "no point Q"},
      {"显示(线Q)", "no line"},
      {"隐藏(旋转体Q)", "no solid"},
      {"隐藏(圆Q)", "no circle"},
      {"隐藏(面Q)", "no plane"},
      {"隐藏(球Q)", "no sphere"},
      {"隐藏(辅Q)", "no device"},
      {"移动(A,Q,5)", "no target"},
      {"移动(A,B,2.5)", "speed not whole"},
      {"动画(A,线A,5,单向", "动画 without its parenthesis"},
      {"动画(A,线A,5)", "under four arguments"},
      {"动画(A,球A,5,单向)", "unknown carrier"},
      {"动画(Q,线A,5,单向)", "no point"},
      {"动画(A,线Q,5,单向)", "no line"},
      {"动画(A,线零,5,单向)", "line of zero length"},
      {"动画(A,面Q,5,单向)", "no plane"},
      {"动画(A,圆A,x,单向)", "speed not whole"},
      {"a", "no \"=\""},
      {"无此=1", "no such variable"},
      {"a=1/0", "expression that cannot be evaluated"},
      {"a=0+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", "line over 99 bytes"},
  };
  for (const Case& c : cases) {
    e.runErrorLine = -5;
    const int p = Program({"注释 first", c.line, "a=9"});
    e.vars.items[model::FindBl(e, "a")].value = "2";
    EXPECT_EQ(behaviour::RunCx(e, p), 0) << c.why;
    EXPECT_EQ(e.runErrorLine, 1) << c.why;
    EXPECT_EQ(e.runErrorProgram, p) << c.why;
    EXPECT_EQ(Var("a"), "2") << c.why << ": the run went on";
  }
}

TEST_F(ProgramsTest, BlanksAreRemovedAndCommentsAndEmptyLinesDoNothing) {
  EXPECT_EQ(Run({"", "//a=5", "注释 a=5", "同步移动", "a = 1 + 2"}), 1);
  EXPECT_EQ(Var("a"), "3");
  EXPECT_EQ(Run({}), 1);
}

TEST_F(ProgramsTest, ConditionBlocks) {
  EXPECT_EQ(Run({"判断 1 : 如果 ( a > 1 ) 则执行", "i=1", "结束判断1"}), 1);
  EXPECT_EQ(Var("i"), "1");
  // False: on after the end line, also when it is the last line.
  EXPECT_EQ(Run({"判断1:如果(a>5)则执行", "i=2", "结束判断1"}), 1);
  EXPECT_EQ(Var("i"), "1");
  // The end line is matched on its own text: "结束判断 1" does not close 判断1.
  EXPECT_EQ(Run({"判断1:如果(a>5)则执行", "i=2", "结束判断 1"}), 0);
  EXPECT_EQ(e.runErrorLine, 3);
  // Trimmed ends and nesting by label.
  EXPECT_EQ(Run({"判断1:(a>5)", "判断2:(a>1)", "i=3", "结束判断2", "  结束判断1\t", "i=i+10"}), 1);
  EXPECT_EQ(Var("i"), "11");
}

TEST_F(ProgramsTest, LoopsEvaluateTheirHeaderUntilFalse) {
  EXPECT_EQ(Run({"i=0", "循环1:当(i<10)成立", "i=i+1", "结束循环1", "a=i*2"}), 1);
  EXPECT_EQ(Var("i"), "10");
  EXPECT_EQ(Var("a"), "20");
}

TEST_F(ProgramsTest, RunawaysFailAtTheLineReached) {
  e.runStatementLimit = 500;
  // A loop that never ends, and an end line without a header (back to line 0 for ever).
  EXPECT_EQ(Run({"循环1:(1=1)", "i=i+1", "结束循环1"}), 0);
  EXPECT_GE(e.runErrorLine, 0);
  EXPECT_LE(e.runErrorLine, 2);
  // The window is told which run was stopped, and where.
  EXPECT_NE(e.statusText.find("行运行过久，已停止"), std::string::npos) << e.statusText;
  EXPECT_EQ(Run({"i=i+1", "结束循环9"}), 0);
  // A loop header with leading blanks is not found by its end line: line 0 again and again.
  EXPECT_EQ(Run({"i=0", "  循环1:(i<3)", "i=i+1", "结束循环1"}), 0);
  // The time bound, by the engine's clock (one ms a reading here).
  e.runStatementLimit = 1000000;
  e.runTimeLimitMs = 50;
  e.nowStep = 1;
  EXPECT_EQ(Run({"i=i+1", "结束循环9"}), 0);
  EXPECT_LE(e.now, 60u);
}

TEST_F(ProgramsTest, ALoopThatWaitsEachPassRunsOn) {
  e.runStatementLimit = 20;
  EXPECT_EQ(Run({"i=0", "循环1:(i<30)", "i=i+1", "移动(A,B,5)", "结束循环1"}), 1);
  EXPECT_EQ(Var("i"), "30");
  EXPECT_EQ(Run({"i=0", "循环1:(i<30)", "i=i+1", "结束循环1"}), 0);
}

TEST_F(ProgramsTest, StatementsThatReachTheWindow) {
  e.runState = 1;
  EXPECT_EQ(Run({"简单发声", "关闭", "恢复原状", "停止", "停止时钟"}), 1);
  EXPECT_EQ(e.beeps, 1);
  EXPECT_EQ(e.stops, 1);
  ASSERT_EQ(e.messages.size(), 2u);
  EXPECT_EQ(e.messages[0], "此按钮仅在编译后的课件中起作用,用于退出课件");
  EXPECT_EQ(e.messages[1], "此按钮仅在编译课件和网络课件中起作用,用于将课件恢复打开时的初始状态");
  // In a trial run (runState 0) 关闭, 恢复原状, 停止 and the clock's pause and stop do nothing,
  // while 启动时钟 starts the clock.
  e.runState = 0;
  e.messages.clear();
  Var("t");
  e.vars.items[model::FindBl(e, "t")].value = "5";
  EXPECT_EQ(Run({"关闭", "恢复原状", "停止", "暂停时钟", "停止时钟"}), 1);
  EXPECT_TRUE(e.messages.empty());
  EXPECT_EQ(e.stops, 1);
  EXPECT_FALSE(e.clockTimerEnabled);
  EXPECT_EQ(Var("t"), "5");
  EXPECT_EQ(Run({"启动时钟"}), 1);
  EXPECT_TRUE(e.clockTimerEnabled);
  EXPECT_EQ(Var("t"), "0");
}

TEST_F(ProgramsTest, ShowHideAndStringAssignment) {
  EXPECT_EQ(Run({"隐藏(线A)", "隐藏(旋转体A)", "隐藏(圆A)", "隐藏(面A)", "隐藏(球A)", "隐藏(辅A)", "隐藏(B)"}), 1);
  EXPECT_EQ(e.linePool[0]->visible, 0);
  EXPECT_EQ(e.yuanzuiPool[0]->visible, 0);
  EXPECT_EQ(e.yuanPool[0]->visible, 0);
  EXPECT_EQ(e.mianPool[0]->visible, 0);
  EXPECT_EQ(e.qiuPool[0]->visible, 0);
  EXPECT_EQ(e.fxblPool[0]->visible, 0);
  EXPECT_EQ(Dot("B").visible, 0);
  EXPECT_EQ(Dot("A").visible, 1);
  EXPECT_EQ(Run({"显示(B)", "隐藏"}), 1);
  EXPECT_EQ(Dot("B").visible, 1);
  EXPECT_EQ(Run({"字符串赋值(s,你好 世界)", "字符串赋值(st,说明)", "字符串赋值(a,文字)"}), 1);
  EXPECT_EQ(Var("s"), "你好世界");
  EXPECT_EQ(e.fxblPool[0]->text, "说明");
  EXPECT_EQ(Var("a"), "2");
}

TEST_F(ProgramsTest, AssignmentsBySource) {
  EXPECT_EQ(Run({"ax=3", "av=0", "m=5", "a=a/3"}), 1);
  EXPECT_FLOAT_EQ(Dot("A").x, 3);
  EXPECT_EQ(Dot("A").position, 10000);
  EXPECT_EQ(Dot("B").visible, 0);
  EXPECT_EQ(Var("m"), "7");
  EXPECT_EQ(Var("a"), "0.666666686534882");
  // A variable that is not valid makes a free target invalid and its value stays; an attribute's
  // object becomes undefined.
  // (Checked on the statements themselves: the recomputation after a run computes them anew.)
  e.vars.items[model::FindBl(e, "i")].valid = 0;
  EXPECT_TRUE(behaviour::RunAssignment(e, "a=i"));
  EXPECT_EQ(e.vars.items[model::FindBl(e, "a")].valid, 0);
  EXPECT_EQ(Var("a"), "0.666666686534882");
  EXPECT_TRUE(behaviour::RunAssignment(e, "ax=i"));
  EXPECT_EQ(Dot("A").defined, 0);
  // "v" saturates.
  e.vars.items[model::FindBl(e, "i")].valid = 1;
  EXPECT_TRUE(behaviour::RunAssignment(e, "av=100000*100000*100000"));
  EXPECT_EQ(Dot("B").visible, 2147483647);
}

TEST_F(ProgramsTest, MovesWaitAndSimultaneousMovesShareTheirArrival) {
  EXPECT_EQ(Run({"移动(A,A,5)"}), 1);
  EXPECT_EQ(e.passes, 0);
  EXPECT_EQ(Run({"移动(A,B,5)", "i=1"}), 1);
  EXPECT_EQ(e.passes, 2);
  EXPECT_EQ(e.animCount, 1);
  EXPECT_EQ(e.animChannels[0].kind, 1);
  EXPECT_FLOAT_EQ(e.animChannels[0].dirX, 0.6f);
  EXPECT_FLOAT_EQ(e.animChannels[0].dirY, 0.8f);
  // After 同时动 the second move's speed follows the distances (CD is twice AB); 组合 waits.
  e.passes = 0;
  EXPECT_EQ(Run({"同时动", "移动(A,B,5)", "移动(C,D,7)", "i=2"}), 1);
  EXPECT_EQ(e.passes, 0);
  EXPECT_TRUE(e.animTimerEnabled);
  EXPECT_EQ(e.animCount, 2);
  EXPECT_EQ(e.animChannels[0].speed, 5);
  EXPECT_EQ(e.animChannels[1].speed, 10);
  EXPECT_EQ(Run({"组合"}), 1);
  EXPECT_EQ(e.passes, 2);
}

TEST_F(ProgramsTest, Animations) {
  EXPECT_EQ(Run({"动画(C,线A,5,单向)"}), 1);
  EXPECT_EQ(e.animChannels[0].kind, 3);
  EXPECT_EQ(e.animChannels[0].carrierType, model::otLine);
  EXPECT_FLOAT_EQ(e.animChannels[0].dirY, 0.8f);
  EXPECT_EQ(e.selCount, 1);
  EXPECT_EQ(e.selList[0].index, model::FindDot(e, "C"));
  EXPECT_EQ(Run({"动画(C,坐标轴X,5,双向)"}), 1);
  EXPECT_FLOAT_EQ(e.animChannels[0].dirX, 1.0f);
  EXPECT_EQ(e.animChannels[0].mode, "双向");
  EXPECT_EQ(Run({"动画(C,圆A,-5,一次)"}), 1);
  EXPECT_EQ(e.animChannels[0].carrierType, model::otCircle);
  EXPECT_FLOAT_EQ(e.animChannels[0].angle, float(2 * std::numbers::pi));
  e.animPaused = 1;
  EXPECT_EQ(Run({"动画(C,面A,5,单向)"}), 1);
  EXPECT_EQ(e.animChannels[0].carrierType, model::otPlane);
  EXPECT_EQ(e.animPaused, 0);
}

TEST_F(ProgramsTest, TheHundredAndFirstChannelFails) {
  std::vector<std::string> lines{"同时动"};
  auto p = Program({});
  for (const std::string& l : lines) e.cxPool[p]->lines[e.cxPool[p]->textLineCount++] = l;
  for (int i = 0; i < 101; ++i) e.cxPool[p]->lines[e.cxPool[p]->textLineCount++] = "移动(A,B,5)";
  EXPECT_EQ(behaviour::RunCx(e, p), 0);
  EXPECT_EQ(e.runErrorLine, 101);
  EXPECT_EQ(e.animCount, 100);
}

TEST_F(ProgramsTest, AFillWhileTheTimerIsOffStartsAfreshAndANestedOneAppends) {
  e.animCount = 7;
  EXPECT_EQ(Run({"同时动", "移动(A,B,5)"}), 1);
  EXPECT_EQ(e.animCount, 1);
  // While the first animation waits, a nested run fills another channel.
  const int nested = Program({"移动(C,D,5)"});
  e.onPass = [&] {
    if (e.passes == 1) behaviour::RunCx(e, nested);
  };
  e.passesPerWait = 3;
  e.animTimerEnabled = false;
  EXPECT_EQ(Run({"移动(A,B,5)"}), 1);
  EXPECT_EQ(e.animChannels[1].point, model::FindDot(e, "C"));
}

TEST_F(ProgramsTest, NestingStopsAtTheDepthLimit) {
  e.runDepth = Engine::kRunDepthLimit;
  e.runErrorLine = -5;
  EXPECT_EQ(Run({"a=5"}), 0);
  EXPECT_EQ(Var("a"), "2");
  EXPECT_EQ(e.runErrorLine, -5);
  e.runDepth = 0;
  // A run that keeps starting itself from its wait ends at the limit.
  const int p = Program({"移动(A,B,5)"});
  int deepest = 0;
  e.passesPerWait = 1000;
  e.onPass = [&] {
    deepest = std::max(deepest, e.runDepth);
    if (behaviour::RunCx(e, p) == 0) e.animTimerEnabled = false;
  };
  behaviour::RunCx(e, p);
  EXPECT_EQ(deepest, Engine::kRunDepthLimit);
  EXPECT_EQ(e.runDepth, 0);
}

TEST_F(ProgramsTest, AProgramThatGoesAwayDuringItsWaitEnds) {
  const int p = Program({"移动(A,B,5)", "a=9"});
  e.onPass = [&] { e.cxPool[p].reset(); };
  EXPECT_EQ(behaviour::RunCx(e, p), 1);
  EXPECT_EQ(Var("a"), "2");
}

// A second apart, since the window opens at most once a second.
TEST_F(ProgramsTest, OpenHandsOnlyCheckedTargets) {
  for (const char* line : {"打开(http://a.cn/x.htm)", "打开(mailto:a@b.cn)", "打开(a.htm)"}) {
    e.now += 1000;
    EXPECT_EQ(Run({line}), 1);
  }
  ASSERT_EQ(e.opens.size(), 2u);
  EXPECT_EQ(e.opens[0], "http://a.cn/x.htm");
  EXPECT_EQ(e.opens[1], "mailto:a@b.cn");
}

// The window opens at most once a second over all its runs, each run a statement here; another
// window keeps its own second.
TEST_F(ProgramsTest, TheWindowOpensAtMostOnceASecondWhicheverRunAsks) {
  const struct {
    uint64_t at;
    bool opened;
  } runs[] = {{5000, true}, {5000, false}, {5999, false}, {6000, true}, {6500, false}, {8000, true}};
  for (const auto& r : runs) {
    e.now = r.at;
    e.opens.clear();
    EXPECT_EQ(Run({"打开(https://a.cn/)"}), 1);
    EXPECT_EQ(e.opens.size(), r.opened ? 1u : 0u) << r.at;
  }
  ScriptEngine other;
  other.CreateFixedObjects();
  other.now = 8000;
  other.cxCount = 1;
  other.cxPool[0] = std::make_unique<Engine::cx>();
  other.cxPool[0]->lines[other.cxPool[0]->textLineCount++] = "打开(https://b.cn/)";
  EXPECT_EQ(behaviour::RunCx(other, 0), 1);
  EXPECT_EQ(other.opens, std::vector<std::string>{"https://b.cn/"});
  other.FreeFixedObjects();
}

// 打开 judges a file inside the document's folder by its content, and refuses it when the type
// its name gives is no document: documents reach the opener; desktop entries, scripts, programs and
// libraries of any name do not, nor do zip and OLE containers except under an office name.
TEST_F(ProgramsTest, OpenJudgesFilesByTheirContent) {
  const std::string folder = core::JoinPath(core::PrivateTempDir(), "打开的文件");
  ASSERT_TRUE(core::CreateFolder(folder));
  e.documentPath = core::JoinPath(folder, "课件.qv3");
  std::string elf, library;
  ASSERT_TRUE(core::ReadFile("/bin/true", elf));
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&getpid), &info), 0);
  ASSERT_TRUE(core::ReadFile(core::FromNativePath(info.dli_fname), library)) << info.dli_fname;
  const std::string desktop = "[Desktop Entry]\nType=Application\nExec=sh -c true\n";
  const std::string zip("PK\x03\x04\x14\0\0\0\0\0", 10);
  const std::string ole("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0\0\0", 12);
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  struct Case {
    const char* name;
    std::string content;
    bool opened;
  } cases[] = {
      {"l.desktop.", desktop, false},
      {"launcher.txt", desktop, false},
      {"launcher", desktop, false},
      {"tool", "#!/bin/sh\necho hi\n", false},
      {"tool.txt", "#!/usr/bin/env anything\nx\n", false},
      {"script.htm", "#!/bin/sh\n", false},
      {"true", elf, false},
      {"true.png", elf, false},
      {"libc.txt", library, false},
      {"libc", library, false},
      {"plain.sh", "echo hi\n", false},
      {"run.py", "print(1)\n", false},
      {"ref.txt", "[Flatpak Ref]\nName=x\n", false},
      {"archive.zip", zip, false},
      {"report.txt", zip, false},
      {"storage", ole, false},
      {"data", std::string("\x01\x02\x03\0\xff", 5), false},
      {"empty", "", false},
      {"notes.txt", "立体几何\r\n", true},
      {"notes", "plain words\n", true},
      {"empty.txt", "", true},
      {"page.htm", "<html><body>立体</body></html>", true},
      {"picture.png", png, true},
      {"paper.pdf", "%PDF-1.4\n", true},
      {"song.mp3", std::string("ID3\x03\0\0\0\0\0\0", 10), true},
      {"report.docx", zip, true},
      {"sheet.xlsx", zip, true},
      {"slides.odp", zip, true},
      {"old.doc", ole, true},
      {"old.xls", ole, true},
      {"letter.rtf", "{\\rtf1 x}", true},
  };
  for (const Case& c : cases) {
    const std::string path = core::JoinPath(folder, c.name);
    ASSERT_TRUE(core::WriteFileReplacing(path, c.content)) << c.name;
    ASSERT_EQ(chmod(core::ToNativePath(path).c_str(), 0644), 0) << c.name;
    e.opens.clear();
    e.now += 1000;
    EXPECT_EQ(Run({"打开(" + std::string(c.name) + ")"}), 1) << c.name;
    EXPECT_EQ(e.opens, c.opened ? std::vector<std::string>{path} : std::vector<std::string>{}) << c.name;
  }
  std::filesystem::remove_all(core::ToNativePath(folder));
}

}  // namespace
