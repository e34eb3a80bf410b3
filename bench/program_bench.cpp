// Speed of run mode on the typical courseware of render_bench with a clock program and a point
// animation running:
//  - ClockAndAnimationTick: one clock tick as Timer1 does it (program 0, "t" one step on,
//    recomputation, redraw) and one animation tick as Timer2 does it (the 20 channels stepped,
//    recomputation, redraw). Program 0 has about 120 lines: 30 coordinate assignments from t, a
//    50-pass 循环, four 判断 blocks with 显示/隐藏 and a 字符串赋值. Goal: well under 5 ms.
//  - PlainLoop: statements per second of a loop that only counts.
//  - RunawayLoop: how long the runaway bounds (100000 statements, 1000 ms) take to stop a 循环
//    that never ends. Goal: well under 1 s.
//  - ClockTicksMemory: resident set size before and after 100,000 clock ticks without drawing;
//    it should stay flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/bench_scene.h"
#include "../tests/support/logged_figure.h"
#include "../tests/view/courseware_figure.h"
#include "behaviour/animation.h"
#include "behaviour/programs.h"
#include "model/engine.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "platform/core/numtext.h"
#include "view/scene.h"

namespace {

using bench_support::Scene;
using model::Engine;

// The clock program (program 0) and its variables: "t" first, as the clock expects, then x, y and
// z of ten points of the figure that the program moves with t.
void AddClockProgram(Engine& e) {
  model::testing::LoggedFigure fig(e);
  fig.Variable("t", model::vsFree, "0");
  for (const char* name : {"i", "k", "u", "w", "r", "q"}) fig.Variable(name, model::vsFree, "0");
  e.vars.items[static_cast<size_t>(fig.Variable("s", model::vsFree, ""))].valueType = model::vtString;

  struct Driven {
    const char* point;
    float x, y, z;  // where it stands in the figure
  };
  const Driven driven[10] = {{"E", -3, -3, 6}, {"F", 3, -3, 6}, {"G", 3, 3, 6},  {"H", -3, 3, 6},
                             {"S", 12, 0, 7},  {"Q", -11, 0, 6}, {"P1", 8, -4, 0}, {"P2", 16, -4, 0},
                             {"P3", 16, 4, 0}, {"P4", 8, 4, 0}};
  std::vector<std::string> lines = {"注释 时钟程序:十个点随t摆动,再算一个和,按t的正负显示或隐藏两个点"};
  for (int k = 0; k < 10; ++k) {
    const Driven& d = driven[k];
    const std::string p = d.point, phase = std::to_string(k);
    lines.push_back("// 点" + p);
    fig.PointAttribute(p + "x", p, "x");
    fig.PointAttribute(p + "y", p, "y");
    fig.PointAttribute(p + "z", p, "z");
    lines.push_back(p + "x = " + core::FormatReal(d.x) + " + 0.5*sin(t+" + phase + ")");
    lines.push_back(p + "y = " + core::FormatReal(d.y) + " + 0.5*cos(t+" + phase + ")");
    lines.push_back(p + "z = " + core::FormatReal(d.z) + " + 0.3*sin(2*t) * cos(t)");
  }
  lines.insert(lines.end(), {"// 五十遍的循环", "i = 0", "k = 0", "循环1:当(i<50)成立", "i = i + 1"});
  for (int k = 0; k < 4; ++k)
    lines.push_back(k % 2 == 0 ? "u = sin(i*0.1 + t) * " + std::to_string(k + 1) : "w = cos(i*0.1 - t) + u*u");
  lines.insert(lines.end(), {"k = k + u*w", "结束循环1"});
  const char* conditions[4] = {"sin(t)>0", "sin(t)<=0", "cos(t)>0", "cos(t)<=0"};
  const char* shows[4] = {"显示(O1)", "隐藏(O1)", "显示(O2)", "隐藏(O2)"};
  for (int b = 0; b < 4; ++b) {
    const std::string label = std::to_string(b + 1);
    lines.push_back("// 判断" + label);
    lines.push_back("判断" + label + ":如果(" + conditions[b] + ")则执行");
    lines.push_back(shows[b]);
    for (int k = 0; k < 12; ++k)
      lines.push_back(k % 2 == 0 ? "r = r*0.5 + k/" + std::to_string(k + 2) : "q = fmod(r + " + label + ", 7)");
    lines.push_back("结束判断" + label);
  }
  lines.insert(lines.end(), {"// 字符串", "字符串赋值(s,时钟在走)"});
  fig.Program("", lines);
  for (int i = 0; i < e.vars.count; ++i) e.vars.items[static_cast<size_t>(i)].valid = 1;
}

// Twenty running point-animation channels on twenty added points: ten moving straight to a point
// of the figure (started again at arrival, so they never end) and ten moving along cube edges, a
// face diagonal, an edge of the ground square, the two filled faces and the circles of the cone
// and the sphere.
struct Animation {
  struct Start {
    int channel, point;
    float x, y, z;
  };
  std::vector<Start> moves;

