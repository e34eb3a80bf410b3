// Speed of one scene update, RecalcModel(e, 1) followed by ReDraw, on the 800 x 600 main view with
// three 200 x 150 side views, against a floor:
//  - Floor: what any update of the main view costs at least: clearing the 800 x 600 RGB565 back
//    buffer and the 800 x 600 picture and expanding the buffer into the picture, as the face fill
//    does. The typical courseware is judged by its ratio to this.
//  - Typical: a cube with two diagonals and two filled faces, a cone on a square, a sphere and ten
//    labels, with the coordinate system shown.
//  - Heavy: 100 filled faces overlapping in a stack, 500 lines in the automatic form running
//    across them, and 20 cones, cylinders and frustums.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/support/bench_scene.h"
#include "../tests/view/courseware_figure.h"
#include "model/engine.h"
#include "model/recalc.h"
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

}  // namespace
