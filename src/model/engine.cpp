#include "model/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>

#include "model/lookup.h"
#include "model/records.h"

namespace model {

namespace {

struct FixedAxis {
  int slot;
  const char* name;
  float x1, y1, z1, x2, y2, z2;
};

constexpr FixedAxis kAxes[] = {
    {kAxisXSlot, "坐标轴X", -20, 0, 0, 20, 0, 0},
    {kAxisYSlot, "坐标轴Y", 0, -40, 0, 0, 40, 0},
    {kAxisZSlot, "坐标轴Z", 0, 0, -20, 0, 0, 20},
};

struct FixedPlane {
  int slot;
  const char* name;
  float a, b, c, d;
  int kind;
};

constexpr FixedPlane kFixedPlanes[] = {
    // Scratch plane: recomputation writes the base plane of solids into it.
    {kTempPlaneSlot, "LS面", 0, 0, 1, 0, pkTemporary},
    {kPlaneXYSlot, "XY面", 0, 0, 1, 0, pkCoordinate},
    {kPlaneXZSlot, "XZ面", 0, 1, 0, 0, pkCoordinate},
    {kPlaneYZSlot, "YZ面", 1, 0, 0, 0, pkCoordinate},
};

}  // namespace

// Each fixed object starts from the defaults of its kind's initialiser (label texts, colour, line
// form, width, point form from the current settings; the planes come out (0, 0, 200) since the
// current colour is black when the window is made), then gets what makes it what it is. The
// label texts are those of the name the initialiser gives while its kind counts no record: the
// origin's is "A" and every axis's "线A" (the axes are in no count, so each gets the first line
// name). Taking no generated name keeps this from ever being refused.
void Engine::CreateFixedObjects() {
  auto origin = std::make_unique<dot>();
  FillDot(*this, *origin, "A");
  origin->name = "原点";
  dotPool[kOriginSlot] = std::move(origin);

  for (const FixedAxis& s : kAxes) {
    auto axis = std::make_unique<line>();
    FillLine(*this, *axis, "线A");
    axis->x1 = s.x1;
    axis->y1 = s.y1;
    axis->z1 = s.z1;
    axis->x2 = s.x2;
    axis->y2 = s.y2;
    axis->z2 = s.z2;
    axis->name = s.name;
    axis->end1Name = "自动";
    axis->end2Name = "自动";
    axis->kind = lkSegment;
    linePool[s.slot] = std::move(axis);
  }

  for (const FixedPlane& s : kFixedPlanes) {
    auto plane = std::make_unique<mian>();
    FillMian(*this, *plane, s.name);
    plane->a = s.a;
    plane->b = s.b;
    plane->c = s.c;
    plane->d = s.d;
    plane->kind = s.kind;
    mianPool[s.slot] = std::move(plane);
  }
}

void Engine::FreeFixedObjects() {
  dotPool[kOriginSlot].reset();
  for (const FixedAxis& s : kAxes) linePool[s.slot].reset();
  for (const FixedPlane& s : kFixedPlanes) mianPool[s.slot].reset();
}

uint64_t Engine::ProgramSerial::Next() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void Engine::TakeDocumentFrom(Engine& other) {
  ++runGeneration;  // runs waiting on the document it had end
  // Every slot below the fixed objects of a table; the line table's owned region lies below the
  // axes, the circle table's reaches its top.
  auto swapBelow = [](auto& mine, auto& theirs, int end) {
    std::swap_ranges(mine.begin(), mine.begin() + end, theirs.begin());
  };
  swapBelow(dotPool, other.dotPool, kOriginSlot);
  swapBelow(linePool, other.linePool, kAxisXSlot);
  swapBelow(mianPool, other.mianPool, kTempPlaneSlot);
  std::swap(yuanPool, other.yuanPool);
  std::swap(yuanzuiPool, other.yuanzuiPool);
  std::swap(qiuPool, other.qiuPool);
  std::swap(fxblPool, other.fxblPool);
  std::swap(cxPool, other.cxPool);
  for (int Engine::*count : {&Engine::dotCount, &Engine::lineCount, &Engine::ownedLineCount, &Engine::mianCount,
                             &Engine::yuanCount, &Engine::ownedYuanCount, &Engine::yuanzuiCount, &Engine::qiuCount,
                             &Engine::fxblCount, &Engine::cxCount, &Engine::buildLogCount, &Engine::dotNameCounter,
                             &Engine::lineNameCounter, &Engine::mianNameCounter, &Engine::yuanNameCounter,
                             &Engine::yuanzuiNameCounter, &Engine::qiuNameCounter, &Engine::fxblNameCounter,
                             &Engine::blNameCounter, &Engine::cxNameCounter, &Engine::pluginCounter,
                             &Engine::originX, &Engine::originY, &Engine::viewWidth, &Engine::viewHeight,
                             &Engine::showAxes, &Engine::projection, &Engine::showLabels,
                             &Engine::showPointAuxLines, &Engine::nextDeviceX, &Engine::nextDeviceY})
    std::swap(this->*count, other.*count);
  std::swap(vars, other.vars);
  std::swap(BuildLog, other.BuildLog);
  std::swap(scale, other.scale);
  std::swap(backColor, other.backColor);
  std::swap(foreColor, other.foreColor);
  std::swap(roundValues, other.roundValues);
  std::swap(description, other.description);

  const auto takeVisible = [](auto& mine, const auto& theirs) {
    if (mine && theirs) mine->visible = theirs->visible;
  };
  takeVisible(dotPool[kOriginSlot], other.dotPool[kOriginSlot]);
  for (const FixedAxis& s : kAxes) takeVisible(linePool[s.slot], other.linePool[s.slot]);
}

// --- Hooks of program statements ------------------------------------------------------------

namespace {

void ResetClockVariable(Engine& e) {
  const int t = FindBl(e, "t");
  if (t >= 0) e.vars.items[t].value = "0";
}

}  // namespace

void Engine::StartClockHook() {
  ResetClockVariable(*this);
  clockTimerEnabled = true;
}

void Engine::PauseClockHook() {
  const bool paused = runState == 2;
  clockTimerEnabled = paused;
  runState = paused ? 1 : 2;
}

void Engine::StopClockHook() {
  clockTimerEnabled = false;
  ResetClockVariable(*this);
  RedrawHook();
}

void Engine::CloseHook() {
  if (runState > 0) Message("此按钮仅在编译后的课件中起作用,用于退出课件");
}

void Engine::RestoreHook() { Message("此按钮仅在编译课件和网络课件中起作用,用于将课件恢复打开时的初始状态"); }

uint64_t Engine::NowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace model