  explicit Animation(Engine& e) {
    model::testing::LoggedFigure fig(e);
    const char* targets[10] = {"A", "B", "C", "D", "O1", "O2", "S", "Q", "P1", "P3"};
    for (int k = 0; k < 10; ++k) {
      const float x = -20.0f + 4.0f * float(k), y = -12, z = 10;
      fig.Point("M" + std::to_string(k + 1), x, y, z);
      Engine::AnimChannel& c = e.animChannels[static_cast<size_t>(k)];
      c = Engine::AnimChannel{};
      c.kind = 1;
      c.point = model::FindDot(e, "M" + std::to_string(k + 1));
      c.target = model::FindDot(e, targets[k]);
      c.speed = float(2 + k % 3);
      const Engine::dot& t = *e.dotPool[static_cast<size_t>(c.target)];
      const float d = std::sqrt((t.x - x) * (t.x - x) + (t.y - y) * (t.y - y) + (t.z - z) * (t.z - z));
      c.dirX = (t.x - x) / d, c.dirY = (t.y - y) / d, c.dirZ = (t.z - z) / d;
      moves.push_back({k, c.point, x, y, z});
    }
    struct Carried {
      int type;
      const char* carrier;
      const char* mode;
      float speed;
    };
    const Carried carried[10] = {
        {model::otLine, "棱0", "双向", 3},  {model::otLine, "棱1", "双向", -3}, {model::otLine, "d1", "双向", 4},
        {model::otLine, "地P1", "双向", 2}, {model::otLine, "棱2", "单向", 3},  {model::otLine, "棱9", "单向", 2},
        {model::otPlane, "前", "单向", 3},  {model::otPlane, "右", "双向", 4},  {model::otCircle, "锥底", "单向", 5},
        {model::otCircle, "球圆", "单向", -4}};
    for (int k = 0; k < 10; ++k) {
      const Carried& a = carried[k];
      fig.Point("N" + std::to_string(k + 1), 0, 0, 0);
      Engine::AnimChannel& c = e.animChannels[static_cast<size_t>(10 + k)];
      c = Engine::AnimChannel{};
      c.kind = 3;
      c.point = model::FindDot(e, "N" + std::to_string(k + 1));
      c.carrierType = a.type;
      c.carrier = a.type == model::otLine    ? model::FindLine(e, a.carrier)
                  : a.type == model::otPlane ? model::FindMian(e, a.carrier)
                                             : model::FindYuan(e, a.carrier);
      c.speed = a.speed;
      c.mode = a.mode;
      if (a.type == model::otLine) {
        const Engine::line& l = *e.linePool[static_cast<size_t>(c.carrier)];
        const Engine::dot& p = *e.dotPool[static_cast<size_t>(model::FindDot(e, l.end1Name))];
        const Engine::dot& q = *e.dotPool[static_cast<size_t>(model::FindDot(e, l.end2Name))];
        const float d = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
        c.dirX = (q.x - p.x) / d, c.dirY = (q.y - p.y) / d, c.dirZ = (q.z - p.z) / d;
      }
    }
    e.animCount = 20;
    e.animTicks = 0;
    e.animPaused = 0;
    e.viewAnim = 0;
    e.animTimerEnabled = true;
  }

