// Run mode and the clock of the editor: the state table of the run buttons, 运行/停止 giving the
// document back as it was, the clock tick and the editor that a failing clock program opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "behaviour/programs.h"
#include "editor/program_forms.h"
#include "editor_fixture.h"
#include "model/projection.h"
#include "model/recalc.h"
#include "platform/core/numtext.h"

using namespace forms;

namespace {

class RunTest : public EditorTest {
 protected:
  TMainForm& StartWithPoints() {
    TMainForm& f = Start();
    for (int i = 0; i < 2; ++i) {
      auto d = std::make_unique<model::Engine::dot>();
      d->name = std::string(1, static_cast<char>('A' + i));
      d->x = static_cast<float>(i);
      f.dotPool[static_cast<size_t>(i)] = std::move(d);
      f.dotCount = i + 1;
      model::AppendLogEntry(f, model::otPoint, i);
    }
    return f;
  }
  static void SetLines(TMainForm& f, int program, const std::vector<std::string>& lines) {
    model::testing::SetProgramLines(f, program, lines);
  }
  static std::string Document(const TMainForm& f) {
    core::TStringList list;
    document::SaveToStrings(f, list);
    return list.Text();
  }
  static const std::string& T(const TMainForm& f) { return f.vars.items[0].value; }
  static int AddButton(TMainForm& f, const std::string& name, int left, const std::vector<std::string>& lines) {
    return model::testing::AddButton(f, name, left, lines);
  }
  static void Press(TMainForm& f, int x, int y) {
    f.Image1->MouseDown(mbLeft, 0, x, y);
    f.Image1->MouseUp(mbLeft, 0, x, y);
  }
};

// What the run buttons and items show, and the engine's run state.
struct RunLook {
  int runState;
  bool clock, run, stop, startClock, pause, pauseDown, stopClock;
};

RunLook LookOf(const TMainForm& f) {
  auto same = [](const TSpeedButton* b, const TMenuItem* i) {
    EXPECT_EQ(b->Enabled, i->Enabled) << b->Name << " / " << i->Name;
    return b->Enabled;
  };
  return {f.runState,
          f.Timer1->Enabled(),
          same(f.SpeedButton8, f.S2),
          same(f.SpeedButton20, f.T1),
          same(f.SpeedButton16, f.N108),
          same(f.SpeedButton29, f.P2),
          f.SpeedButton29->Down(),
          same(f.SpeedButton23, f.N109)};
}

void ExpectLook(const TMainForm& f, const RunLook& want, const std::string& step) {
  const RunLook got = LookOf(f);
  EXPECT_EQ(got.runState, want.runState) << step;
  EXPECT_EQ(got.clock, want.clock) << step;
  EXPECT_EQ(got.clock, f.clockTimerEnabled) << step;
  EXPECT_EQ(got.run, want.run) << step;
  EXPECT_EQ(got.stop, want.stop) << step;
  EXPECT_EQ(got.startClock, want.startClock) << step;
  EXPECT_EQ(got.pause, want.pause) << step;
  EXPECT_EQ(got.pauseDown, want.pauseDown) << step;
  EXPECT_EQ(got.stopClock, want.stopClock) << step;
}

}  // namespace

