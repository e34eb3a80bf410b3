// Speed of RecalcModel on figures made of blocks of a realistic mix of free and derived objects.
// One block fills 200 log entries: 99 points (30 free), 61 lines, 20 planes, 10 circles, 4 solids
// and a sphere, 10 variables and 5 text boxes bound to them. Ten blocks fill the construction log
// (2000 entries) and the tables about as far as a document can: 990 points, 610 ordinary and 50
// owned lines, 200 planes, 100 ordinary and 70 owned circles, 50 solids and spheres, 99 variables.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/support/logged_figure.h"
#include "model/engine.h"
#include "model/recalc.h"
#include "model/reset.h"

namespace {

using model::Engine;

// One block of the figure, built with the same builder as the tests.
class FigureMaker {
 public:
  explicit FigureMaker(Engine& e) : e_(e), fig_(e) {}

  void Block(int b) {
    const std::string p = "B" + std::to_string(b) + "_";
    auto F = [&](int i) { return p + "F" + std::to_string(i % 30); };
    auto S = [&](int i) { return p + "S" + std::to_string(i % 40); };
    auto Face = [&](int i) { return p + "面" + std::to_string(i % 20); };
    auto C = [&](int i) { return p + "圆" + std::to_string(i % 10); };
    auto Derived = [&](const std::string& name, int derivation, Ref p1, Ref p2 = {}) -> Engine::dot& {
      return fig_.DerivedPoint(name, derivation, p1, p2);
    };

    for (int i = 0; i < 30; ++i)
      fig_.Point(F(i), float(b * 7 + i % 5), float(i / 5) * 1.5f, float((i * 7) % 4));
    for (int i = 0; i < 40; ++i) fig_.Line(S(i), F(i), F(i + 1 + i / 30));
    for (int i = 0; i < 20; ++i) fig_.Face(Face(i), {F(i), F(i + 5), F(i + 11)});
    for (int i = 0; i < 10; ++i) fig_.Circle(C(i), F(i), F(i + 1), F(i + 2));
    fig_.Solid(p + "锥0", model::skCone, F(0), F(1));
    fig_.Solid(p + "柱0", model::skCylinder, F(2), F(3));
    fig_.Solid(p + "台0", model::skFrustum, F(4), F(5));
    fig_.Solid(p + "锥1", model::skCone, F(6), F(7));
    fig_.Sphere(p + "球0", F(8), F(9));

    const std::string a = p + "a", k = p + "k";
    fig_.Variable(a, model::vsFree, "1.5");
    fig_.Variable(k, model::vsFree, "0.5");
    auto M = [&](int i) { return p + "M" + std::to_string(i % 15); };
    for (int i = 0; i < 15; ++i) Derived(M(i), model::pdMidpoint, {1, F(i)}, {1, F(i + 1)});
    for (int i = 0; i < 10; ++i)
      Derived(p + "G" + std::to_string(i), model::pdFoot, {1, F(i + 10)}, {2, S(i)});
    for (int i = 0; i < 10; ++i)
      Derived(p + "X" + std::to_string(i), model::pdIntersection, {2, S(i)}, {2, S(i + 20)});
    for (int i = 0; i < 8; ++i)
      Derived(p + "L" + std::to_string(i), model::pdOnObject, {2, S(i)}).position = 0.3f;
    for (int i = 0; i < 6; ++i)
      Derived(p + "O" + std::to_string(i), model::pdOnObject, {4, C(i)}).position = 5;
    for (int i = 0; i < 5; ++i) {
      Engine::dot& t = Derived(p + "T" + std::to_string(i), model::pdTranslated, {1, M(i)});
      t.param1 = "1";
      t.param2 = a;
      t.param3 = "0";
      Engine::dot& r = Derived(p + "R" + std::to_string(i), model::pdRotated, {2, S(i + 5)}, {1, F(i + 20)});
      r.transformMode = 1;
      r.param1 = "30";
      Derived(p + "K" + std::to_string(i), model::pdScaled, {1, F(i)}, {1, M(i + 5)}).param1 = k;
      Derived(p + "W" + std::to_string(i), model::pdMirrored, {3, Face(i)}, {1, F(i + 25)});
    }

    for (int i = 0; i < 8; ++i)
      fig_.DerivedLine(p + "垂" + std::to_string(i), model::ldPerpendicular, M(i), {2, S(i + 10)});
    for (int i = 0; i < 5; ++i)
      fig_.DerivedLine(p + "平" + std::to_string(i), model::ldParallel, F(i + 3), {2, S(i + 1)});
    for (int i = 0; i < 4; ++i)
      fig_.DerivedLine(p + "分" + std::to_string(i), model::ldBisector, F(i), {1, F(i + 4)}, {1, F(i + 9)});
    for (int i = 0; i < 4; ++i)
      fig_.DerivedLine(p + "交" + std::to_string(i), model::ldPlaneIntersection, "", {3, Face(i)},
                       {3, Face(i + 1)});

    // Measurements shown in text boxes, and attributes; "t" is variable 0.
    for (int i = 0; i < 8 && e_.vars.count < model::kVariableCapacity - 1; ++i) {
      const int v = fig_.Variable(p + "v" + std::to_string(i), i % 2 ? model::vsMeasure : model::vsAttribute);
      Engine::bl& var = e_.vars.items[v];
      var.obj1Type = 1;
      var.obj1Name = M(i);
      var.attribute = "x";
      var.measureKind = model::mkDistance;
      var.obj2Type = 1;
      var.obj2Name = F(i + 7);
      if (i < 5) fig_.TextBox(p + "辅" + std::to_string(i), v).textTemplate = "d=?";
    }
  }

 private:
  using Ref = model::testing::Ref;
  Engine& e_;
  model::testing::LoggedFigure fig_;
};

// Argument: the number of blocks (200 log entries each).
void BM_RecalcModel(benchmark::State& state) {
  auto e = std::make_unique<Engine>();
  e->CreateFixedObjects();
  model::clearqj(*e);
  FigureMaker maker(*e);
  for (int b = 0; b < state.range(0); ++b) maker.Block(b);
  for (auto _ : state) model::RecalcModel(*e, 1);
  state.SetItemsProcessed(state.iterations() * e->buildLogCount);
  state.counters["log"] = e->buildLogCount;
  // Share of the points and lines that the pass found defined: the mix holds both kinds.
  int defined = 0;
  for (int i = 0; i < e->dotCount; ++i) defined += e->dotPool[i]->defined;
  for (int i = 0; i < e->lineCount; ++i) defined += e->linePool[i]->defined;
  state.counters["defined"] = double(defined) / (e->dotCount + e->lineCount);
  state.counters["us_per_100"] =
      benchmark::Counter(double(state.iterations()) * e->buildLogCount / 100,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  e->FreeFixedObjects();
}
BENCHMARK(BM_RecalcModel)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