  // Channels that arrived start again from their first place.
  void Rearm(Engine& e) const {
    for (const Start& s : moves) {
      Engine::AnimChannel& c = e.animChannels[static_cast<size_t>(s.channel)];
      if (c.kind != 0) continue;
      Engine::dot& d = *e.dotPool[static_cast<size_t>(s.point)];
      d.x = s.x, d.y = s.y, d.z = s.z;
      c.kind = 1;
    }
  }
};

// One clock tick without the redraw, as Timer1 does it: program 0, "t" one step on in single
// precision, recomputation. False when program 0 failed.
bool ClockTick(Engine& e) {
  const int ok = behaviour::RunCx(e, 0);
  Engine::bl& t = e.vars.items[0];
  double value = 0;
  if (!core::ParseReal(t.value, value)) value = 0;
  t.value = core::FormatReal(static_cast<float>(value) + e.clockStep);
  model::RecalcModel(e, 1);
  return ok == 1;
}

// The typical courseware in run mode with the clock program and the animation.
struct RunningCourseware {
  Scene s;
  std::unique_ptr<Animation> animation;

  RunningCourseware() {
    view::testing::BuildCourseware(*s.e);
    AddClockProgram(*s.e);
    model::RecalcModel(*s.e, 1);
    animation = std::make_unique<Animation>(*s.e);
    model::RecalcModel(*s.e, 1);
    s.e->runState = 1;
    s.e->clockTimerEnabled = true;
  }
};

void BM_ClockAndAnimationTick(benchmark::State& state) {
  RunningCourseware c;
  Engine& e = *c.s.e;
  const int lines = e.cxPool[0]->textLineCount;
  for (auto _ : state) {
    if (!ClockTick(e)) {
      state.SkipWithError("the clock program failed");
      break;
    }
    view::ReDraw(e);
    if (behaviour::AnimationTick(e) != behaviour::AnimationTickResult::kMoved) {
      state.SkipWithError("the animation stopped");
      break;
    }
    view::ReDraw(e);
    c.animation->Rearm(e);
    benchmark::DoNotOptimize(c.s.main.Generation());
  }
  state.counters["program_lines"] = lines;
}
BENCHMARK(BM_ClockAndAnimationTick)->Unit(benchmark::kMillisecond);

// "i" counts to state.range(0): 3n + 2 statements (the first assignment, n + 1 loop headers, n
// increments and n loop ends).
void BM_PlainLoop(benchmark::State& state) {
  Engine e;
  e.CreateFixedObjects();
  model::testing::LoggedFigure fig(e);
  e.vars.items[static_cast<size_t>(fig.Variable("i", model::vsFree, "0"))].valid = 1;
  const int n = static_cast<int>(state.range(0));
  const int p = fig.Program("", {"i=0", "循环1:当(i<" + std::to_string(n) + ")成立", "i=i+1", "结束循环1"});
  for (auto _ : state) {
    if (behaviour::RunCx(e, p) != 1) {
      state.SkipWithError("the loop failed");
      break;
    }
  }
  state.counters["statements"] =
      benchmark::Counter(double(3 * n + 2) * double(state.iterations()), benchmark::Counter::kIsRate);
  e.FreeFixedObjects();
}
BENCHMARK(BM_PlainLoop)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RunawayLoop(benchmark::State& state) {
  Engine e;
  e.CreateFixedObjects();
  model::testing::LoggedFigure fig(e);
  e.vars.items[static_cast<size_t>(fig.Variable("i", model::vsFree, "0"))].valid = 1;
  e.runStatementLimit = 100000;
  e.runTimeLimitMs = 1000;
  const int p = fig.Program("", {"i=0", "循环1:当(1=1)成立", "i=i+1", "结束循环1"});
  for (auto _ : state) {
    if (behaviour::RunCx(e, p) != 0) {
      state.SkipWithError("the runaway loop was not stopped");
      break;
    }
  }
  e.FreeFixedObjects();
}
BENCHMARK(BM_RunawayLoop)->Unit(benchmark::kMillisecond);

void BM_ClockTicksMemory(benchmark::State& state) {
  RunningCourseware c;
  Engine& e = *c.s.e;
  constexpr int kWarmUp = 100, kTicks = 100000;
  for (int k = 0; k < kWarmUp; ++k) ClockTick(e);
  const double before = bench_support::ResidentKiB();
  double after = before;
  for (auto _ : state) {
    for (int k = 0; k < kTicks; ++k)
      if (!ClockTick(e)) {
        state.SkipWithError("the clock program failed");
        break;
      }
    after = bench_support::ResidentKiB();
  }
  state.counters["rss_before_KiB"] = before;
  state.counters["rss_after_KiB"] = after;
  state.counters["rss_growth_KiB"] = after - before;
}
BENCHMARK(BM_ClockTicksMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