// Every transition of the state table, through the buttons and through the menu items.
TEST_F(RunTest, RunButtonsFollowTheStateTable) {
  constexpr RunLook editing{0, false, true, false, false, false, false, false};
  constexpr RunLook clockOff{1, false, false, true, true, false, false, false};
  constexpr RunLook clockOn{1, true, false, true, false, true, false, true};
  constexpr RunLook paused{2, false, false, true, false, true, true, true};
  // Paused and then stopped: runState 2 and the pressed look stay until the next run or pause.
  constexpr RunLook stoppedPaused{2, false, false, true, true, false, true, false};
  struct Step {
    const char* name;
    TSpeedButton* TMainForm::*button;
    TMenuItem* TMainForm::*item;
    RunLook after;
  };
  const Step steps[] = {
      {"运行", &TMainForm::SpeedButton8, &TMainForm::S2, clockOff},
      {"启动时钟", &TMainForm::SpeedButton16, &TMainForm::N108, clockOn},
      {"暂停", &TMainForm::SpeedButton29, &TMainForm::P2, paused},
      {"继续", &TMainForm::SpeedButton29, &TMainForm::P2, clockOn},
      {"停止时钟", &TMainForm::SpeedButton23, &TMainForm::N109, clockOff},
      {"启动时钟", &TMainForm::SpeedButton16, &TMainForm::N108, clockOn},
      {"暂停", &TMainForm::SpeedButton29, &TMainForm::P2, paused},
      {"停止时钟", &TMainForm::SpeedButton23, &TMainForm::N109, stoppedPaused},
      {"停止", &TMainForm::SpeedButton20, &TMainForm::T1, editing},
  };
  for (bool byMenu : {false, true}) {
    TMainForm& f = Start();
    ExpectLook(f, editing, "start");
    for (const Step& s : steps) {
      if (byMenu) (f.*s.item)->Click();
      else (f.*s.button)->Click();
      ExpectLook(f, s.after, std::string(s.name) + (byMenu ? " (menu)" : ""));
    }
    Application->DestroyForms();
  }
}

// 暂停 outside run mode changes nothing, not even its own look.
TEST_F(RunTest, PauseOutsideRunModeDoesNothing) {
  TMainForm& f = Start();
  f.SpeedButton29->Enabled = true;
  f.SpeedButton29->Click();
  EXPECT_EQ(f.runState, 0);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.SpeedButton29->Down());
}

// Whatever the run changed (objects, variables, programs, the document's change count) is gone
// after 停止: the document is the one 运行 found, line for line.
TEST_F(RunTest, RunThenStopGivesTheDocumentBack) {
  TMainForm& f = StartWithPoints();
  SetLines(f, 0, {"t=t"});
  f.modifiedCount = 3;
  const std::string before = Document(f);

  f.SpeedButton8Click(f.SpeedButton8);
  EXPECT_EQ(Document(f), before);
  f.dotPool[0]->x = 42;
  f.vars.items[0].value = "7";
  SetLines(f, 0, {"t=t", "t=t"});
  f.cxPool[1].reset();
  f.cxCount = 1;
  f.modifiedCount = 9;
  f.SpeedButton16Click(f.SpeedButton16);
  host.Advance(300);

  f.SpeedButton20Click(f.SpeedButton20);
  EXPECT_EQ(Document(f), before);
  EXPECT_EQ(f.modifiedCount, 3);
  EXPECT_EQ(f.runSnapshot, nullptr);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_TRUE(host.Failures.empty());
}

// 停止 with no copy (a clock that a program started outside run mode) only stops.
TEST_F(RunTest, StopWithoutACopyOnlyStops) {
  TMainForm& f = StartWithPoints();
  f.StartClockHook();
  EXPECT_TRUE(f.Timer1->Enabled());
  f.dotPool[1]->x = 5;
  f.SpeedButton20Click(f.T1);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FLOAT_EQ(f.dotPool[1]->x, 5.0f);
  EXPECT_EQ(f.dotCount, 2);
}

// 启动时钟 puts "t" at 0; each tick runs 100 ms later and adds 0.05 in single precision.
TEST_F(RunTest, ClockTicksAdvanceTInSinglePrecision) {
  TMainForm& f = Start();
  f.SpeedButton8Click(f.SpeedButton8);
  f.vars.items[0].value = "3";
  f.SpeedButton16Click(f.SpeedButton16);
  EXPECT_EQ(T(f), "0");
  host.Advance(99);
  EXPECT_EQ(T(f), "0");
  MarkView();
  host.Advance(1);
  EXPECT_EQ(T(f), "0.0500000007450581");
  EXPECT_TRUE(Redrawn());
  float t = 0.05f;
  for (int i = 1; i < 10; ++i) t += 0.05f;
  host.Advance(900);
  EXPECT_EQ(T(f), core::FormatReal(t));

  // Paused, the clock stands; 停止时钟 keeps "t"; starting again begins at 0.
  f.SpeedButton29Click(f.SpeedButton29);
  host.Advance(500);
  EXPECT_EQ(T(f), core::FormatReal(t));
  f.SpeedButton23Click(f.SpeedButton23);
  EXPECT_EQ(T(f), core::FormatReal(t));
  f.SpeedButton16Click(f.SpeedButton16);
  EXPECT_EQ(T(f), "0");
}

