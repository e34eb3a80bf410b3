// Speed of one frame of the OpenGL player's scene on Mesa's software renderer (llvmpipe, through
// the test host's offscreen EGL context): a typical courseware's 100 spheres, 200 cylinders (lines
// drawn as thin cylinders, and solids) and 50 faces, lit, at 1024 x 768, the view turned and
// zoomed as the player sets it up. Spheres and cylinders are opaque (range 0) or blended (range 1,
// the player's default mode). Goal: well under 16 ms.
#include <benchmark/benchmark.h>
#include <GL/gl.h>

#include <memory>
#include <random>
#include <vector>

#include "glplayer/scene.h"
#include "platform/gl/glview.h"
#include "platform/testing/test_host.h"

namespace {

using glplayer::TOGLObject;

void BM_SceneFrame(benchmark::State& state) {
  const bool blended = state.range(0) != 0;
  testhost::TestHost host;
  forms::TForm form(nullptr);
  auto* view = new gl::TGLView(&form);
  view->SetParent(&form);
  view->Align = forms::alClient;
  form.Resize(1024, 768);
  if (!view->MakeCurrent()) {
    state.SkipWithError("no GL context");
    return;
  }
  glplayer::TSence scene(view->DeviceWidth(), view->DeviceHeight());
  scene.viewTurn = {290, 0, 0};
  scene.viewScale = {2, 2, 2};
  scene.ApplyView();
  glplayer::TLight light(0);
  light.lightPosition = {0, -1, -1, 0};
  light.lightDiffuse = light.lightSpecular = {0.3f, 0.3f, 0.3f, 1};
  light.Apply();
  scene.AddLight(&light);

  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(-15, 15), unit(-1, 1), colour(0, 1);
  std::vector<std::unique_ptr<TOGLObject>> objects;
  auto add = [&](TOGLObject* o, bool blend) {
    o->visible = 1;
    o->color = {colour(random), colour(random), colour(random)};
    o->SetMaterial();
    if (blend)
      scene.AddBlendObject(o);
    else
      scene.AddObject(o);
    objects.emplace_back(o);
  };
  for (int i = 0; i < 50; ++i) {
    const float x = at(random), y = at(random), z = at(random);
    const float face[] = {x, y, z, x + 4, y, z, x + 4, y + 3, z + 1, x, y + 3, z + 1};
    auto* o = new TOGLObject(glplayer::okPolygon, face, 4);
    o->normal = {0, -1, 3};
    add(o, false);
  }
  for (int i = 0; i < 100; ++i) {
    const float centre[] = {at(random), at(random), at(random)};
    auto* o = new TOGLObject(glplayer::okSphere, centre, 1);
    o->SetShape(glplayer::okSphere, 0, 0.5 + colour(random) * 2, 0, 0, 25);
    add(o, blended);
  }
  for (int i = 0; i < 200; ++i) {
    const float base[] = {at(random), at(random), at(random)};
    auto* o = new TOGLObject(glplayer::okFrustum, base, 1);
    // Most are lines (radius 0.06), some solids.
    const double radius = i % 10 == 0 ? 1.5 : 0.06;
    o->SetShape(glplayer::okFrustum, 3 + colour(random) * 10, radius, i % 20 == 0 ? 0 : radius, 0, 25);
    o->SetDirectionOf(unit(random), unit(random), unit(random));
    add(o, blended && radius > 1);
  }
  view->DoneCurrent();
  view->OnRender = [&](forms::TObject*) {
    scene.Render();
    glFinish();  // the frame is drawn, not only queued
  };
  for (auto _ : state) {
    view->RequestFrame();
    view->RenderPendingFrame();
  }
  view->MakeCurrent();
  objects.clear();
  view->DoneCurrent();
}
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
