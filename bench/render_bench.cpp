// Speed of one scene update, RecalcModel(e, 1) followed by ReDraw, on the 800 x 600 main view with
// three 200 x 150 side views:
//  - Typical: a cube with two diagonals and two filled faces, a cone on a square, a sphere and ten
//    labels, with the coordinate system shown.
//  - Heavy: 100 filled faces overlapping in a stack, 500 lines in the automatic form running
//    across them, and 20 cones, cylinders and frustums.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <string>

#include "../tests/view/courseware_figure.h"
#include "model/engine.h"
#include "model/recalc.h"
#include "platform/draw/bitmap565.h"
#include "platform/draw/canvas.h"
#include "view/scene.h"

namespace {

using model::Engine;

// Labels need a QGuiApplication; one for the whole run.
void EnsureGui() {
  static int argc = 1;
  static char name[] = "render_bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return;
  static QGuiApplication app(argc, argv);
}

// An engine with its pictures.
struct Scene {
  std::unique_ptr<Engine> e = std::make_unique<Engine>();
  draw::TBitmap main{800, 600};
  draw::TBitmap side[3] = {draw::TBitmap(200, 150), draw::TBitmap(200, 150), draw::TBitmap(200, 150)};
  draw::TBitmap565 buffer{800, 600};

  Scene() {
    EnsureGui();
    e->CreateFixedObjects();
    e->mainView = {&main, 800, 600};
    e->sideViewXY = {&side[0], 200, 150};
    e->sideViewXZ = {&side[1], 200, 150};
    e->sideViewYZ = {&side[2], 200, 150};
    e->backBuffer = &buffer;
    e->sideWidth = 200;
    e->sideHeight = 150;
    e->sideOriginX1 = e->sideOriginX2 = e->sideOriginX3 = 100;
    e->sideOriginY1 = e->sideOriginY2 = e->sideOriginY3 = 75;
  }
};

void BuildHeavy(Engine& e) {
  model::testing::LoggedFigure fig(e);
  // 100 squares of side 8 stacked along y, each shifted and tilted a little against the one before,
  // so that neighbours overlap on screen and cross each other in depth.
  for (int i = 0; i < 100; ++i) {
    const std::string p = "F" + std::to_string(i) + "_";
    const float x0 = -8 + (i % 10) * 1.2f, z0 = -6 + (i / 10) * 1.0f, y0 = -10 + i * 0.2f;
    const float tilt = ((i * 37) % 7 - 3) * 0.15f;
    const float corners[4][3] = {{x0, y0, z0}, {x0 + 8, y0 + tilt, z0}, {x0 + 8, y0 - tilt, z0 + 8},
                                 {x0, y0, z0 + 8}};
    for (int k = 0; k < 4; ++k) fig.Point(p + std::to_string(k), corners[k][0], corners[k][1], corners[k][2]);
    model::Engine::mian& m =
        fig.Face("面" + std::to_string(i), {(p + "0").c_str(), (p + "1").c_str(), (p + "2").c_str(),
                                            (p + "3").c_str()});
    m.filled = 1;
    view::testing::SetColor(m, draw::RGB(40 + i * 2, 255 - i * 2, (i * 53) % 256));
  }
  // 500 segments between corners of faces far apart in the stack, so each crosses many faces.
  for (int i = 0; i < 500; ++i) {
    const int a = (i * 7) % 100, b = (a + 30 + i % 40) % 100;
    model::Engine::line& l = fig.Line("线" + std::to_string(i), "F" + std::to_string(a) + "_" + std::to_string(i % 4),
                                      "F" + std::to_string(b) + "_" + std::to_string((i / 4) % 4));
    l.width = 1;
    l.lineForm = model::lfAuto;
  }
  // 20 solids on their own points around the stack.
  for (int i = 0; i < 20; ++i) {
    const std::string p = "S" + std::to_string(i);
    const float x = -16 + (i % 5) * 8.0f, y = 12 + (i / 5) * 3.0f;
    fig.Point(p + "a", x, y, -8);
    fig.Point(p + "b", x, y, -3);
    view::testing::SetColor(fig.Solid(p, i % 3, p + "a", p + "b"), draw::RGB(0, 100, 0));
  }
}

void Update(benchmark::State& state, Scene& s) {
  for (auto _ : state) {
    model::RecalcModel(*s.e, 1);
    view::ReDraw(*s.e);
    benchmark::DoNotOptimize(s.main.Generation());
  }
}

void BM_TypicalCourseware(benchmark::State& state) {
  Scene s;
  view::testing::BuildCourseware(*s.e);
  Update(state, s);
}
BENCHMARK(BM_TypicalCourseware)->Unit(benchmark::kMillisecond);

void BM_HeavyCourseware(benchmark::State& state) {
  Scene s;
  BuildHeavy(*s.e);
  Update(state, s);
}
BENCHMARK(BM_HeavyCourseware)->Unit(benchmark::kMillisecond);

}  // namespace
