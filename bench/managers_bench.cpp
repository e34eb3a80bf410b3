// Speed of the hidden-object manager's refresh on a figure that lists about 1000 rows: 400 hidden
// points of every derivation, 200 points outside the view, 200 undefined lines, 100 hidden planes,
// 50 hidden circles, 25 hidden solids, 25 hidden spheres; a shown half as many again is walked
// and left out.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/support/logged_figure.h"
#include "editing/managers.h"
#include "model/engine.h"

namespace {

using model::Engine;
using model::testing::Ref;

void BuildFigure(Engine& e) {
  model::testing::LoggedFigure fig(e);
  const int derivations[] = {model::pdMidpoint, model::pdIntersection, model::pdFoot, model::pdTranslated};
  for (int i = 0; i < 900; ++i) {
    const std::string name = "P" + std::to_string(i);
    if (i < 100) {
      fig.Point(name, float(i % 10), float(i / 10), 0);  // shown
    } else if (i < 500) {
      Engine::dot& d =
          fig.DerivedPoint(name, derivations[i % 4], {model::otPoint, "P1"}, {model::otLine, "L2"});
      d.visible = 0;
    } else if (i < 700) {
      fig.Point(name, 1000, 0, 0);  // outside the view
    } else {
      fig.Point(name, 0, 0, float(i % 5));  // shown
    }
  }
  for (int i = 0; i < 300; ++i) fig.Line("L" + std::to_string(i), "P1", "P2").defined = i < 200 ? 0 : 1;
  for (int i = 0; i < 100; ++i) fig.Face("F" + std::to_string(i), {"P1", "P2", "P3", "P4"}).visible = 0;
  for (int i = 0; i < 50; ++i) fig.Circle("C" + std::to_string(i), "P1", "P2", "P3").visible = 0;
  for (int i = 0; i < 25; ++i) fig.Solid("S" + std::to_string(i), i % 3, "P1", "P2").visible = 0;
  for (int i = 0; i < 25; ++i) fig.Sphere("Q" + std::to_string(i), "P1", "P2").visible = 0;
}

void BM_HiddenManagerRefresh(benchmark::State& state) {
  auto e = std::make_unique<Engine>();
  e->CreateFixedObjects();
  e->mainView.width = 800;
  e->mainView.height = 600;
  BuildFigure(*e);
  THideManForm form(nullptr, *e);
  for (auto _ : state) {
    form.FormShow(&form);
    benchmark::DoNotOptimize(form.StringGrid1->RowCount());
  }
  state.counters["rows"] = form.StringGrid1->RowCount() - 2;
  e->FreeFixedObjects();
}
BENCHMARK(BM_HiddenManagerRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
