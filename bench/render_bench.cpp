// Speed of one scene update, RecalcModel(e, 1) followed by ReDraw, on the 800 x 600 main view with
// three 200 x 150 side views, against a floor:
//  - Floor: what any update of the main view costs at least: clearing the 800 x 600 RGB565 back
//    buffer and the 800 x 600 picture and expanding the buffer into the picture, as the face fill
//    does. The typical courseware is judged by its ratio to this.
//  - Typical: a cube with two diagonals and two filled faces, a cone on a square, a sphere and ten
//    labels, with the coordinate system shown.
//  - Heavy: 100 filled faces overlapping in a stack, 500 lines in the automatic form running
//    across them, and 20 cones, cylinders and frustums.
//  - Live measurements: the typical courseware with the variable table full: "t" and 99 measured
//    variables of every kind (every measurement on each kind of object it takes, and the point
//    coordinates and a visibility), each shown in its own text box, so every update evaluates
//    them all and typesets every box anew, as each clock tick does.
//  - Typical with formulas: the typical courseware with five text boxes typeset as formulas (a
//    fraction, a root with indices, a limit, a matrix and a system), as the editor draws them.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "../tests/support/bench_scene.h"
#include "../tests/view/courseware_figure.h"
#include "behaviour/devices.h"
#include "formula/box.h"
#include "model/engine.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/draw/bitmap565.h"
#include "platform/draw/canvas.h"
#include "view/scene.h"