// A "t" that is no number counts as 0 at a tick.
TEST_F(RunTest, ClockTickCountsATextTAsZero) {
  TMainForm& f = Start();
  f.SpeedButton8Click(f.SpeedButton8);
  f.SpeedButton16Click(f.SpeedButton16);
  f.vars.items[0].value = "abc";
  host.Advance(100);
  EXPECT_EQ(T(f), "0.0500000007450581");
}

// A tick that comes while program 0 of an earlier tick still runs (inside a wait) is skipped.
TEST_F(RunTest, ClockTickDuringTheClockProgramIsSkipped) {
  TMainForm& f = Start();
  f.SpeedButton8Click(f.SpeedButton8);
  f.SpeedButton16Click(f.SpeedButton16);
  f.clockTickRunning = 1;
  host.Advance(100);
  EXPECT_EQ(T(f), "0");
  f.clockTickRunning = 0;
  host.Advance(100);
  EXPECT_EQ(T(f), "0.0500000007450581");
}

// A clock program failing in its third line opens the editor on that line with the note in its
// caption and 停止 offered; 取消 lets the clock go on from the same "t", 停止 ends run mode.
TEST_F(RunTest, FailingClockProgramOpensTheEditorOnItsLine) {
  for (bool stop : {false, true}) {
    TMainForm& f = StartWithPoints();
    SetLines(f, 0, {"", "", "没有这个变量=1", ""});
    f.SpeedButton8Click(f.SpeedButton8);
    f.SpeedButton16Click(f.SpeedButton16);
    bool timerOff = false;
    host.ExpectModal<TGcForm>([&](TGcForm& g) {
      EXPECT_EQ(g.Caption, "程序编辑器-系统时钟事件(程序中第3行有误)");
      EXPECT_EQ(g.Memo1->CaretLine(), 2);
      EXPECT_EQ(g.Label1->Caption, "第3行   共4行");
      EXPECT_TRUE(g.SpeedButton2->Enabled);
      timerOff = !f.Timer1->Enabled();
      (stop ? g.SpeedButton2 : g.SpeedButton5)->Click();
    });
    host.Advance(100);
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(host.PendingScripts(), 0);
    EXPECT_TRUE(timerOff);
    EXPECT_TRUE(f.GcForm->errorNote.empty());
    if (stop) {
      EXPECT_EQ(f.runState, 0);
      EXPECT_FALSE(f.Timer1->Enabled());
      EXPECT_EQ(T(f), "0");
    } else {
      EXPECT_EQ(f.runState, 1);
      EXPECT_TRUE(f.Timer1->Enabled());
      EXPECT_EQ(T(f), "0.0500000007450581");
      EXPECT_EQ(f.cxPool[0]->lines[2], "没有这个变量=1");
      f.SpeedButton23Click(f.SpeedButton23);
    }
    Application->DestroyForms();
  }
}

