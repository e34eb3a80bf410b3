// The exports of a figure: the VRML scene of a document at table capacity (built in memory and
// written), and the main view saved as a BMP and as a JPEG picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "../tests/support/documents.h"
#include "../tests/support/bench_scene.h"
#include "../tests/view/courseware_figure.h"
#include "export/pictures.h"
#include "export/vrml.h"
#include "model/engine.h"
#include "model/names.h"
#include "model/recalc.h"
#include "model/records.h"
#include "model/reset.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/draw/bmp.h"
#include "view/scene.h"

namespace {

using model::Engine;

using test_support::Place;

// About 990 labelled points, 940 labelled lines, 200 four-sided planes, 100 labelled circles, 50
// solids (cones, cylinders and frustums in turn) and 10 spheres, with the values the scene writer
// reads already in place (as a recomputation leaves them).
std::unique_ptr<Engine> CapacityFigure() {
  // Points come first because lines, planes, circles, solids and spheres below all take their
  // names, and some their coordinates, from dotPool.
  auto e = test_support::NewEngine();
  for (int i = 0; i < 990; ++i) {
    Engine::dot& d = Place(e->dotPool, i);
    model::NewDot(*e, i);
    d.x = 0.1f * float(i);
    d.y = -0.37f * float(i % 17);
    d.z = std::sin(0.01f * float(i)) * 5;
    d.labelShown = 1;
    d.labelText = d.name;
    d.labelFontSize = 12;
    d.colorR = i % 256;
    // The count goes up only once the slot is filled, so it never covers a half-built entry; the
    // loops below keep the same order.
    e->dotCount = i + 1;
  }
  for (int i = 0; i < 940; ++i) {
    // No Place call here, unlike the other tables: the slot is dereferenced on the next line, so
    // NewLine must have left an object in it.
    model::NewLine(*e, i);
    Engine::line& l = *e->linePool[i];
    // The last line, i = 939, ends at point 946, so i + 7 stays below the 990 points made above.
    const Engine::dot &a = *e->dotPool[i], &b = *e->dotPool[i + 7];
    l.end1Name = a.name;
    l.end2Name = b.name;
    // Nothing recomputes this figure before it is exported, so the end coordinates are copied by
    // hand and must match the named points.
    l.x1 = a.x, l.y1 = a.y, l.z1 = a.z, l.x2 = b.x, l.y2 = b.y, l.z2 = b.z;
    l.labelShown = 1;
    l.labelText = "线" + std::to_string(i);
    l.labelFontSize = 10;
    e->lineCount = i + 1;
  }
  for (int i = 0; i < 200; ++i) {
    Engine::mian& m = Place(e->mianPool, i);
    model::NewMian(*e, i);
    m.vertexCount = m.polyCount = 4;
    for (int k = 0; k < 4; ++k) {
      // Each plane takes four points of its own: plane 0 uses 0 to 3, plane 199 uses 796 to 799.
      // Corner k fills polyXYZ[3k] to polyXYZ[3k + 2], so k = 3 writes 9 to 11.
      const Engine::dot& d = *e->dotPool[i * 4 + k];
      m.vertexNames[k] = d.name;
      m.polyXYZ[3 * k] = d.x, m.polyXYZ[3 * k + 1] = d.y, m.polyXYZ[3 * k + 2] = d.z;
    }
    m.filled = i % 2;
    e->mianCount = i + 1;
  }
  for (int i = 0; i < 100; ++i) {
    Engine::yuan& y = Place(e->yuanPool, i);
    model::NewYuan(*e, i);
    y.point1Name = e->dotPool[i]->name;
    y.point2Name = e->dotPool[i + 1]->name;
    y.point3Name = e->dotPool[i + 2]->name;
    y.a = 0.2f, y.b = 0.3f, y.c = 0.9f;
    y.radius = 1 + 0.01f * float(i);
    y.labelShown = 1;
    y.labelText = "圆" + std::to_string(i);
    e->yuanCount = i + 1;
  }
  for (int i = 0; i < 50; ++i) {
    Engine::yuanzui& s = Place(e->yuanzuiPool, i);
    // If no name is returned, the solid gets an empty one and the build goes on.
    s.name = model::NextYuanzuiName(*e).value_or("");
    s.kind = i % 3 == 0 ? model::skCone : i % 3 == 1 ? model::skCylinder : model::skFrustum;
    s.point1Name = e->dotPool[i]->name;
    s.point2Name = e->dotPool[i + 30]->name;
    // The second radius follows the kind: 1 for a frustum, 2 for a cylinder (equal to the first),
    // 0 for a cone, which closes to a tip.
    s.radius1 = 2, s.radius2 = s.kind == model::skFrustum ? 1.0f : s.kind == model::skCylinder ? 2.0f : 0.0f;
    e->yuanzuiCount = i + 1;
  }
  for (int i = 0; i < 10; ++i) {
    Engine::qiu& q = Place(e->qiuPool, i);
    q.name = model::NextQiuName(*e).value_or("");
    // Spheres sit on points 0, 50, up to 450.
    q.point1Name = e->dotPool[i * 50]->name;
    q.radius = 3;
    e->qiuCount = i + 1;
  }
  return e;
}

// Building the whole scene text and writing it to a file.
void BM_VrmlCapacityDocument(benchmark::State& state) {
  // Built before the loop, so the figure's construction is not timed.
  const auto e = CapacityFigure();
  const std::string path = core::JoinPath(core::PrivateTempDir(), "bench.wrl");
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = exports::VrmlSceneText(*e, 0.5f, 0.5f, "http://www.example.com");
    bytes = text.size();
    // After an error the loop runs no further iteration, but the lines below it still run and
    // remove the file.
    if (!core::WriteFileReplacing(path, text)) state.SkipWithError("the file was not written");
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  core::RemoveFile(path);
}
BENCHMARK(BM_VrmlCapacityDocument)->Unit(benchmark::kMillisecond);

// The typical courseware's main view, 800 × 600, as 另存为图片 saves it.
void SavePicture(benchmark::State& state, exports::PictureFormat format, const char* name) {
  bench_support::Scene s;
  view::testing::BuildCourseware(*s.e);
  // Recomputing has to precede the redraw, which draws from the recomputed values; both happen
  // once, outside the timing.
  model::RecalcModel(*s.e, 1);
  view::ReDraw(*s.e);
  const std::string path = core::JoinPath(core::PrivateTempDir(), name);
  for (auto _ : state)
    if (!exports::SavePicture(s.main, path, format)) state.SkipWithError("the file was not written");
  // The size is read back from the file after the loop, since SavePicture yields only success or
  // failure.
  std::string bytes;
  core::ReadFile(path, bytes);
  state.counters["bytes"] = static_cast<double>(bytes.size());
  core::RemoveFile(path);
}

// BENCHMARK registers a function taking only the state, so each format gets a wrapper that
// supplies the format and file name.
void BM_SaveBmp(benchmark::State& state) { SavePicture(state, exports::PictureFormat::bmp, "bench.bmp"); }
BENCHMARK(BM_SaveBmp)->Unit(benchmark::kMillisecond);

void BM_SaveJpeg(benchmark::State& state) { SavePicture(state, exports::PictureFormat::jpeg, "bench.jpg"); }
BENCHMARK(BM_SaveJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
