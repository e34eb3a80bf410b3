// The OpenGL player's scene drawn with real GL (the test host's offscreen EGL context, llvmpipe):
// projection, lighting, opaque and blended passes, lines and faces, solids along any direction,
// rings, outline texts and their display lists, and the scene's lists.
#include "glplayer/scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/gui_environment.h"
#include "platform/core/gbk.h"
#include "platform/draw/glyph_outline.h"
#include "platform/gl/glview.h"
#include "platform/testing/test_host.h"

namespace glplayer {
namespace {

using forms::TObject;
using Rgba = std::array<int, 4>;

constexpr int kSide = 200;  // the view: 200 x 200 pixels, 10 pixels per scene unit at scale 1

// A form whose inside is a GL view, with a scene on it that every frame renders.
struct SceneView {
  SceneView() : form(nullptr), view(new gl::TGLView(&form)) {
    view->SetParent(&form);
    view->Align = forms::alClient;
    form.Resize(kSide, kSide);
    WithContext([&] { scene = std::make_unique<TSence>(view->DeviceWidth(), view->DeviceHeight()); });
    view->OnRender = [this](TObject*) {
      scene->Render();
      if (afterFrame) afterFrame();
    };
  }
  ~SceneView() {
    WithContext([&] {
      owned.clear();
      texts.clear();
      scene.reset();
    });
  }
  // Runs `f` with the view's context current (making and freeing GL things outside a frame).
  void WithContext(const std::function<void()>& f) {
    ASSERT_TRUE(view->MakeCurrent());
    f();
    view->DoneCurrent();
  }
  void Frame() {
    view->RequestFrame();
    view->RenderPendingFrame();
  }
  Rgba Pixel(int x, int y) {
    std::vector<uint8_t> p = view->ReadPixels(x, y, 1, 1);
    if (p.size() != 4) return {-1, -1, -1, -1};
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel at scene point (x, y) of the unturned view at scale 1.
  Rgba At(float x, float y) {
    return Pixel(static_cast<int>(std::floor(kSide / 2 + 10 * x)), static_cast<int>(std::floor(kSide / 2 - 10 * y)));
  }
  // An object the view frees at the end, already visible.
  TOGLObject* Make(OGLKind kind, std::vector<float> xyz, Vec3 color) {
    owned.push_back(std::make_unique<TOGLObject>(kind, xyz.data(), static_cast<int>(xyz.size() / 3)));
    TOGLObject* o = owned.back().get();
    o->visible = 1;
    o->color = color;
    return o;
  }
  TOTexts* MakeText(const char* face, const std::string& text, int size = 10, draw::TColor color = draw::clWhite) {
    draw::TFont font;
    font.Name = face;
    WithContext([&] { texts.push_back(std::make_unique<TOTexts>(font, color, size)); });
    TOTexts* t = texts.back().get();
    t->visible = 1;
    t->textValue = text;
    return t;
  }

  testhost::TestHost host;
  forms::TForm form;
  gl::TGLView* view;
  std::unique_ptr<TSence> scene;
  std::vector<std::unique_ptr<TOGLObject>> owned;
  std::vector<std::unique_ptr<TOTexts>> texts;
  std::function<void()> afterFrame;
};

void ExpectNear(const Rgba& got, const Rgba& want, int tolerance, const std::string& where) {
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << where << ", channel " << i;
}

const Rgba kBlack{0, 0, 0, 255};

// A square face centred on (cx, cy) at depth z.
std::vector<float> Square(float cx, float cy, float half, float z = 0) {
  return {cx - half, cy - half, z, cx + half, cy - half, z, cx + half, cy + half, z, cx - half, cy + half, z};
}

// The box around every pixel that is not black; empty (left > right) when there is none.
struct Ink {
  int left = kSide, top = kSide, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
};
Ink InkOf(SceneView& v) {
  const std::vector<uint8_t> all = v.view->ReadPixels(0, 0, kSide, kSide);
  Ink ink;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const uint8_t* p = &all[(static_cast<size_t>(y) * kSide + x) * 4];
      if (p[0] + p[1] + p[2] > 30) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  return ink;
}

// The display lists that exist among the first `upTo` names.
std::set<GLuint> ListsInUse(GLuint upTo = 2000) {
  std::set<GLuint> lists;
  for (GLuint i = 1; i <= upTo; ++i)
    if (glIsList(i)) lists.insert(i);
  return lists;
}

bool AllFinite(const GLfloat* m, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(m[i])) return false;
  return true;
}

// --- projection and view ---

TEST(GLScene, ResizeNeverCollapsesTheProjection) {
  SceneView v;
  struct Case {
    float width, height;
    GLint wantWidth, wantHeight;
  };
  for (const Case& c : std::vector<Case>{{200, 0, 200, 1}, {0, 0, 1, 1}, {120, 80, 120, 80}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    GLint viewport[4] = {};
    GLfloat projection[16] = {};
    v.WithContext([&] {
      v.scene->Resize(c.width, c.height);
      glGetIntegerv(GL_VIEWPORT, viewport);
      glGetFloatv(GL_PROJECTION_MATRIX, projection);
      GLint mode = 0;
      glGetIntegerv(GL_MATRIX_MODE, &mode);
      EXPECT_EQ(mode, GL_MODELVIEW);
    });
    EXPECT_EQ(viewport[2], c.wantWidth);
    EXPECT_EQ(viewport[3], c.wantHeight);
    EXPECT_EQ(v.scene->height, static_cast<float>(c.wantHeight));
    EXPECT_TRUE(AllFinite(projection, 16));
    EXPECT_NE(projection[5], 0.0f);
  }
}

// At scale 1 a scene unit is 10 pixels: a face from (0, 0) to (5, 3) covers 50 x 30 pixels from
// the middle of the view; a view scale of 2 doubles it.
TEST(GLScene, OrthographicScaleIsTenPixelsPerUnit) {
  SceneView v;
  TOGLObject* face = v.Make(okPolygon, {0, 0, 0, 5, 0, 0, 5, 3, 0, 0, 3, 0}, {1, 1, 1});
  v.scene->AddObject(face);
  v.Frame();
  Ink ink = InkOf(v);
  EXPECT_EQ(ink.left, 100);
  EXPECT_EQ(ink.right, 149);
  EXPECT_EQ(ink.top, 70);
  EXPECT_EQ(ink.bottom, 99);
  v.scene->viewScale = {2, 2, 2};
  v.Frame();
  ink = InkOf(v);
  EXPECT_EQ(ink.right, 199);
  EXPECT_EQ(ink.top, 40);
}

TEST(GLScene, ApplyViewTwiceChangesNothingTheSecondTime) {
  SceneView v;
  v.scene->viewShift = {1, 2, 0};
  v.scene->viewTurn = {290, 0, 30};
  v.scene->viewScale = {2, 2, 2};
  GLfloat first[16], second[16], identity[16];
  v.WithContext([&] {
    glGetFloatv(GL_MODELVIEW_MATRIX, identity);
    v.scene->ApplyView();
    glGetFloatv(GL_MODELVIEW_MATRIX, first);
    v.scene->ApplyView();
    glGetFloatv(GL_MODELVIEW_MATRIX, second);
  });
  EXPECT_NE(std::vector<GLfloat>(first, first + 16), std::vector<GLfloat>(identity, identity + 16));
  EXPECT_EQ(std::vector<GLfloat>(first, first + 16), std::vector<GLfloat>(second, second + 16));
  EXPECT_EQ(v.scene->turnApplied, (Vec3{290, 0, 30}));
  EXPECT_EQ(v.scene->scaleApplied, (Vec3{2, 2, 2}));
}

// --- lighting ---

// A sphere of colour c facing the viewer at its centre, lit by the default light (direction
// (1, 1, 1)): c × (global ambient 0.3 + light ambient 0.5 + diffuse N.L = 1/√3), plus a trace of
// specular; with the light switched off only the global ambient is left.
TEST(GLScene, LitSphereFollowsTheLight) {
  SceneView v;
  TLight light(0);
  v.scene->AddLight(&light);
  const Vec3 c{0.4f, 0.2f, 0.1f};
  TOGLObject* ball = v.Make(okSphere, {0, 0, 0}, c);
  ball->SetShape(okSphere, 0, 5, 0, 0, 25);
  v.WithContext([&] {
    ball->SetMaterial();
    light.Apply();
  });
  v.scene->AddObject(ball);
  auto expected = [&](float factor) {
    return Rgba{static_cast<int>(std::lround(255 * c[0] * factor)), static_cast<int>(std::lround(255 * c[1] * factor)),
                static_cast<int>(std::lround(255 * c[2] * factor)), 255};
  };
  bool lightOn = false;
  v.afterFrame = [&] { lightOn = glIsEnabled(GL_LIGHT0); };
  v.Frame();  // the pass switches the light on at its end
  EXPECT_TRUE(lightOn);
  v.Frame();
  ExpectNear(v.At(0, 0), expected(0.3f + 0.5f + 1 / std::sqrt(3.0f)), 3, "lit centre");
  ExpectNear(v.At(0, 7), kBlack, 0, "outside the sphere");

  ball->visible = 0;
  v.Frame();
  ExpectNear(v.At(0, 0), kBlack, 0, "hidden sphere");

  ball->visible = 1;
  light.switchedOff = 1;
  v.Frame();
  EXPECT_FALSE(lightOn) << "disabled after the pass";
  v.Frame();
  ExpectNear(v.At(0, 0), expected(0.3f), 3, "light off: global ambient only");
}

// A face whose normal has no length (a degenerate plane) lights as a face towards the viewer
// rather than as NaN.
TEST(GLScene, FaceWithoutANormalStillLights) {
  SceneView v;
  TLight light(0);
  light.lightPosition = {0, 0, 1, 0};
  light.lightSpecular = {0, 0, 0, 1};
  v.scene->AddLight(&light);
  TOGLObject* face = v.Make(okPolygon, Square(0, 0, 5), {0.5f, 0.5f, 0.5f});
  v.WithContext([&] {
    face->SetMaterial();
    light.Apply();
    light.Enable();
  });
  v.scene->AddObject(face);
  for (const Vec3& n : {Vec3{0, 0, 1}, Vec3{0, 0, 0}}) {
    face->normal = n;
    v.Frame();
    // 0.5 × (0.3 + 0.5 + 1): lighting saturates at 0.9 of full.
    ExpectNear(v.At(0, 0), {230, 230, 230, 255}, 3, "normal " + std::to_string(n[2]));
  }
}

// --- opaque and blended passes ---

// A green face lies behind a red sphere (0.5 red). Opaque, the sphere hides it; blended, the face
// shows through the sphere's back and front: red 0.5 + 0.5 × (1 − 0.5) = 0.75, green stays 1.
TEST(GLScene, BlendedSphereShowsWhatLiesBehind) {
  struct Case {
    bool blended;
    Rgba centre;
  };
  for (const Case& c : {Case{false, {128, 0, 0, 255}}, Case{true, {191, 255, 0, 255}}}) {
    SCOPED_TRACE(c.blended ? "blended" : "opaque");
    SceneView v;
    v.scene->AddObject(v.Make(okPolygon, Square(0, 0, 8, -5), {0, 1, 0}));
    TOGLObject* ball = v.Make(okSphere, {0, 0, 0}, {0.5f, 0, 0});
    ball->SetShape(okSphere, 0, 3, 0, 0, 25);
    if (c.blended)
      v.scene->AddBlendObject(ball);
    else
      v.scene->AddObject(ball);
    v.Frame();
    ExpectNear(v.At(0, 0), c.centre, 2, "centre");
    ExpectNear(v.At(6, 0), {0, 255, 0, 255}, 0, "face beside the sphere");
    GLboolean depthWrites = GL_FALSE;
    v.WithContext([&] { glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites); });
    EXPECT_TRUE(depthWrites) << "depth writes back on after the blended pass";
  }
}

// --- lines and faces ---

TEST(GLScene, FilledAndOutlinedFaces) {
  struct Case {
    GLenum mode;
    Rgba centre, edge;
  };
  const Rgba white{255, 255, 255, 255};
  for (const Case& c : {Case{GL_FILL, white, white}, Case{GL_LINE, kBlack, white}}) {
    SCOPED_TRACE(c.mode == GL_FILL ? "fill" : "line");
    SceneView v;
    TOGLObject* face = v.Make(okPolygon, Square(0, 0, 5.05f), {1, 1, 1});
    face->polygonMode = c.mode;
    v.scene->AddObject(face);
    v.Frame();
    ExpectNear(v.At(0, 0), c.centre, 0, "centre");
    ExpectNear(v.Pixel(49, 100), c.edge, 60, "left edge");
  }
}

// A dotted line (one pixel of four) has gaps where a solid one has none.
TEST(GLScene, StippledLineHasGaps) {
  struct Case {
    uint16_t pattern;
    int minLit, maxLit;
  };
  for (const Case& c : {Case{0xFFFF, 100, 100}, Case{0x8888, 20, 60}}) {
    SCOPED_TRACE(c.pattern);
    SceneView v;
    TOGLObject* line = v.Make(okLine, {-8, 0.05f, 0, 8, 0.05f, 0}, {1, 1, 1});
    line->stipplePattern = c.pattern;
    v.scene->AddObject(line);
    v.Frame();
    int lit = 0;
    for (int x = 50; x < 150; ++x) lit += v.Pixel(x, 99)[0] > 128;
    EXPECT_GE(lit, c.minLit);
    EXPECT_LE(lit, c.maxLit);
  }
}

// --- solids and rings ---

// A cylinder or cone of height 5 from the origin along a direction, seen with the view turned so
// that +Z points up the screen: it reaches 3 units along the direction, nothing lies opposite.
TEST(GLScene, SolidsGrowAlongTheirDirection) {
  struct Case {
    const char* name;
    float topRadius;
    Vec3 direction;
    std::array<float, 2> inside, outside;  // scene points on the turned screen
  };
  const std::vector<Case> cases = {
      {"cylinder up", 1, {0, 0, 1}, {0, 3}, {0, -3}},
      {"cylinder down", 1, {0, 0, -1}, {0, -3}, {0, 3}},
      {"cone down", 0, {0, 0, -2}, {0, -2}, {0, 2}},
      {"cylinder right", 1, {3, 0, 0}, {3, 0}, {-3, 0}},
      {"cylinder down, slightly off the axis", 1, {1e-4f, 0, -1}, {0, -3}, {0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneView v;
    v.scene->viewAngle = {-90, 0, 0};
    TOGLObject* solid = v.Make(okFrustum, {0, 0, 0}, {1, 1, 0});
    solid->SetShape(okFrustum, 5, 1, c.topRadius, 0, 25);
    ASSERT_TRUE(solid->SetDirectionOf(c.direction[0], c.direction[1], c.direction[2]));
    v.scene->AddObject(solid);
    v.Frame();
    EXPECT_GT(v.At(c.inside[0], c.inside[1])[1], 100) << "along the direction";
    ExpectNear(v.At(c.outside[0], c.outside[1]), kBlack, 0, "opposite the direction");
  }
}

// Seen along its axis a solid shows the end disk that faces the viewer (its top when it points at
// the viewer, its base when it points away), opaque or blended.
TEST(GLScene, SolidsShowTheEndFacingTheViewer) {
  for (bool blended : {false, true})
    for (float z : {1.0f, -1.0f}) {
      SCOPED_TRACE(std::string(blended ? "blended" : "opaque") + (z > 0 ? " towards the viewer" : " away"));
      SceneView v;
      TOGLObject* solid = v.Make(okFrustum, {0, 0, 0}, {1, 1, 0});
      solid->SetShape(okFrustum, 5, 2, 1, 0, 25);
      ASSERT_TRUE(solid->SetDirectionOf(0, 0, z));
      if (blended)
        v.scene->AddBlendObject(solid);
      else
        v.scene->AddObject(solid);
      v.Frame();
      EXPECT_GT(v.At(0, 0)[1], 200) << "the end disk";
      EXPECT_GT(v.At(1.5f, 0)[1], 200) << (z > 0 ? "the mantle around the top" : "the base");
      ExpectNear(v.At(0, 2.5f), kBlack, 0, "beside the solid");
    }
}

TEST(GLScene, DirectionFromAVector) {
  TOGLObject o(okFrustum, nullptr, 0);
  // Too short: nothing changes.
  EXPECT_FALSE(o.SetDirectionOf(0.001f, 0, 0.002f));
  EXPECT_EQ(o.dirAngle, 0);
  EXPECT_EQ(o.dirAlpha, 90);
  // Vectors along and near the axes, of any length, give angles from 0 to 180 degrees.
  for (const Vec3& d : {Vec3{0, 0, -1}, Vec3{0.1f, 0, 0}, Vec3{0, -0.7f, 0}, Vec3{1e-3f, 0, 3.3f}, Vec3{0, 0, 0.3f}}) {
    SCOPED_TRACE(std::to_string(d[0]) + "," + std::to_string(d[1]) + "," + std::to_string(d[2]));
    ASSERT_TRUE(o.SetDirectionOf(d[0], d[1], d[2]));
    for (float a : {o.dirAlpha, o.dirBeta, o.dirAngle}) {
      EXPECT_TRUE(std::isfinite(a));
      EXPECT_GE(a, 0);
      EXPECT_LE(a, 180.001f);
    }
  }
  ASSERT_TRUE(o.SetDirectionOf(0, 2, 0));
  EXPECT_NEAR(o.dirBeta, 0, 1e-3);
  EXPECT_NEAR(o.dirAngle, 90, 1e-3);
}

// A circle draws as a ring inside its edge; a circle narrower than the ring's width (its inner
// radius below 0) is a full disk.
TEST(GLScene, RingsOfAnySize) {
  struct Case {
    const char* name;
    float radius, scale;
    std::array<float, 2> inside, outside;  // scene points at the view's scale
  };
  // The inner radius is the radius less the ring's width, 0.06.
  const std::vector<Case> cases = {
      {"small circle", 0.05f, 40, {0, 0}, {0, 3}},
      {"circle", 1, 10, {0, 9.7f}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneView v;
    v.scene->viewScale = {c.scale, c.scale, c.scale};
    TOGLObject* ring = v.Make(okDisk, {0, 0, 0}, {1, 1, 1});
    ring->SetShape(okDisk, 0, c.radius, c.radius - 0.06, 0, 25);
    v.scene->AddObject(ring);
    v.Frame();
    EXPECT_GT(v.At(c.inside[0], c.inside[1])[0], 200) << "on the ring";
    ExpectNear(v.At(c.outside[0], c.outside[1]), kBlack, 0, "off the ring");
  }
}

// --- objects and lists ---

TEST(GLScene, ObjectsKeepTheirVerticesWithinBounds) {
  std::vector<float> xyz;
  for (int i = 0; i < 150; ++i) xyz.insert(xyz.end(), {float(i), float(2 * i), 1});
  struct Case {
    OGLKind kind;
    int given, used;
  };
  for (const Case& c : std::vector<Case>{{okPolygon, 150, kMaxVertices},
                                         {okPolygon, 7, 7},
                                         {okLine, 1, 2},
                                         {okLine, 5, 2},
                                         {okSphere, 0, 1},
                                         {okFrustum, 3, 1},
                                         {okDisk, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.kind) + " with " + std::to_string(c.given));
    TOGLObject o(c.kind, xyz.data(), c.given);
    EXPECT_EQ(o.vertexCount, c.used);
    ASSERT_EQ(o.vertices.size(), static_cast<size_t>(c.used));
    for (int i = 0; i < c.used; ++i) {
      const std::array<float, 4> want =
          i < c.given ? std::array<float, 4>{float(i), float(2 * i), 1, 1} : std::array<float, 4>{0, 0, 0, 1};
      EXPECT_EQ(o.vertices[i], want) << "vertex " << i;
    }
  }
}

// Freeing an item takes it out of its list, and the later items' indices follow; the light list
// outlives ClearLists.
TEST(GLScene, FreeingTakesItemsOutOfTheirLists) {
  SceneView v;
  TSence& s = *v.scene;
  auto check = [](auto& list, auto add, auto free, auto make) {
    auto* a = make();
    auto* b = make();
    auto* c = make();
    add(a);
    add(b);
    add(c);
    free(b);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], c);
    EXPECT_EQ(a->listIndex, 0);
    EXPECT_EQ(c->listIndex, 1);
    free(a);
    free(c);
    EXPECT_TRUE(list.empty());
  };
  auto object = [] { return new TOGLObject(okSphere, nullptr, 0); };
  v.WithContext([&] {
    check(s.objectList, [&](TOGLObject* o) { s.AddObject(o); }, [&](TOGLObject* o) { s.FreeObject(o); }, object);
    check(s.blendList, [&](TOGLObject* o) { s.AddBlendObject(o); }, [&](TOGLObject* o) { s.FreeBlendObject(o); },
          object);
    check(s.textList, [&](TOTexts* t) { s.AddText(t); }, [&](TOTexts* t) { s.FreeText(t); },
          [] { return new TOTexts(draw::TFont{}, draw::clRed, 9); });
    check(s.lightList, [&](TLight* l) { s.AddLight(l); }, [&](TLight* l) { s.FreeLight(l); },
          [] { return new TLight(1); });
  });

  TLight light(0);
  TOGLObject o1(okLine, nullptr, 0), o2(okSphere, nullptr, 0);
  s.AddLight(&light);
  s.AddObject(&o1);
  s.AddBlendObject(&o2);
  EXPECT_FALSE(o1.blended);
  EXPECT_TRUE(o2.blended);
  s.ClearLists();
  EXPECT_TRUE(s.objectList.empty());
  EXPECT_TRUE(s.blendList.empty());
  EXPECT_EQ(s.lightList, std::vector<TLight*>{&light});
}

TEST(GLScene, LightNumbersStayWithinTheEightLights) {
  for (auto [n, id] : std::vector<std::pair<int, GLenum>>{{-1, GL_LIGHT0}, {0, GL_LIGHT0}, {3, GL_LIGHT3}, {9, GL_LIGHT7}})
    EXPECT_EQ(TLight(n).lightId, id) << n;
}

// Making and freeing many objects, lights and drawn texts leaves no memory (the leak checker
// watches the quadrics) and no display list behind.
TEST(GLScene, FreedItemsLeaveNothingBehind) {
  SceneView v;
  TSence& s = *v.scene;
  std::set<GLuint> before;
  v.WithContext([&] { before = ListsInUse(); });
  for (int i = 0; i < 1000; ++i) {
    for (OGLKind kind : {okLine, okPolygon, okSphere, okFrustum, okDisk}) {
      std::vector<float> xyz(9, 1.0f);
      s.AddObject(new TOGLObject(kind, xyz.data(), 3));
      s.AddBlendObject(new TOGLObject(kind, xyz.data(), 3));
    }
    s.AddLight(new TLight(i));
  }
  draw::TFont font;
  v.WithContext([&] {
    for (int i = 0; i < 1000; ++i) {
      auto* t = new TOTexts(font, draw::clWhite, 9);
      t->textValue = i % 2 ? "A1" : "十";
      t->visible = 1;
      s.AddText(t);
    }
  });
  v.Frame();
  v.WithContext([&] { EXPECT_EQ(ListsInUse(4000).size(), before.size() + 1500); });
  v.WithContext([&] {
    while (!s.objectList.empty()) s.FreeObject(s.objectList.back());
    while (!s.blendList.empty()) s.FreeBlendObject(s.blendList.front());
    while (!s.textList.empty()) s.FreeText(s.textList[s.textList.size() / 2]);
    while (!s.lightList.empty()) s.FreeLight(s.lightList.back());
    EXPECT_EQ(ListsInUse(4000), before);
  });
}

// --- texts ---

// A character drawn as an extruded outline: 20 points is 4 units per em, so "十" stands on the
// pen position at the view's centre within a box about 40 pixels wide and high.
TEST(GLSceneText, GlyphLiesInItsBox) {
  SceneView v;
  TOTexts* t = v.MakeText("宋体", "十", 20);
  v.scene->AddText(t);
  v.Frame();
  const Ink ink = InkOf(v);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 99);
  EXPECT_LE(ink.right, 141);
  EXPECT_GE(ink.top, 58);
  EXPECT_LE(ink.bottom, 108);
  EXPECT_GT(ink.right - ink.left, 25);
  EXPECT_GT(ink.bottom - ink.top, 25);
  // Two strokes, each about 40 pixels long.
  int lit = 0;
  for (int y = ink.top; y <= ink.bottom; ++y)
    for (int x = ink.left; x <= ink.right; ++x) lit += v.Pixel(x, y)[0] > 128;
  EXPECT_GT(lit, 70);
  // Moved to (3, 2) it moves by 30 and 20 pixels.
  t->textPos = {3, 2, 0};
  v.Frame();
  const Ink moved = InkOf(v);
  EXPECT_EQ(moved.left, ink.left + 30);
  EXPECT_EQ(moved.top, ink.top - 20);
}

// The faces of a glyph fill its outline and nothing else: a pixel wholly inside the contours (the
// font's nonzero rule) is lit, one wholly outside, in a hole too, stays dark.
TEST(GLSceneText, GlyphFillsItsOutline) {
  for (auto [face, text] : {std::pair{"宋体", "国"}, std::pair{"Times New Roman", "A"}, std::pair{"宋体", "何"}}) {
    SCOPED_TRACE(text);
    SceneView v;
    TOTexts* t = v.MakeText(face, text, 40);  // 8 units per em: 80 pixels
    v.scene->AddText(t);
    v.Frame();
    draw::TFont font;
    font.Name = face;
    const draw::GlyphOutline outline = draw::GlyphOutlineOf(font, text);
    // The winding number of the contours around the point (x, y) of the view.
    auto winding = [&](float x, float y) {
      const std::array<float, 2> p{(x - 100) / 80, (100 - y) / 80};
      int w = 0;
      for (const auto& c : outline.contours)
        for (size_t i = 0, n = c.size(); i < n; ++i) {
          const auto& a = c[i];
          const auto& b = c[(i + 1) % n];
          const float side = (b[0] - a[0]) * (p[1] - a[1]) - (p[0] - a[0]) * (b[1] - a[1]);
          if (a[1] <= p[1] && b[1] > p[1] && side > 0) ++w;
          if (a[1] > p[1] && b[1] <= p[1] && side < 0) --w;
        }
      return w;
    };
    int inside = 0, outside = 0;
    for (int y = 10; y < 110; ++y)
      for (int x = 95; x < 185; ++x) {
        int filled = 0;
        for (auto [dx, dy] : {std::pair{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}})
          filled += winding(x + dx, y + dy) != 0;
        if (filled == 5) {
          ++inside;
          EXPECT_GT(v.Pixel(x, y)[0], 200) << "inside at " << x << "," << y;
        } else if (filled == 0) {
          ++outside;
          EXPECT_LT(v.Pixel(x, y)[0], 30) << "outside at " << x << "," << y;
        }
      }
    EXPECT_GT(inside, 300);
    EXPECT_GT(outside, 3000);
  }
}

// Every face of an extruded glyph lights from outside: turned to show its front, its left wall or
// its back to a light behind the viewer, the grey glyph (0.5) shows 0.5 × (0.3 + 0.5 + 1), with
// culling on (a scene of texts only) or off (as any object before the texts leaves it).
TEST(GLSceneText, GlyphFacesLightFromOutside) {
  for (bool objectBefore : {false, true})
    for (float turn : {0.0f, 90.0f, 180.0f}) {
      SCOPED_TRACE(std::to_string(turn) + (objectBefore ? " after an object" : ""));
      SceneView v;
      TLight light(0);
      light.lightPosition = {0, 0, 1, 0};
      light.lightSpecular = {0, 0, 0, 1};
      v.scene->AddLight(&light);
      if (objectBefore) v.scene->AddObject(v.Make(okLine, {50, 50, 0, 60, 50, 0}, {1, 1, 1}));
      TOTexts* t = v.MakeText("Times New Roman", "I", 40, draw::RGB(128, 128, 128));
      t->textAngle = {0, turn, 0};
      v.WithContext([&] {
        light.Apply();
        light.Enable();
      });
      v.scene->AddText(t);
      v.Frame();
      // The brightest pixel of a row through the middle of the letter's stem.
      int brightest = 0;
      for (int x = 0; x < kSide; ++x) brightest = std::max(brightest, v.Pixel(x, 75)[0]);
      EXPECT_NEAR(brightest, 230, 4);
      // Its darkest lit pixel: no face shows its unlit inside.
      int darkest = 255;
      for (int x = 0; x < kSide; ++x)
        if (int red = v.Pixel(x, 75)[0]; red > 30) darkest = std::min(darkest, red);
      EXPECT_GT(darkest, 150);
    }
}

// Every character gets one display list, made the first time it is drawn: "十十A十" makes two,
// a second draw makes none; a lead byte left at the end is dropped.
TEST(GLSceneText, EachCharacterBuildsOneListOnce) {
  SceneView v;
  TOTexts* t = v.MakeText("宋体", "十十A十");
  v.scene->AddText(t);
  std::set<GLuint> before, first, second;
  v.WithContext([&] { before = ListsInUse(); });
  v.Frame();
  EXPECT_EQ(t->GlyphListCount(), 2u);
  v.WithContext([&] { first = ListsInUse(); });
  EXPECT_EQ(first.size(), before.size() + 2);
  const Ink fourCharacters = InkOf(v);
  v.Frame();
  v.WithContext([&] { second = ListsInUse(); });
  EXPECT_EQ(second, first);
  EXPECT_EQ(t->GlyphListCount(), 2u);
  // Four characters of 20 pixels each.
  EXPECT_GT(fourCharacters.right - fourCharacters.left, 65);

  // "十" followed by a lone lead byte draws as "十" alone.
  std::vector<uint8_t> alone, withLeadByte;
  for (auto [text, pixels] : {std::pair{std::string("十"), &alone}, std::pair{std::string("十\x81"), &withLeadByte}}) {
    SceneView w;
    TOTexts* u = w.MakeText("宋体", text);
    w.scene->AddText(u);
    w.Frame();
    EXPECT_EQ(u->GlyphListCount(), 1u);
    *pixels = w.view->ReadPixels(0, 0, kSide, kSide);
  }
  EXPECT_EQ(alone, withLeadByte);
}

// Two texts in different faces each keep their own; a text given another face makes its glyphs
// again in that face.
TEST(GLSceneText, TextsKeepTheirOwnFonts) {
  auto drawn = [](const std::vector<const char*>& faces, size_t which) {
    SceneView v;
    std::vector<TOTexts*> texts;
    for (const char* face : faces) texts.push_back(v.MakeText(face, "AB", 20));
    v.scene->AddText(texts[which]);
    v.Frame();
    return v.view->ReadPixels(0, 0, kSide, kSide);
  };
  const std::vector<uint8_t> serif = drawn({"Times New Roman"}, 0), song = drawn({"宋体"}, 0);
  ASSERT_NE(serif, song) << "the faces differ";
  EXPECT_EQ(drawn({"Times New Roman", "宋体"}, 0), serif);
  EXPECT_EQ(drawn({"Times New Roman", "宋体"}, 1), song);

  SceneView v;
  TOTexts* t = v.MakeText("Times New Roman", "AB", 20);
  v.scene->AddText(t);
  v.Frame();
  EXPECT_EQ(v.view->ReadPixels(0, 0, kSide, kSide), serif);
  draw::TFont song9;
  song9.Name = "宋体";
  v.WithContext([&] { t->SetFont(song9, draw::clWhite, 20); });
  EXPECT_EQ(t->GlyphListCount(), 0u);
  v.Frame();
  EXPECT_EQ(v.view->ReadPixels(0, 0, kSide, kSide), song);
}

TEST(GLSceneText, FontGivesColourAndGlyphScale) {
  SceneView v;
  draw::TFont font;
  v.WithContext([&] {
    TOTexts t(font, draw::RGB(255, 51, 0), 15);
    EXPECT_EQ(t.glyphScale, (Vec3{3, 3, 3}));
    EXPECT_EQ(t.textColor, (Vec3{1, 0.2f, 0}));
  });
}

// A text's display lists go with it.
TEST(GLSceneText, ListsAreFreedWithTheText) {
  SceneView v;
  std::set<GLuint> before, drawn, after;
  v.WithContext([&] { before = ListsInUse(); });
  TOTexts* t = v.MakeText("宋体", "立体几何 3D");
  v.scene->AddText(t);
  v.Frame();
  v.WithContext([&] {
    drawn = ListsInUse();
    v.scene->FreeText(t);
    (void)v.texts.front().release();  // freed by the scene
    v.texts.clear();
    after = ListsInUse();
  });
  EXPECT_EQ(drawn.size(), before.size() + 7);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace glplayer