// Closing the window in run mode asks about the document as edited: the copy 运行 took, counted
// as changed as the document was at 运行. 是 writes that copy (byte for byte what 保存 wrote before
// 运行, with no question about the running state), 否 writes nothing; only then does the run end and
// the window close. 取消, and a 是 whose save does not happen, leave the run going on as it was:
// run state, the clock and its ticks, the turning figure, the run copy and the run's changes.
TEST_F(RunTest, ClosingInRunModeAsksAboutTheEditedDocument) {
  enum class Save { None, Named, DialogGives, DialogCancelled, WriteFails };
  struct Case {
    const char* name;
    int modifiedAtRun;
    int answer;  // 0: no question
    Save save;
    bool closes;
  };
  const Case cases[] = {
      {"是, named", 1, IDYES, Save::Named, true},
      {"是, untitled", 1, IDYES, Save::DialogGives, true},
      {"是, dialog cancelled", 1, IDYES, Save::DialogCancelled, false},
      {"是, write fails", 1, IDYES, Save::WriteFails, false},
      {"否", 1, IDNO, Save::Named, true},
      {"取消", 1, IDCANCEL, Save::Named, false},
      // Unchanged at 运行: whatever the run changed, nothing is asked.
      {"unchanged", 0, 0, Save::Named, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMainForm& f = StartWithPoints();
    const std::string target =
        c.save == Save::WriteFails ? Path("没有的目录/课件.qv3") : Path("课件.qv3");
    if (c.save == Save::Named || c.save == Save::WriteFails) f.docPath = target;
    f.modifiedCount = c.modifiedAtRun;
    ASSERT_TRUE(document::SaveDocumentFile(f, Path("编辑时.qv3")));
    const std::string edited = ReadBytes(Path("编辑时.qv3"));

    f.SpeedButton8Click(f.SpeedButton8);
    f.SpeedButton1Click(f.SpeedButton1);  // the figure turns
    f.SpeedButton16Click(f.SpeedButton16);
    host.Advance(200);
    f.dotPool[0]->x = 9;
    f.modifiedCount = 5;
    const core::TStringList* copy = f.runSnapshot.get();
    const std::string copyText = copy->Text();
    const std::string t = T(f);
    const std::string during = Document(f);
    const std::vector<TSpeedButton*> buttons = {f.SpeedButton7, f.SpeedButton8, f.SpeedButton20, f.SpeedButton16,
                                                f.SpeedButton29, f.SpeedButton23, f.SpeedButton31};
    auto enabled = [&] {
      std::vector<bool> out;
      for (const TSpeedButton* b : buttons) out.push_back(b->Enabled);
      return out;
    };
    const std::vector<bool> buttonsDuring = enabled();

    if (c.answer) host.AnswerMessageBox(c.answer);
    if (c.save == Save::DialogGives) host.AnswerFileDialog(target);
    if (c.save == Save::DialogCancelled) host.AnswerFileDialog(std::nullopt);
    f.Close();

    ASSERT_GE(host.Messages.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(host.Messages[0].Text, "要保存当前课件吗?");
    }
    EXPECT_EQ(host.Messages.size(), (c.answer ? 1u : 0u) + (c.save == Save::WriteFails ? 1u : 0u));
    const bool written = c.answer == IDYES && (c.save == Save::Named || c.save == Save::DialogGives);
    if (written) {
      EXPECT_EQ(ReadBytes(target), edited);
    } else {
      EXPECT_FALSE(core::FileExists(target));
    }
    EXPECT_EQ(f.Visible, !c.closes);
    if (c.closes) {
      EXPECT_FALSE(f.Timer1->Enabled());
      EXPECT_FALSE(f.Timer2->Enabled());
    } else {
      EXPECT_EQ(f.runState, 1);
      ASSERT_NE(f.runSnapshot, nullptr);
      EXPECT_EQ(f.runSnapshot.get(), copy);
      EXPECT_EQ(f.runSnapshot->Text(), copyText);
      EXPECT_EQ(Document(f), during);
      EXPECT_EQ(T(f), t);
      EXPECT_EQ(f.modifiedCount, 5);
      EXPECT_EQ(f.viewAnim, 1);
      EXPECT_TRUE(f.Timer2->Enabled());
      EXPECT_TRUE(f.Timer1->Enabled());
      EXPECT_EQ(enabled(), buttonsDuring);
      host.Advance(100);
      EXPECT_NE(T(f), t);  // the clock goes on
      // 停止 still gives the document back as 运行 found it.
      f.SpeedButton20Click(f.SpeedButton20);
      EXPECT_EQ(f.runState, 0);
      EXPECT_EQ(f.modifiedCount, c.modifiedAtRun);
      EXPECT_EQ(Document(f), edited);
    }
    EXPECT_TRUE(host.Failures.empty());
    host.Messages.clear();
    Application->DestroyForms();
    core::RemoveFile(Path("编辑时.qv3"));
    core::RemoveFile(target);
  }
}

// In run mode a close that comes while a program waits for its animation asks first. 取消 lets the
// waiting program go on to its end with the window open and the run going on; 否 ends the waiting
// run at once, gives the document back and closes (ASan watches the way back).
TEST_F(RunTest, ClosingInRunModeDuringAWaitAsksFirst) {
  for (int answer : {IDCANCEL, IDNO}) {
    SCOPED_TRACE(answer);
    TMainForm& f = StartWithPoints();
    f.dotPool[1]->x = 2;  // forty ticks away
    const int slot = f.cxCount;
    f.cxPool[static_cast<size_t>(slot)] = std::make_unique<model::Engine::cx>();
    ++f.cxCount;
    SetLines(f, slot, {"移动(A,B,1)", "隐藏(B)"});
    f.modifiedCount = 1;
    f.SpeedButton8Click(f.SpeedButton8);
    TTimer closer(nullptr);
    closer.SetInterval(100);
    int ticks = 0;
    closer.OnTimer = [&](TObject*) {
      if (++ticks > 1) return;
      host.AnswerMessageBox(answer);
      f.Close();
    };
    closer.SetEnabled(true);
    EXPECT_EQ(behaviour::RunCx(f, slot), 1);
    closer.SetEnabled(false);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "要保存当前课件吗?");
    EXPECT_EQ(f.runDepth, 0);
    if (answer == IDCANCEL) {
      EXPECT_TRUE(f.Visible);
      EXPECT_EQ(f.runState, 1);
      EXPECT_NE(f.runSnapshot, nullptr);
      EXPECT_EQ(f.dotPool[0]->x, 2.0f);     // the move reached B
      EXPECT_EQ(f.dotPool[1]->visible, 0);  // and the line after the wait ran
    } else {
      EXPECT_FALSE(f.Visible);
      EXPECT_FALSE(f.Timer2->Enabled());
      EXPECT_EQ(f.dotPool[0]->x, 0.0f);     // the document as 运行 found it
      EXPECT_EQ(f.dotPool[1]->visible, 1);  // the line after the wait never ran
    }
    host.Messages.clear();
    Application->DestroyForms();
  }
}

