// Run mode and the clock: 运行 takes a copy of the document and 停止 reads it back, so whatever
// the courseware's programs change while it runs is gone afterwards; the clock (Timer1) runs the
// clock event program and advances "t" on every tick. Also the 程序 menu, which opens the program
// browser and the event-program editor.
//
// The run and clock state (runState, the clock timer, 暂停's pressed look) lives in the engine;
// the buttons, menu items and Timer1 mirror it.
#include <memory>
#include <string>

#include "behaviour/programs.h"
#include "document/document.h"
#include "editor/main_form.h"
#include "editor/program_forms.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/records.h"
#include "platform/core/numtext.h"

using namespace forms;

void TMainForm::BindRunCommands() {
  auto bind = [this](void (TMainForm::*handler)(TObject*), std::initializer_list<TControl*> buttons,
                     std::initializer_list<TMenuItem*> items) {
    for (TControl* b : buttons) b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    for (TMenuItem* i : items) i->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
  };
  bind(&TMainForm::SpeedButton8Click, {SpeedButton8}, {S2});
  bind(&TMainForm::SpeedButton20Click, {SpeedButton20}, {T1});
  bind(&TMainForm::SpeedButton16Click, {SpeedButton16}, {N108});
  bind(&TMainForm::SpeedButton29Click, {SpeedButton29}, {P2});
  bind(&TMainForm::SpeedButton23Click, {SpeedButton23}, {N109});
  bind(&TMainForm::N48Click, {}, {N48});
  bind(&TMainForm::S3Click, {}, {S3});
  bind(&TMainForm::N77Click, {}, {N77});
  bind(&TMainForm::N78Click, {}, {N78});
  bind(&TMainForm::N75Click, {}, {N75});
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
  // Editing state: 运行 and 开始 on, the rest of the run menu waits for run mode.
  SpeedButton8->Enabled = S2->Enabled = true;
  S3->Enabled = N78->Enabled = N75->Enabled = true;
}

// 运行
void TMainForm::SpeedButton8Click(TObject*) {
  runState = 1;
  SpeedButton8->Enabled = S2->Enabled = false;
  SpeedButton20->Enabled = T1->Enabled = true;
  SpeedButton16->Enabled = N108->Enabled = true;
  TakeRunCopy();
  ReDraw();
}

// 停止: every waiting run ends, any animation and the clock end, then the document comes back as
// 运行 found it.
void TMainForm::SpeedButton20Click(TObject* Sender) {
  ++runGeneration;  // the runs waiting further up the stack run no further line
  if (stopRotationEnabled) SpeedButton31Click(Sender);
  if (SpeedButton23->Enabled || clockTimerEnabled) SpeedButton23Click(Sender);
  StopRun();
  ReloadRunCopy();
  MirrorEngineState();
  model::RecalcModel(*this, 1);
  ReDraw();
}

void TMainForm::TakeRunCopy() {
  runSnapshot = std::make_unique<core::TStringList>();
  document::SaveToStrings(*this, *runSnapshot);
  runModifiedCount_ = modifiedCount;
}

// Without a copy (a clock started outside run mode) nothing is read back. The document counts
// as changed as much as it did at 运行, so closing afterwards asks about the document as edited.
void TMainForm::ReloadRunCopy() {
  if (!runSnapshot) return;
  if (document::LoadDocument(*this, *runSnapshot, false)) modifiedCount = runModifiedCount_;
  runSnapshot.reset();
}

// 启动时钟
void TMainForm::SpeedButton16Click(TObject*) {
  EnableViewButtons(0);
  SpeedButton16->Enabled = N108->Enabled = false;
  SpeedButton29->Enabled = P2->Enabled = true;
  SpeedButton23->Enabled = N109->Enabled = true;
  vars.items[0].value = "0";
  clockTimerEnabled = true;
  MirrorEngineState();
}

// 暂停: in run mode the clock pauses or goes on.
void TMainForm::SpeedButton29Click(TObject*) {
  if (runState > 0) {
    const bool pause = clockTimerEnabled;
    clockTimerEnabled = !pause;
    clockPauseDown = pause ? 1 : 0;
    runState = pause ? 2 : 1;
  }
  MirrorEngineState();  // the button's own click changed its look: it follows the engine again
}

