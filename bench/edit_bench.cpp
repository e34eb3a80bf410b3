// Speed of the editing commands on a figure at the log's capacity (2000 entries) whose every
// object depends on one free point P: 499 points each the midpoint of P and the one before, 500
// segments from P, 500 faces on P and two of the points, 500 circles about the points through P.
//  - Delete: 删除 of P, the whole cascade (marking and packing every table).
//  - SelectDescendants: 选择后代 of P.
//  - MenuEnabling/<menu>: one opening of a menu (its enabling handler) with 1000 entries selected.
//  - PressScan: a press of the select tool where nothing lies, so that every point, solid, sphere,
//    line, circle, plane and device is tried, on the figure as recomputed and drawn.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <string>

#include "../tests/support/logged_figure.h"
#include "editing/delete.h"
#include "editing/edit_commands.h"
#include "editing/mouse.h"
#include "editor/main_form.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"

namespace {

using model::Engine;

void BuildCapacityFigure(Engine& e) {
  model::testing::LoggedFigure f(e);
  f.Point("P", 0, 0, 0);
  std::string previous = "P";
  for (int i = 1; i < 500; ++i) {
    const std::string name = "Q" + std::to_string(i);
    f.DerivedPoint(name, model::pdMidpoint, {model::otPoint, "P"}, {model::otPoint, previous});
    previous = name;
  }
  auto point = [](int i) { return i == 0 ? std::string("P") : "Q" + std::to_string(i); };
  for (int i = 0; i < 500; ++i) f.Line("线" + std::to_string(i), "P", point(i));
  for (int i = 0; i < 500; ++i) f.Face("面" + std::to_string(i), {"P", point(i), point((i + 1) % 500)});
  for (int i = 0; i < 500; ++i) f.Circle("圆" + std::to_string(i), point(i), "P", point((i + 1) % 500));
}

std::unique_ptr<Engine> NewFigure() {
  auto e = std::make_unique<Engine>();
  e->CreateFixedObjects();
  model::clearqj(*e);
  BuildCapacityFigure(*e);
  return e;
}

void Delete(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto e = NewFigure();
    e->selList[0] = {model::otPoint, 0};
    e->selCount = 1;
    state.ResumeTiming();
    editing::DeleteSelection(*e);
    benchmark::DoNotOptimize(e->dotCount);
    state.PauseTiming();
    if (e->buildLogCount != 0) state.SkipWithError("the cascade left objects");
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(Delete)->Unit(benchmark::kMillisecond);

void SelectDescendants(benchmark::State& state) {
  auto e = NewFigure();
  for (auto _ : state) {
    e->selList[0] = {model::otPoint, 0};
    e->selCount = 1;
    editing::SelectDependants(*e, true);
    benchmark::DoNotOptimize(e->selCount);
  }
  // 1999 descendants, as many as the selection holds.
  if (e->selCount != model::kSelectionCapacity) state.SkipWithError("the selection is not full");
}
BENCHMARK(SelectDescendants)->Unit(benchmark::kMillisecond);

// The editor's window under the test host, holding the capacity figure with its first 1000
// objects selected.
TMainForm& Editor() {
  static int argc = 1;
  static char name[] = "edit_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  static testhost::TestHost host;
  static TMainForm* form = [] {
    TMainForm* f = forms::Application->CreateForm<TMainForm>();
    f->Show();
    BuildCapacityFigure(*f);
    f->selCount = 0;
    for (int i = 0; i < 500; ++i) f->selList[f->selCount++] = {model::otPoint, i};
    for (int i = 0; i < 500; ++i) f->selList[f->selCount++] = {model::otLine, i};
    return f;
  }();
  return *form;
}

void PressScan(benchmark::State& state) {
  auto e = NewFigure();
  model::RecalcModel(*e, 1);
  editing::MouseWindow w;  // no window: nothing to redraw or refresh
  for (auto _ : state) {
    e->toolState = model::tsIdle;
    editing::MousePress(*e, w, false, false, 3, 597);
    benchmark::DoNotOptimize(e->selCount);
  }
  if (e->toolState != model::tsRubberBand) state.SkipWithError("the press hit something");
}
BENCHMARK(PressScan)->Unit(benchmark::kMillisecond);

template <class Open>
void MenuEnabling(benchmark::State& state, Open open) {
  TMainForm& f = Editor();
  for (auto _ : state) open(f);
}
BENCHMARK_CAPTURE(MenuEnabling, edit, [](TMainForm& f) { f.N1->Click(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MenuEnabling, display, [](TMainForm& f) { f.N56->Click(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MenuEnabling, construct, [](TMainForm& f) { f.N24->Click(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MenuEnabling, transform, [](TMainForm& f) { f.B3->Click(); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MenuEnabling, popup, [](TMainForm& f) { f.PopupMenu2->Popup(0, 0); })
    ->Unit(benchmark::kMicrosecond);

}  // namespace
