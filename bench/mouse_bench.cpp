// Speed of the mouse moves on the 800 x 600 main view (with three 200 x 150 side views), on the
// typical and the heavy courseware of the scene tests:
//  - RubberMove/<figure>: one move while a segment is built: the rubber segment erased and drawn
//    again in exclusive-or mode, after the snapping scan of the points. No redraw, so its cost
//    should not depend on the figure; goal below 0.5 ms.
//  - PointDragStep/<figure>: one step of a free point dragged along the x axis: the step, then
//    RecalcModel(1) and ReDraw; goal well under a 16 ms frame.
#include <benchmark/benchmark.h>

#include <functional>

#include "../tests/support/bench_scene.h"
#include "../tests/view/courseware_figure.h"
#include "editing/mouse.h"
#include "editing/mouse_move.h"
#include "model/engine.h"
#include "model/projection.h"
#include "model/recalc.h"
#include "platform/core/pixels.h"
#include "platform/draw/canvas.h"
#include "view/scene.h"

namespace {

using model::Engine;

// A figure, recomputed and drawn on the pictures, and a window that redraws.
struct Scene : bench_support::Scene {
  editing::MouseWindow window;

  explicit Scene(const std::function<void(Engine&)>& build) {
    build(*e);
    model::RecalcModel(*e, 1);
    view::ReDraw(*e);
    window.redraw = [this] { view::ReDraw(*e); };
  }

  // The pixel of point slot 0 moved `dx` units along x.
  draw::TPoint FirstPoint(float dx = 0) const {
    const Engine::dot& d = *e->dotPool[0];
    float sx = 0, sy = 0;
    model::ProjectToScreen(*e, e->projection, d.x + dx, d.y, d.z, sx, sy);
    return {core::TruncToInt(sx), core::TruncToInt(sy)};
  }
};

void RubberMove(benchmark::State& state, const std::function<void(Engine&)>& build) {
  Scene s(build);
  Engine& e = *s.e;
  // As the segment tool's press leaves it on point slot 0.
  draw::TCanvas& c = s.main.Canvas();
  c.Pen.Mode = draw::pmXor;
  c.Pen.Style = draw::psSolid;
  c.Pen.Color = e.curColor ^ e.backColor;
  c.Brush.Style = draw::bsClear;
  e.toolMode = model::tmSegment;
  e.toolState = model::tsFirstPoint;
  e.selList[0] = {model::otPoint, 0};
  e.selCount = 1;
  const draw::TPoint a = s.FirstPoint();
  e.anchorX = e.lastMouseX = a.x;
  e.anchorY = e.lastMouseY = a.y;
  bool far = false;
  for (auto _ : state) {
    far = !far;
    editing::MouseMove(e, s.window, false, far ? 700 : 690, far ? 80 : 95);
    benchmark::DoNotOptimize(s.main.Generation());
  }
}

void PointDragStep(benchmark::State& state, const std::function<void(Engine&)>& build) {
  Scene s(build);
  Engine& e = *s.e;
  // As a press on the x handle of the selected free point in slot 0 leaves it.
  e.selList[0] = {model::otPoint, 0};
  e.selCount = 1;
  e.toolMode = model::tmSelect;
  e.toolState = model::tsDrag;
  e.dragAxis = 1;
  const draw::TPoint from = s.FirstPoint(), to = s.FirstPoint(1);
  e.lastMouseX = from.x;
  e.lastMouseY = from.y;
  bool out = false;
  for (auto _ : state) {
    out = !out;
    const draw::TPoint p = out ? to : from;
    editing::MouseMove(e, s.window, false, p.x, p.y);
    benchmark::DoNotOptimize(s.main.Generation());
  }
}

BENCHMARK_CAPTURE(RubberMove, Typical, view::testing::BuildCourseware)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RubberMove, Heavy, view::testing::BuildHeavyCourseware)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PointDragStep, Typical, view::testing::BuildCourseware)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PointDragStep, Heavy, view::testing::BuildHeavyCourseware)->Unit(benchmark::kMillisecond);

}  // namespace
