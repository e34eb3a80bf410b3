#include "model/reset.h"

#include <algorithm>

#include "model/lookup.h"
#include "model/records.h"

namespace model {

namespace {

// Frees the ordinary records in slots 0 .. count-1, never reaching `end`, where the table's
// fixed records begin, however large a count a document brought.
template <class Pool>
void FreeOrdinary(Pool& pool, int& count, int end) {
  for (int i = 0; i < std::min(count, end); ++i) pool[i].reset();
  count = 0;
}

// An owned region fills downward from `top`: slots top .. top+1-owned.
int OwnedBottom(int top, int owned) { return top + 1 - std::clamp(owned, 0, top + 1); }

// Frees the owned record in `slot` and moves the owned records below it up by one. A slot
// outside the owned region (an axis, or nothing found) frees nothing.
template <class Pool>
void FreeOwned(Pool& pool, int top, int& owned, int slot) {
  const int bottom = OwnedBottom(top, owned);
  if (slot < bottom || slot > top) return;
  pool[slot].reset();
  for (int k = slot; k > bottom; --k) pool[k] = std::move(pool[k - 1]);
  --owned;
}

// Frees whatever is left in an owned region: owned records that no solid or sphere named.
template <class Pool>
void FreeOwnedRest(Pool& pool, int top, int& owned) {
  for (int k = OwnedBottom(top, owned); k <= top; ++k) pool[k].reset();
  owned = 0;
}


void FreeSolids(Engine& e) {
  for (int i = 0; i < std::min(e.yuanzuiCount, kTableSize); ++i) {
    const Engine::yuanzui* s = e.yuanzuiPool[i].get();
    if (!s) continue;
    FreeOwnedCircle(e, s->circle1Name);
    if (s->kind == skCylinder || s->kind == skFrustum) FreeOwnedCircle(e, s->circle2Name);
    FreeOwnedLine(e, s->axisLineName);
    e.yuanzuiPool[i].reset();
  }
  e.yuanzuiCount = 0;
}

void FreeSpheres(Engine& e) {
  for (int i = 0; i < std::min(e.qiuCount, kTableSize); ++i) {
    const Engine::qiu* q = e.qiuPool[i].get();
    if (!q) continue;
    FreeOwnedCircle(e, q->circleName);
    FreeOwnedLine(e, q->axisLineName);
    e.qiuPool[i].reset();
  }
  e.qiuCount = 0;
}

// Programs 0 and 1: the clock event and the move event program, "程序A" and "程序B".
void MakeEventPrograms(Engine& e) {
  for (int kind : {prClockEvent, prMoveEvent}) {
    const int slot = e.cxCount;
    e.cxPool[slot] = std::make_unique<Engine::cx>();
    NewCx(e, slot);  // cannot refuse: the table holds at most one program here
    e.cxPool[slot]->kind = kind;
    e.cxPool[slot]->spareInt = -1;
    ++e.cxCount;
  }
}

void ResetVariables(Engine& e) {
  for (Engine::bl& v : e.vars.items) {
    v.name.clear();
    v.valid = 1;
    v.spareFlag = 0;
    v.evalMark = 0;
  }
  e.vars.count = 1;
  Engine::bl& t = e.vars.items[0];
  t.name = "t";
  t.source = vsFree;
  t.valueType = vtNumber;
  t.value = "0";
}

}  // namespace

bool AppendLogEntry(Engine& e, int type, int slot) {
  if (!e.CanAddLogEntry()) return false;
  e.BuildLog[e.buildLogCount++] = Engine::LogEntry{0, type, type, slot, 0, 0, 0, 0};
  return true;
}

void FreeOwnedLine(Engine& e, const std::string& name) {
  FreeOwned(e.linePool, kFirstOwnedLineSlot, e.ownedLineCount, FindLine(e, name));
}

void FreeOwnedCircle(Engine& e, const std::string& name) {
  FreeOwned(e.yuanPool, kFirstOwnedCircleSlot, e.ownedYuanCount, FindYuan(e, name));
}

bool RemoveLogEntry(Engine& e, int drawType, int recalcType, int slot) {
  const int count = std::clamp(e.buildLogCount, 0, kLogCapacity);
  auto& log = e.BuildLog;
  int found = 0;
  while (found < count &&
         !(log[found].drawType == drawType && log[found].recalcType == recalcType && log[found].slot == slot))
    ++found;
  if (found == count) return false;

  for (int k = found; k + 1 < count; ++k) {
    log[k] = log[k + 1];
    if (log[k].drawType == drawType && log[k].recalcType == recalcType && log[k].slot > slot) --log[k].slot;
  }
  e.buildLogCount = count - 1;
  return true;
}

void SetAxesShown(Engine& e, int shown) {
  e.showAxes = shown;
  if (auto& origin = e.dotPool[kOriginSlot]) origin->visible = shown;
  for (int slot : {kAxisXSlot, kAxisYSlot, kAxisZSlot})
    if (auto& axis = e.linePool[slot]) axis->visible = shown;
}

void clearqj(Engine& e, const ResetOptions& options) {
  ++e.runGeneration;  // runs waiting on the old document end
  // The tables. Ordinary circles go before the solids and spheres, so that finding an owner's
  // circles by name reaches only the owned ones.
  FreeOrdinary(e.dotPool, e.dotCount, kOriginSlot);
  FreeOrdinary(e.linePool, e.lineCount, kAxisXSlot);
  FreeOrdinary(e.yuanPool, e.yuanCount, kTableSize);
  FreeSolids(e);
  FreeSpheres(e);
  FreeOwnedRest(e.linePool, kFirstOwnedLineSlot, e.ownedLineCount);
  FreeOwnedRest(e.yuanPool, kFirstOwnedCircleSlot, e.ownedYuanCount);
  FreeOrdinary(e.mianPool, e.mianCount, kTempPlaneSlot);
  FreeOrdinary(e.fxblPool, e.fxblCount, kTableSize);
  FreeOrdinary(e.cxPool, e.cxCount, kTableSize);
  if (options.eventPrograms) MakeEventPrograms(e);
  ResetVariables(e);
  e.buildLogCount = 0;
  e.selCount = 0;

  // Per-document settings.
  e.webIntro.clear();
  e.runState = 0;
  e.nextDeviceX = 10;
  e.nextDeviceY = 10;
  e.projection = pjOblique;
  SetAxesShown(e, 1);
  e.backColor = 0xFFFFFF;
  e.curColor = 0;
  e.foreColor = 0;
  for (int* counter :
       {&e.dotNameCounter, &e.lineNameCounter, &e.mianNameCounter, &e.yuanNameCounter, &e.yuanzuiNameCounter,
        &e.qiuNameCounter, &e.fxblNameCounter, &e.blNameCounter, &e.cxNameCounter})
    *counter = -1;
  e.clockStep = 0.05f;
  e.animTimerEnabled = false;
  e.clockTimerEnabled = false;
  e.animPaused = 0;
  e.animCount = 0;
  e.dragKind = 0;
  e.dragIndex = 0;
  e.centreMark.clear();
  e.mirrorMark.clear();
  e.axisMark.clear();
  e.vectorMarkStart.clear();
  e.vectorMarkEnd.clear();
  e.valueDecimals = 2;
  e.pluginCounter = 1;
  e.modifiedCount = 0;
  if (options.selectTool) {
    e.toolMode = 0;  // the select tool
    e.toolState = 0;
  }

  e.AfterReset();
}

}  // namespace model