// 停止时钟: "t", runState and 暂停's look stay.
void TMainForm::SpeedButton23Click(TObject*) {
  EnableViewButtons(1);
  SpeedButton16->Enabled = N108->Enabled = true;
  SpeedButton29->Enabled = P2->Enabled = false;
  SpeedButton23->Enabled = N109->Enabled = false;
  clockTimerEnabled = false;
  MirrorEngineState();
  if (recording == 1) EndRecording();
}

// One clock tick, with a frame while recording. A failing clock program stops the clock and opens
// the editor on its line; the clock goes on when the editor closes, unless it was closed with 停止,
// which ends run mode.
void TMainForm::Timer1Timer(TObject*) {
  if (clockTickRunning) return;  // program 0 of an earlier tick is still running (in a wait)
  clockTickRunning = 1;
  const uint64_t generation = runGeneration;
  const int ok = behaviour::RunCx(*this, 0);
  clockTickRunning = 0;
  MirrorEngineState();  // a move the program started without waiting for it runs at once
  // The program ended run mode (停止) or the document went while it waited: "t" is no longer
  // this clock's.
  if (runGeneration != generation) return;
  if (!ok) {
    GcForm->cxIndex = 0;
    GcForm->errorNote = "(程序中第" + core::IntToStr(runErrorLine + 1) + "行有误)";
    GcForm->errorLine = runErrorLine;
    clockTimerEnabled = false;
    MirrorEngineState();
    GcForm->ShowModal();
    if (GcForm->stopRequested) {
      SpeedButton20Click(this);
      return;
    }
    clockTimerEnabled = true;
    MirrorEngineState();
  }
  behaviour::AdvanceClock(*this);
  model::RecalcModel(*this, 1);
  ReDraw();
  if (recording == 1) SaveFrame();
}

// ---- program statements that drive run mode and the clock -----------------------------------------

void TMainForm::StopRunHook() { SpeedButton20Click(this); }

void TMainForm::StartClockHook() {
  model::Engine::StartClockHook();
  MirrorEngineState();
}

void TMainForm::PauseClockHook() {
  model::Engine::PauseClockHook();
  clockPauseDown = runState == 2 ? 1 : 0;
  MirrorEngineState();
}

void TMainForm::StopClockHook() {
  clockPauseDown = 0;
  model::Engine::StopClockHook();
  MirrorEngineState();
}

// ---- 程序 ---------------------------------------------------------------------------------------------

// The 程序 menu opens: the items for one selected object follow the selection.
void TMainForm::N48Click(TObject*) {
  N51->Enabled = N71->Enabled = N77->Enabled = false;
  if (selCount != 1) return;
  N51->Enabled = true;
  const model::Engine::SelEntry s = selList[0];
  if (s.type != model::otDevice) return;
  const model::Engine::fxbl* d = model::RecordAt(fxblPool, s.index);
  if (!d) return;
  N71->Enabled = d->kind == model::dkTextBox;
  N77->Enabled = true;
}

// 程序 > 程序浏览器
void TMainForm::S3Click(TObject*) { CxForm->ShowModal(); }

// 程序 > 辅助器件点击事件程序: the program of the one selected text box or button, made when it has
// none (a full program table makes nothing and opens nothing).
void TMainForm::N77Click(TObject*) {
  if (selCount != 1 || selList[0].type != model::otDevice) return;
  model::Engine::fxbl* d = model::RecordAt(fxblPool, selList[0].index);
  if (!d) return;
  int index = model::FindCx(*this, d->programName);
  if (index < 0) {
    if (cxCount >= model::kTableSize) return;
    index = cxCount;
    auto& slot = cxPool[static_cast<size_t>(index)];
    slot = std::make_unique<model::Engine::cx>();
    if (!model::NewCx(*this, index)) {
      slot.reset();
      return;
    }
    slot->deviceName = d->name;
    d->programName = slot->name;
    ++cxCount;
  }
  GcForm->cxIndex = index;
  GcForm->ShowModal();
}

// 程序 > 系统时钟事件程序
void TMainForm::N78Click(TObject*) {
  GcForm->cxIndex = 0;
  GcForm->ShowModal();
}

// 程序 > 系统移动事件程序
void TMainForm::N75Click(TObject*) {
  GcForm->cxIndex = 1;
  GcForm->ShowModal();
}
