// The OpenGL player's scene at 1024 × 768 on Mesa's software renderer (EGL surfaceless, through
// the test host), with the triangles each frame sends:
//  - the build of the capacity document's scene, and its update without a frame;
//  - the capacity document's first frame;
//  - one animation tick (a point moved, RecalcModel(1), the update, the frame, finished) of the
//    typical courseware and of a heavy one (100 points, 200 lines half of them cylinders, 50 filled
//    and 20 open faces, 10 solids, 5 spheres, 20 circles, 100 labels of which 30 Chinese).
// Run it once as it is and once with LP_NUM_THREADS=1 for llvmpipe's single-thread figure.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../tests/support/documents.h"
#include "../tests/support/full_document.h"
#include "../tests/support/bench_scene.h"
#include "../tests/support/logged_figure.h"
#include "../tests/support/stubs.h"
#include "../tests/support/temp_folder.h"
#include "../tests/view/courseware_figure.h"
#include "glplayer/glplayer_form.h"
#include "model/recalc.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"

namespace {

using model::Engine;

// The heavy courseware of the header.
void BuildHeavy(Engine& e) {
  model::testing::LoggedFigure fig(e);
  auto name = [](const char* prefix, int i) { return std::string(prefix) + std::to_string(i); };
  for (int i = 0; i < 100; ++i) {
    Engine::dot& d = fig.Point(name("P", i), static_cast<float>(i % 10) * 2 - 10, static_cast<float>(i / 10) * 2 - 10,
                               static_cast<float>((i * 7) % 5));
    d.labelShown = 1;
    d.labelFontName = "宋体";
    d.labelFontSize = 10;
    d.labelText = i < 30 ? "点" + std::to_string(i) : name("P", i);
  }
  for (int i = 0; i < 200; ++i) {
    Engine::line& l = fig.Line(name("L", i), name("P", i % 100), name("P", (i * 3 + 1) % 100));
    l.lineForm = i % 2 ? model::lfAuto : model::lfDash;
  }
  for (int i = 0; i < 70; ++i)
    fig.Face(name("F", i), {name("P", i), name("P", i + 1), name("P", i + 11), name("P", i + 10)}).filled = i < 50 ? 1 : 0;
  for (int i = 0; i < 10; ++i) fig.Solid(name("S", i), i % 3, name("P", i), name("P", i + 50));
  for (int i = 0; i < 5; ++i) fig.Sphere(name("Q", i), name("P", 20 + i), name("P", 21 + i));
  for (int i = 0; i < 20; ++i) fig.Circle(name("C", i), name("P", 40 + i), name("P", 41 + i), name("P", 52 + i));
}

// A player window showing the document `build` makes, its first frame drawn.
class Shown {
 public:
  explicit Shown(const std::function<void(Engine&)>& build) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    bench_support::EnsureGui();
    auto e = test_support::NewEngine();
    build(*e);
    model::RecalcModel(*e, 1);
    const std::string path = temp_.Root() + "/courseware";
    core::WriteFileReplacing(path, test_support::TinyStub() + test_support::DocumentOf(*e).Text());
    form = forms::Application->CreateForm<glplayer::TMainForm>(core::ToNativePath(path));
    form->ClientWidth = 1024;
    form->ClientHeight = 768;
    form->Show();
    host_.ProcessMessages();
  }
  ~Shown() { forms::Application->DestroyForms(); }

  // One frame drawn and finished; the triangles it sent.
  long Frame() {
    form->ReDraw();
    GLuint query = 0;
    form->GLView1->MakeCurrent();
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    form->GLView1->RenderPendingFrame();
    form->GLView1->MakeCurrent();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    glFinish();
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    return static_cast<long>(primitives);
  }

  testhost::TestHost host_;
  test_support::TempFolder temp_{"glbench"};
  glplayer::TMainForm* form = nullptr;
};

void CapacityDocument(Engine& e) {
  auto full = test_support::FullDocument();
  core::TStringList lines = test_support::DocumentOf(*full);
  document::LoadDocument(e, lines);
}

void BM_BuildCapacityScene(benchmark::State& state) {
  Shown s(CapacityDocument);
  s.form->GLView1->MakeCurrent();
  for (auto _ : state) s.form->CreatViewModel();
  state.counters["objects"] = static_cast<double>(s.form->built.size());
}
BENCHMARK(BM_BuildCapacityScene)->Unit(benchmark::kMillisecond);

void BM_UpdateCapacityScene(benchmark::State& state) {
  Shown s(CapacityDocument);
  for (auto _ : state) s.form->DataUpdate();
}
BENCHMARK(BM_UpdateCapacityScene)->Unit(benchmark::kMillisecond);

void BM_CapacityFrame(benchmark::State& state) {
  Shown s(CapacityDocument);
  long triangles = 0;
  for (auto _ : state) triangles = s.Frame();
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_CapacityFrame)->Unit(benchmark::kMillisecond);

// One tick: the first point one step on, recomputed, the scene updated, the frame drawn.
void Tick(benchmark::State& state, const std::function<void(Engine&)>& build) {
  Shown s(build);
  long triangles = 0;
  float x = 0;
  for (auto _ : state) {
    s.form->dotPool[0]->x = (x += 0.01f);
    model::RecalcModel(*s.form, 1);
    s.form->DataUpdate();
    triangles = s.Frame();
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
void BM_TypicalTick(benchmark::State& state) { Tick(state, view::testing::BuildCourseware); }
BENCHMARK(BM_TypicalTick)->Unit(benchmark::kMillisecond);
void BM_HeavyTick(benchmark::State& state) { Tick(state, BuildHeavy); }
BENCHMARK(BM_HeavyTick)->Unit(benchmark::kMillisecond);

}  // namespace
