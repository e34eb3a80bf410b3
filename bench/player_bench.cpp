// Speed of the stand-alone player (tavo3d.kel) on render_bench's figures, each with the clock
// program "a=t*2" (program 0, over the variables "t" and "a"), packaged behind a stub and started
// by the player's window as it starts (FormShow reads, loads, recomputes and draws the document):
//  - TypicalTick, HeavyTick: one 20 ms clock tick as Timer1 does it (program 0, "t" one step on,
//    recomputation, the player's redraw) on the typical and on the heavy figure. Goals: typical well
//    under 2 ms, heavy under 16 ms.
//  - StartToFirstDrawing: a packaged courseware (the stub of this build's program folder followed by
//    the typical figure's document) started as a process, headless, with
//    TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING set, until it ends after its event loop has shown the
//    first drawing. Goal: under 300 ms in a Release build.
//  - TicksAndRestoresMemory: resident set size before and after 10,000 clock ticks and 1,000
//    restores (恢复原状) on the typical figure, a restore after every ten ticks; it should stay flat.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/bench_scene.h"
#include "../tests/support/documents.h"
#include "../tests/support/logged_figure.h"
#include "../tests/support/stubs.h"
#include "../tests/support/temp_folder.h"
#include "../tests/view/courseware_figure.h"
#include "document/document.h"
#include "export/package.h"
#include "model/engine.h"
#include "model/recalc.h"
#include "platform/core/numtext.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"
#include "player/player_form.h"

extern char** environ;

namespace {

using model::Engine;

// A figure of courseware_figure.h with the clock program "a=t*2" over "t" (the first variable, as
// the clock expects) and "a", recomputed.
std::unique_ptr<Engine> FigureWithClock(const std::function<void(Engine&)>& build) {
  auto e = test_support::NewEngine();
  build(*e);
  model::testing::LoggedFigure fig(*e);
  fig.Variable("t", model::vsFree, "0");
  fig.Variable("a", model::vsFree, "0");
  for (int i = 0; i < e->vars.count; ++i) e->vars.items[static_cast<size_t>(i)].valid = 1;
  fig.Program("时钟", {"a=t*2"});
  model::RecalcModel(*e, 1);
  return e;
}

// The player's window under the test host, started on `figure` packaged behind a small stub.
struct PlayingCourseware {
  testhost::TestHost host;
  test_support::TempFolder folder{"player-bench"};
  player::TForm1* form = nullptr;

  explicit PlayingCourseware(const Engine& figure) {
    bench_support::EnsureGui();
    const std::string path = folder.Root() + "/courseware";
    std::ofstream(path, std::ios::binary) << test_support::TinyStub() << document::DocumentFileText(figure);
    form = forms::Application->CreateForm<player::TForm1>();
    form->selfFile = path;
    form->Show();
  }
  ~PlayingCourseware() { forms::Application->DestroyForms(); }

  // Whether the document plays with its clock program at index 0 and "t" first.
  bool Playing() const {
    return form->runSnapshot && form->cxCount > 0 && form->vars.count >= 2 && form->vars.items[0].name == "t";
  }
  double Variable(int i) const {
    double v = 0;
    return core::ParseReal(form->vars.items[static_cast<size_t>(i)].value, v) ? v : -1;
  }
  // One tick of Timer1, checked: program 0 ran and "t" moved on.
  bool CheckedTick() {
    const double t = Variable(0);
    form->Timer1Timer(form->Timer1);
    return form->runErrorProgram == -1 && Variable(0) > t && std::fabs(Variable(1) - 2 * t) < 1e-4;
  }
};

void Tick(benchmark::State& state, const std::function<void(Engine&)>& build) {
  const std::unique_ptr<Engine> figure = FigureWithClock(build);
  PlayingCourseware c(*figure);
  if (!c.Playing()) {
    state.SkipWithError("the player did not load the figure");
    return;
  }
  c.form->N5Click(c.form);  // 启动时钟
  if (!c.CheckedTick()) {
    state.SkipWithError("the clock tick did not run the clock program");
    return;
  }
  for (auto _ : state) {
    c.form->Timer1Timer(c.form->Timer1);
    benchmark::DoNotOptimize(c.form->Image1->Picture.Generation());
  }
  if (!c.form->clockTimerEnabled) state.SkipWithError("the clock stopped");
}

void BM_TypicalTick(benchmark::State& state) { Tick(state, view::testing::BuildCourseware); }
BENCHMARK(BM_TypicalTick)->Unit(benchmark::kMillisecond);

void BM_HeavyTick(benchmark::State& state) { Tick(state, view::testing::BuildHeavyCourseware); }
BENCHMARK(BM_HeavyTick)->Unit(benchmark::kMillisecond);

// Starts `program` with the environment of this process and `extra`, its output discarded; its
// exit status, or -1 when it could not be started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_StartToFirstDrawing(benchmark::State& state) {
  const std::unique_ptr<Engine> figure = FigureWithClock(view::testing::BuildCourseware);
  test_support::TempFolder folder("player-start");
  const std::string packaged = folder.Root() + "/courseware";
  if (exports::PackageCourseware(*figure, TAVO_APP_DIR, exports::kPlayerStub, packaged) != exports::PackageResult::ok) {
    state.SkipWithError("the courseware could not be packaged (is tavo3d.kel built?)");
    return;
  }
  const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING=1"};
  for (auto _ : state) {
    if (RunProgram(packaged, env) != 0) {
      state.SkipWithError("the packaged courseware did not end normally");
      break;
    }
  }
}
BENCHMARK(BM_StartToFirstDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_TicksAndRestoresMemory(benchmark::State& state) {
  const std::unique_ptr<Engine> figure = FigureWithClock(view::testing::BuildCourseware);
  PlayingCourseware c(*figure);
  if (!c.Playing()) {
    state.SkipWithError("the player did not load the figure");
    return;
  }
  constexpr int kTicksPerRestore = 10, kRestores = 1000, kWarmUp = 10;
  // A round: 启动时钟, ten ticks, 恢复原状 (which stops the clock and puts "t" back to 0).
  auto round = [&c] {
    c.form->N5Click(c.form);
    for (int k = 0; k < kTicksPerRestore; ++k) c.form->Timer1Timer(c.form->Timer1);
    c.form->N1Click(c.form);
  };
  for (int k = 0; k < kWarmUp; ++k) round();
  const double before = bench_support::ResidentKiB();
  double after = before;
  for (auto _ : state) {
    for (int k = 0; k < kRestores; ++k) round();
    after = bench_support::ResidentKiB();
  }
  if (!c.Playing() || c.form->runErrorProgram != -1) state.SkipWithError("the courseware stopped playing");
  state.counters["rss_before_KiB"] = before;
  state.counters["rss_after_KiB"] = after;
  state.counters["rss_growth_KiB"] = after - before;
}
BENCHMARK(BM_TicksAndRestoresMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