// While recording, every tick saves a frame after redrawing; 停止时钟 ends the recording and gives
// the clock its 100 ms back.
TEST_F(RunTest, ClockTicksRecordFramesUntilTheClockStops) {
  TMainForm& f = Start();
  f.SpeedButton8Click(f.SpeedButton8);
  f.recording = 1;
  f.frameCount = 0;
  f.Timer1->SetInterval(500);
  f.SpeedButton16Click(f.SpeedButton16);
  host.Advance(1000);
  EXPECT_EQ(f.frameCount, 2);
  EXPECT_TRUE(core::FileExists(Path("picture/1.bmp")));
  f.SpeedButton23Click(f.SpeedButton23);
  EXPECT_EQ(f.recording, 0);
  EXPECT_EQ(f.Timer1->Interval(), 100);
  EXPECT_EQ(T(f), "0.100000001490116");
}

// A program's 停止 statement leaves run mode as the button does; the clock statements drive Timer1
// and 暂停's look.
TEST_F(RunTest, ProgramStatementsDriveRunModeAndTheClock) {
  TMainForm& f = StartWithPoints();
  const int slot = f.cxCount;
  f.cxPool[static_cast<size_t>(slot)] = std::make_unique<model::Engine::cx>();
  ++f.cxCount;
  const std::string before = Document(f);
  f.SpeedButton8Click(f.SpeedButton8);
  f.dotPool[0]->x = 8;

  SetLines(f, slot, {"启动时钟"});
  EXPECT_EQ(behaviour::RunCx(f, slot), 1);
  EXPECT_TRUE(f.Timer1->Enabled());
  SetLines(f, slot, {"暂停时钟"});
  EXPECT_EQ(behaviour::RunCx(f, slot), 1);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_TRUE(f.SpeedButton29->Down());
  EXPECT_EQ(f.runState, 2);
  SetLines(f, slot, {"停止时钟"});
  EXPECT_EQ(behaviour::RunCx(f, slot), 1);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.SpeedButton29->Down());

  SetLines(f, slot, {"停止"});
  behaviour::RunCx(f, slot);
  EXPECT_EQ(f.runState, 0);
  EXPECT_TRUE(f.SpeedButton8->Enabled);
  EXPECT_EQ(Document(f), before);
}