namespace {

using model::Engine;

using bench_support::Scene;

void Update(benchmark::State& state, Scene& s) {
  for (auto _ : state) {
    model::RecalcModel(*s.e, 1);
    view::ReDraw(*s.e);
    benchmark::DoNotOptimize(s.main.Generation());
  }
}

void BM_Floor(benchmark::State& state) {
  draw::TBitmap picture(800, 600);
  draw::TBitmap565 buffer(800, 600);
  draw::TCanvas& c = picture.Canvas();
  c.Brush = {draw::clWhite, draw::bsSolid};
  for (auto _ : state) {
    buffer.Fill(draw::clWhite);
    c.FillRect(0, 0, 800, 600);
    c.CopyFrom565(buffer, {0, 0, 800, 600}, 0, 0);
    benchmark::DoNotOptimize(picture.Generation());
  }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

void BM_TypicalCourseware(benchmark::State& state) {
  Scene s;
  view::testing::BuildCourseware(*s.e);
  Update(state, s);
}
BENCHMARK(BM_TypicalCourseware)->Unit(benchmark::kMillisecond);

void BM_HeavyCourseware(benchmark::State& state) {
  Scene s;
  view::testing::BuildHeavyCourseware(*s.e);
  Update(state, s);
}
BENCHMARK(BM_HeavyCourseware)->Unit(benchmark::kMillisecond);

// One measured variable: its source, measurement or attribute, and the objects it reads.
struct Measured {
  int source;
  int kind;  // measureKind; 0 for an attribute
  const char* attribute;
  std::vector<std::pair<int, std::string>> objects;
  const char* label;
};

// Fills the variable table of the typical courseware: "t", then the measurements of `kinds` in
// turn up to 99, each with its text box at the placement point.
void AddLiveMeasurements(Engine& e) {
  using model::otCircle, model::otLine, model::otPlane, model::otPoint;
  const std::vector<Measured> kinds = {
      {model::vsMeasure, model::mkLength, "", {{otLine, "棱0"}}, "长度"},
      {model::vsMeasure, model::mkDistance, "", {{otPoint, "A"}, {otPoint, "G"}}, "距离"},
      {model::vsMeasure, model::mkDistance, "", {{otPoint, "A"}, {otLine, "棱5"}}, "距离"},
      {model::vsMeasure, model::mkDistance, "", {{otPoint, "E"}, {otPlane, "右"}}, "距离"},
      {model::vsMeasure, model::mkDistance, "", {{otLine, "棱0"}, {otLine, "棱6"}}, "距离"},
      {model::vsMeasure, model::mkDistance, "", {{otLine, "棱3"}, {otPlane, "右"}}, "距离"},
      {model::vsMeasure, model::mkDistance, "", {{otPlane, "前"}, {otPlane, "右"}}, "距离"},
      {model::vsMeasure, model::mkAngleDeg, "", {{otPoint, "A"}, {otPoint, "B"}, {otPoint, "G"}}, "角度"},
      {model::vsMeasure, model::mkAngleRad, "", {{otPoint, "A"}, {otPoint, "B"}, {otPoint, "G"}}, "角度"},
      {model::vsMeasure, model::mkBetweenDeg, "", {{otLine, "d1"}, {otLine, "d2"}}, "夹角"},
      {model::vsMeasure, model::mkBetweenDeg, "", {{otLine, "d2"}, {otPlane, "地面"}}, "夹角"},
      {model::vsMeasure, model::mkBetweenRad, "", {{otPlane, "前"}, {otPlane, "右"}}, "夹角"},
      {model::vsMeasure, model::mkPerimeter, "", {{otCircle, "锥底"}}, "周长"},
      {model::vsMeasure, model::mkPerimeter, "", {{otPlane, "前"}}, "周长"},
      {model::vsMeasure, model::mkArea, "", {{otCircle, "球圆"}}, "面积"},
      {model::vsMeasure, model::mkArea, "", {{otPlane, "右"}}, "面积"},
      {model::vsMeasure, model::mkRadius, "", {{otCircle, "锥底"}}, "半径"},
      {model::vsMeasure, model::mkVectorLength, "", {{otPoint, "A"}, {otPoint, "G"}}, "向量的模"},
      {model::vsMeasure, model::mkVectorAlpha, "", {{otPoint, "A"}, {otPoint, "G"}}, "α"},
      {model::vsMeasure, model::mkVectorBeta, "", {{otPoint, "A"}, {otPoint, "G"}}, "β"},
      {model::vsMeasure, model::mkVectorGamma, "", {{otPoint, "A"}, {otPoint, "G"}}, "γ"},
      {model::vsMeasure, model::mkVectorAlphaRad, "", {{otPoint, "A"}, {otPoint, "G"}}, "α"},
      {model::vsMeasure, model::mkVectorBetaRad, "", {{otPoint, "A"}, {otPoint, "G"}}, "β"},
      {model::vsMeasure, model::mkVectorGammaRad, "", {{otPoint, "A"}, {otPoint, "G"}}, "γ"},
      {model::vsAttribute, 0, "x", {{otPoint, "G"}}, "X坐标"},
      {model::vsAttribute, 0, "y", {{otPoint, "G"}}, "Y坐标"},
      {model::vsAttribute, 0, "z", {{otPoint, "G"}}, "Z坐标"},
      {model::vsAttribute, 0, "v", {{otLine, "d2"}}, "是否可见"},
  };
  e.vars.count = 1;
  e.vars.items[0] = Engine::bl{};
  e.vars.items[0].name = "t";
  e.vars.items[0].value = "0";
  for (int i = 1; i < model::kVariableCapacity; ++i) {
    const Measured& m = kinds[static_cast<size_t>(i - 1) % kinds.size()];
    Engine::bl& v = e.vars.items[i];
    v = Engine::bl{};
    v.name = "m" + std::to_string(i);
    v.source = m.source;
    v.measureKind = m.kind;
    v.attribute = m.attribute;
    int* types[3] = {&v.obj1Type, &v.obj2Type, &v.obj3Type};
    std::string* names[3] = {&v.obj1Name, &v.obj2Name, &v.obj3Name};
    for (size_t k = 0; k < m.objects.size(); ++k) *types[k] = m.objects[k].first, *names[k] = m.objects[k].second;
    e.vars.count = i + 1;
    const std::string tpl = "(" + v.name + ")" + m.label + "=?";
    behaviour::AddBoundTextBox(e, i, tpl, tpl);
  }
}

void BM_LiveMeasurements(benchmark::State& state) {
  Scene s;
  view::testing::BuildCourseware(*s.e);
  AddLiveMeasurements(*s.e);
  // Every measurement must find its objects and give a value, or the figure measures less.
  model::RecalcModel(*s.e, 1);
  for (int i = 0; i < s.e->vars.count; ++i) {
    if (!s.e->vars.items[i].valid || s.e->fxblCount != model::kVariableCapacity - 1) {
      state.SkipWithError(("no value for " + s.e->vars.items[i].name).c_str());
      return;
    }
  }
  // Point G moves a little at every tick, as when it is dragged or animated, so the boxes that
  // measure it show new values each time and no text is the same as at the tick before.
  Engine::dot* g = s.e->dotPool[static_cast<size_t>(model::FindDot(*s.e, "G"))].get();
  const float x0 = g->x;
  int tick = 0;
  for (auto _ : state) {
    g->x = x0 + 0.001f * static_cast<float>(++tick % 1000);
    model::RecalcModel(*s.e, 1);
    view::ReDraw(*s.e);
    benchmark::DoNotOptimize(s.main.Generation());
  }
}
BENCHMARK(BM_LiveMeasurements)->Unit(benchmark::kMillisecond);

// An engine that typesets its text boxes, as the editor does.
class TypesettingEngine : public Engine {
 public:
  bool TypesetTextBoxHook(draw::TCanvas& c, const fxbl& d) override {
    return formula::TypesetBox(typesetter_, c, d.text, d.left, d.top, c.Font.Color);
  }

 private:
  formula::Typesetter typesetter_;
};

void BM_TypicalWithFormulas(benchmark::State& state) {
  Scene s(std::make_unique<TypesettingEngine>());
  view::testing::BuildCourseware(*s.e);
  const char* formulas[] = {"V=1/3*S*h", "AB=sqrt(AC_2_+BC_2_)", "lim(x,∞,(1+1/x))", "matrix(2,2,a;b;c;d)",
                            "lak(2,x+y=3;x-y=1)"};
  for (int i = 0; i < 5; ++i) {
    const int slot = s.e->fxblCount++;
    auto& d = s.e->fxblPool[static_cast<size_t>(slot)];
    d = std::make_unique<Engine::fxbl>();
    d->name = "式" + std::to_string(i);
    d->kind = model::dkTextBox;
    d->text = formulas[i];
    d->left = 20;
    d->top = 20 + 80.0f * static_cast<float>(i);
    d->right = 220;
    d->bottom = d->top + 60;
    d->fontName = "宋体";
    d->fontSize = 12;
    d->visible = 1;
    model::AppendLogEntry(*s.e, model::otDevice, slot);
  }
  Update(state, s);
}
BENCHMARK(BM_TypicalWithFormulas)->Unit(benchmark::kMillisecond);

}  // namespace