// The window closes while a program waits for its animation (the close comes through the wait's
// message handling): the waiting run ends at once, the close goes on, and nothing touches a freed
// record on the way back (ASan watches).
TEST_F(RunTest, ClosingDuringAWaitEndsTheWaitingRun) {
  TMainForm& f = StartWithPoints();
  f.dotPool[1]->x = 500;  // far: the move lasts many ticks
  const int slot = f.cxCount;
  f.cxPool[static_cast<size_t>(slot)] = std::make_unique<model::Engine::cx>();
  ++f.cxCount;
  SetLines(f, slot, {"移动(A,B,1)", "隐藏(B)"});
  f.modifiedCount = 0;
  auto* closer = new TTimer(nullptr);
  closer->SetInterval(500);
  int ticks = 0;
  closer->OnTimer = [&](TObject*) {
    if (++ticks == 1) f.Close();
  };
  closer->SetEnabled(true);
  EXPECT_EQ(behaviour::RunCx(f, slot), 1);
  delete closer;
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(f.runDepth, 0);
  EXPECT_FALSE(f.Visible);
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_LT(f.dotPool[0]->x, 500);  // the move stopped on its way
  EXPECT_EQ(f.dotPool[1]->visible, 1);  // the line after the wait never ran
}

// 停止 while a button's program waits for its move (a loop that never ends) ends that run there:
// by the button, by its menu item, and by the 停止 statement of a second button pressed during the
// wait, whose own later line does not run either. The document afterwards is the one 运行 found,
// with its change count, and nothing moves in edit mode.
TEST_F(RunTest, StopEndsTheRunsThatWait) {
  TMainForm& f = StartWithPoints();
  f.dotPool[1]->x = 400;  // far: every move lasts many ticks
  model::testing::LoggedFigure(f).Point("C", 0, 400, 0);
  AddButton(f, "辅A", 100, {"循环1:当(1<2)成立", "移动(A,B,20)", "移动(A,C,20)", "结束循环1"});
  AddButton(f, "辅B", 300, {"停止", "隐藏(A)"});
  f.modifiedCount = 2;
  const std::string before = Document(f);
  struct Case {
    const char* how;
    std::function<void()> stop;
  } cases[] = {
      {"the 停止 button", [&] { f.SpeedButton20->Click(); }},
      {"the 停止 menu item", [&] { f.T1->Click(); }},
      {"a 停止 statement", [&] { Press(f, 340, 420); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    f.SpeedButton8->Click();
    int ticks = 0;
    TTimer stopper(nullptr);
    stopper.SetInterval(300);
    stopper.OnTimer = [&](TObject*) {
      if (++ticks == 1) c.stop();
      if (ticks == 20) f.abandonRuns = 1;  // a run that went on after 停止 ends here
    };
    stopper.SetEnabled(true);
    Press(f, 140, 420);
    stopper.SetEnabled(false);
    f.abandonRuns = 0;
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(f.runState, 0);
    EXPECT_EQ(f.runDepth, 0);
    EXPECT_FALSE(f.Timer2->Enabled());
    EXPECT_EQ(Document(f), before);
    EXPECT_EQ(f.modifiedCount, 2);
  }
  EXPECT_TRUE(host.Failures.empty());
}

// A clock program that ends run mode with 停止 ends its tick there: "t" of the document read back
// is not stepped.
TEST_F(RunTest, AClockProgramsStopEndsItsTick) {
  TMainForm& f = Start();
  SetLines(f, 0, {"停止"});
  const std::string before = Document(f);
  f.SpeedButton8->Click();
  f.SpeedButton16->Click();
  host.Advance(100);
  EXPECT_EQ(f.runState, 0);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_EQ(T(f), "0");
  EXPECT_EQ(Document(f), before);
}

// A clock program that starts a move without waiting for it (同时动): the animation timer runs at
// once, so the point moves on the next ticks; the same for the move event program of a drag.
TEST_F(RunTest, AnEventProgramsMoveWithoutAWaitRunsAtOnce) {
  const std::vector<std::string> moveB = {"同时动", "移动(B,A,1)"};
  TMainForm& f = StartWithPoints();
  f.dotPool[1]->x = 5;
  SetLines(f, 0, moveB);
  f.SpeedButton8->Click();
  f.SpeedButton16->Click();
  host.Advance(100);
  EXPECT_TRUE(f.Timer2->Enabled());
  f.SpeedButton23->Click();
  const float afterTick = f.dotPool[1]->x;
  host.Advance(200);
  EXPECT_LT(f.dotPool[1]->x, afterTick);
  f.SpeedButton20->Click();

  // The move event program, while A is dragged by its x handle.
  SetLines(f, 1, moveB);
  f.SpeedButton8->Click();
  float ax = 0, ay = 0;
  model::ProjectToScreen(f, f.projection, f.dotPool[0]->x, f.dotPool[0]->y, f.dotPool[0]->z, ax, ay);
  Press(f, static_cast<int>(ax), static_cast<int>(ay));
  ASSERT_EQ(f.selCount, 1);
  f.Image1->MouseDown(mbLeft, 0, static_cast<int>(ax) + 30, static_cast<int>(ay));
  ASSERT_EQ(f.toolState, model::tsDrag);
  f.Image1->MouseMove(0, static_cast<int>(ax) + 50, static_cast<int>(ay));
  EXPECT_TRUE(f.Timer2->Enabled());
  f.Image1->MouseUp(mbLeft, 0, static_cast<int>(ax) + 50, static_cast<int>(ay));
  f.SpeedButton20->Click();
}

// The clock program runs anew at every tick, and the window still hands the desktop at most one
// open a second: ten in ten seconds of ticks, and a button pressed within the last second opens
// nothing.
TEST_F(RunTest, AClockProgramOpensAtMostOnceASecond) {
  TMainForm& f = StartWithPoints();
  SetLines(f, 0, {"打开(https://example.org/)"});
  const int button = AddButton(f, "辅A", 100, {"打开(https://a.cn/)"});
  f.SpeedButton8Click(f.SpeedButton8);
  f.SpeedButton16Click(f.SpeedButton16);
  host.Advance(10000);  // 100 ticks
  f.SpeedButton23Click(f.SpeedButton23);
  EXPECT_EQ(host.ShellOpens, std::vector<std::string>(10, "https://example.org/"));
  EXPECT_EQ(behaviour::RunCx(f, button), 1);
  EXPECT_EQ(host.ShellOpens.size(), 10u);
}

// A loop of 打开 hands the desktop at most one target a second of the host's clock; the skipped
// opens do not stop the run, and the next run opens at once.
TEST_F(RunTest, AProgramOpensAtMostOnceASecond) {
  TMainForm& f = StartWithPoints();
  model::testing::LoggedFigure(f).Point("C", 0, 1, 0);
  model::testing::LoggedFigure(f).Variable("i", model::vsFree, "0");
  // Every move arrives at once: each of its waits lasts two ticks of Timer2, 100 ms, and a pass of
  // the loop 200 ms.
  const int loop = AddButton(f, "辅A", 100,
                             {"i=0", "循环1:当(i<40)成立", "打开(https://a.cn/)", "移动(A,B,100000)",
                              "移动(A,C,100000)", "i=i+1", "结束循环1"});
  const uint64_t start = host.Now();
  EXPECT_EQ(behaviour::RunCx(f, loop), 1);
  ASSERT_EQ(host.Now() - start, 8000u);
  EXPECT_EQ(f.vars.items[static_cast<size_t>(model::FindBl(f, "i"))].value, "40");
  // At 0, 1000, ... 7000 ms: one pass in five.
  EXPECT_EQ(host.ShellOpens, std::vector<std::string>(8, "https://a.cn/"));
  const int once = AddButton(f, "辅B", 300, {"打开(https://b.cn/)", "打开(https://b.cn/)"});
  EXPECT_EQ(behaviour::RunCx(f, once), 1);
  ASSERT_EQ(host.ShellOpens.size(), 9u);
  EXPECT_EQ(host.ShellOpens[8], "https://b.cn/");
}
