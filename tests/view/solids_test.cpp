// Cones, cylinders, frustums and spheres: their silhouettes, the split of their end circles into
// front and back arcs, their selection marks, and the records a document can leave broken.
#include "view/solids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "courseware_figure.h"
#include "model/lookup.h"
#include "scene_fixture.h"
#include "view/faces.h"
#include "view/hidden_lines.h"
#include "view/scene.h"

namespace view {
namespace {

using draw::TColor;
using draw::TPoint;
using model::Engine;
using model::pjIsometric;
using model::pjOblique;
using testing::SavePicture;
using testing::SceneTest;

constexpr TColor kSolid = draw::RGB(0, 120, 0);

class SolidsTest : public SceneTest {
 protected:
  // A solid `name` from (x1, y1, z1) to (x2, y2, z2); its circles are name + "底" and name + "顶".
  Engine::yuanzui& Solid(int kind, float x1, float y1, float z1, float x2, float y2, float z2,
                         const std::string& name = "体") {
    Point(name + "底心", x1, y1, z1);
    Point(name + "顶心", x2, y2, z2);
    Engine::yuanzui& s = fig.Solid(name, kind, name + "底心", name + "顶心");
    Paint(s, kSolid);
    return s;
  }
  int CircleSlot(const std::string& name) const { return model::FindYuan(e, name); }
  TPoint Vertex(int circle, int i) const {
    const Engine::yuan& y = *e.yuanPool[circle];
    return {y.screenXY[2 * i], y.screenXY[2 * i + 1]};
  }
  int Count(int circle) const { return e.yuanPool[circle]->polyCount; }
  // Whether a pixel of colour c lies within one pixel of (x, y).
  bool Near(float x, float y, TColor c) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Px(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == c) return true;
    return false;
  }
  // Whether the edge i -> i+1 of a circle's polygon is drawn as a line (1) or not (0): the pixels
  // across the edge halfway along its longer axis, where no end dot lies. -1 for an edge shorter
  // than two pixels on both axes, which has no pixel between its ends.
  int EdgeDrawn(int circle, int i) const {
    const TPoint a = Vertex(circle, i), b = Vertex(circle, i + 1);
    const int dx = b.x - a.x, dy = b.y - a.y;
    if (std::abs(dx) < 2 && std::abs(dy) < 2) return -1;
    for (int k = -1; k <= 1; ++k) {
      const bool across = std::abs(dx) >= std::abs(dy);
      const int x = across ? a.x + dx / 2 : a.x + dx / 2 + k;
      const int y = across ? a.y + dy / 2 + k : a.y + dy / 2;
      if (Px(x, y) == kSolid) return 1;
    }
    return 0;
  }
  // Which side of the line a -> b the point p lies on (> 0 left, < 0 right, screen y down).
  static double Side(TPoint a, TPoint b, TPoint p) {
    return double(b.x - a.x) * (p.y - a.y) - double(b.y - a.y) * (p.x - a.x);
  }
  void DrawSolid() {
    Recalc();
    DrawYuanzui(e, e.yuanzuiCount - 1);
  }
};

// The tangent points found for a cone's apex: every point of the base polygon lies on one side of
// each silhouette line (within the polygon's pixel rounding), the two lie on either side of the
// axis, and the base polygon now starts at the first with the second at index i2.
TEST_F(SolidsTest, ConeSilhouetteTouchesTheBaseCurve) {
  for (const int projection : {pjOblique, pjIsometric}) {
    SCOPED_TRACE(projection);
    e.projection = projection;
    if (projection == pjOblique) Solid(model::skCone, 0, 0, 0, 0, 0, 6);
    Recalc();
    const int base = CircleSlot("体底");
    float ax, ay, bx, by;
    Screen(0, 0, 0, ax, ay);
    Screen(0, 0, 6, bx, by);
    const TPoint apex{static_cast<int>(bx), static_cast<int>(by)};
    SolidOutlineResult r;
    ASSERT_EQ(SolidOutline(e, 0, base, -1, static_cast<int>(ax), static_cast<int>(ay), apex.x, apex.y, r), 1);
    const TPoint t1{static_cast<int>(r.x[0]), static_cast<int>(r.y[0])};
    const TPoint t2{static_cast<int>(r.x[1]), static_cast<int>(r.y[1])};
    EXPECT_EQ(Vertex(base, 0), t1);
    EXPECT_EQ(Vertex(base, r.i2), t2);
    EXPECT_EQ(r.i1, 0);
    for (const TPoint t : {t1, t2}) {
      double left = 0, right = 0;
      for (int i = 0; i < Count(base); ++i) {
        // Distance in pixels of each vertex from the silhouette line, by side.
        const double d = Side(apex, t, Vertex(base, i)) / std::hypot(t.x - apex.x, t.y - apex.y);
        left = std::max(left, d);
        right = std::max(right, -d);
      }
      EXPECT_LT(std::min(left, right), 1.5) << "both sides of the line through " << t.x << "," << t.y;
    }
    const TPoint centre{static_cast<int>(ax), static_cast<int>(ay)};
    EXPECT_LT(Side(apex, centre, t1) * Side(apex, centre, t2), 0);
  }
}

TEST_F(SolidsTest, ConeDrawsItsSilhouetteLinesToTheTangentPoints) {
  Solid(model::skCone, 0, 0, 0, 0, 0, 6);
  DrawSolid();
  SavePicture(main, "v2_cone.png");
  const int base = CircleSlot("体底");
  float bx, by;
  Screen(0, 0, 6, bx, by);
  // After the drawing the polygon starts at the first tangent point.
  const TPoint t1 = Vertex(base, 0);
  EXPECT_TRUE(Near((bx + t1.x) / 2, (by + t1.y) / 2, kSolid));
  EXPECT_TRUE(Near(bx, (by + 300) / 2, kSolid)) << "the axis";
}

TEST_F(SolidsTest, ConeWithTheApexInsideItsBaseHasNoSilhouette) {
  Solid(model::skCone, 0, 0, 0, 0, 0, 0.2f);
  Recalc();
  float ax, ay, bx, by;
  Screen(0, 0, 0, ax, ay);
  Screen(0, 0, 0.2f, bx, by);
  SolidOutlineResult r;
  EXPECT_EQ(SolidOutline(e, 0, CircleSlot("体底"), -1, static_cast<int>(ax), static_cast<int>(ay),
                         static_cast<int>(bx), static_cast<int>(by), r),
            0);
}

// A cylinder's silhouette lines start at the base vertex farthest from the axis's image and its
// mirror, and run parallel to the axis.
TEST_F(SolidsTest, CylinderSilhouetteRunsFromTheWidestPointsAlongTheAxis) {
  Solid(model::skCylinder, 0, 0, 0, 4, 0, 3);
  Recalc();
  float ax, ay, bx, by;
  Screen(0, 0, 0, ax, ay);
  Screen(4, 0, 3, bx, by);
  const int a[2] = {static_cast<int>(ax), static_cast<int>(ay)},
            b[2] = {static_cast<int>(bx), static_cast<int>(by)};
  const int base = CircleSlot("体底");
  SolidOutlineResult r;
  ASSERT_EQ(SolidOutline(e, 1, base, CircleSlot("体顶"), a[0], a[1], b[0], b[1], r), 1);
  const float widest = DistPointLine2D(r.x[0], r.y[0], a[0], a[1], b[0], b[1]);
  for (int i = 0; i < Count(base); ++i)
    EXPECT_LE(DistPointLine2D(Vertex(base, i).x, Vertex(base, i).y, a[0], a[1], b[0], b[1]), widest);
  EXPECT_GT(widest, 40);  // radius 3 at 20 pixels a unit
  EXPECT_FLOAT_EQ(r.x[2] - r.x[0], b[0] - a[0]);
  EXPECT_FLOAT_EQ(r.y[2] - r.y[0], b[1] - a[1]);
  EXPECT_FLOAT_EQ(r.x[3] - r.x[1], b[0] - a[0]);
  EXPECT_FLOAT_EQ((r.x[0] + r.x[1]) / 2, a[0]);
  // The drawing joins them.
  DrawSolid();
  SavePicture(main, "v2_cylinder.png");
  EXPECT_TRUE(Near((r.x[0] + r.x[2]) / 2, (r.y[0] + r.y[2]) / 2, kSolid));
  EXPECT_TRUE(Near((r.x[1] + r.x[3]) / 2, (r.y[1] + r.y[3]) / 2, kSolid));
}

// A frustum whose axis points straight at the viewer (isometric, along (1, 1, 1)) has an axis of
// no length on screen: it draws its two plain circles, with no silhouette and no dotted arc.
TEST_F(SolidsTest, FrustumSeenAlongItsAxisDrawsItsPlainCircles) {
  e.projection = pjIsometric;
  Solid(model::skFrustum, 0, 0, 0, 2, 2, 2);
  DrawSolid();
  SavePicture(main, "v2_frustum_endon.png");
  for (const char* name : {"体底", "体顶"}) {
    SCOPED_TRACE(name);
    const int c = CircleSlot(name);
    ASSERT_GT(Count(c), 10);
    for (int i = 0; i + 1 < Count(c); ++i) EXPECT_NE(EdgeDrawn(c, i), 0) << i;
  }
  // Nothing outside the outer circle around the centre (400, 300).
  double outer = 0;
  const int base = CircleSlot("体底");
  for (int i = 0; i < Count(base); ++i)
    outer = std::max(outer, std::hypot(Vertex(base, i).x - 400.0, Vertex(base, i).y - 300.0));
  int outside = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (Px(x, y) == kSolid && std::hypot(x - 400, y - 300) > outer + 2) ++outside;
  EXPECT_EQ(outside, 0);
}

// The split of an end circle: the half nearer the other end's screen point is dotted. An upright
// frustum seen obliquely from above: the top circle is whole, the base split.
TEST_F(SolidsTest, FrustumSplitsTheCircleFacingAwayIntoSolidAndDottedHalves) {
  Engine::yuanzui& s = Solid(model::skFrustum, 0, 0, 0, 0, 0, 5);
  s.radius1 = 3;
  s.radius2 = 1.5f;
  DrawSolid();
  SavePicture(main, "v2_frustum.png");
  const int base = CircleSlot("体底"), top = CircleSlot("体顶");
  ASSERT_EQ(s.outlineCase, 1);  // the top circle faces the viewer
  for (int i = 0; i + 1 < Count(top); ++i) EXPECT_NE(EdgeDrawn(top, i), 0) << "top " << i;
  // The base: its half below the centre (away from the top's image) solid, the half above dotted,
  // away from the silhouette's touching points and from the axis.
  int far = 0, nearer = 0;
  for (int i = 0; i + 1 < Count(base); ++i) {
    const TPoint a = Vertex(base, i);
    const int drawn = EdgeDrawn(base, i);
    if (drawn < 0 || std::abs(a.x - 400) >= 45 || std::abs(a.x - 400) <= 4 || std::abs(a.y - 300) <= 5)
      continue;
    const bool isFar = a.y > 300;
    EXPECT_EQ(drawn, isFar ? 1 : 0) << i;
    ++(isFar ? far : nearer);
  }
  EXPECT_GT(far, 5);
  EXPECT_GT(nearer, 5);
}

TEST_F(SolidsTest, SphereIsItsOutlineAxisMarkerAndHalfDottedCircle) {
  Point("球心", 0, 0, 0);
  Point("球面", 0, 0, 3);
  Engine::qiu& q = fig.Sphere("球", "球心", "球面");
  Paint(q, kSolid);
  Recalc();
  DrawQiu(e, 0);
  SavePicture(main, "v2_sphere.png");
  const int c = CircleSlot("球圆");
  double rho = 0;
  for (int i = 0; i < Count(c); ++i)
    rho = std::max(rho, std::hypot(Vertex(c, i).x - 400.0, Vertex(c, i).y - 300.0));
  EXPECT_TRUE(Near(400 - rho, 300, kSolid)) << "outline";
  EXPECT_TRUE(Near(400, 300 - rho, kSolid)) << "outline";
  int axis = 0;  // the dotted axis below the marker dot
  for (int y = 276; y < 292; ++y) axis += Px(400, y) == kSolid;
  EXPECT_GT(axis, 4) << "axis";
  EXPECT_EQ(Px(400, 300 - 30), kSolid) << "marker dot a quarter down the axis";
  // The circle: points 0 .. n/2 - 1 dotted, n/2 .. n - 1 solid (away from where it runs along the
  // outline and where it crosses the axis).
  const int n = Count(c);
  int checked = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const TPoint a = Vertex(c, i);
    if (std::abs(a.x - 400) < 4 || std::hypot(a.x - 400.0, a.y - 300.0) > rho - 4) continue;
    if (EdgeDrawn(c, i) < 0) continue;
    EXPECT_EQ(EdgeDrawn(c, i), i >= n / 2 ? 1 : 0) << i;
    ++checked;
  }
  EXPECT_GT(checked, n / 4);
}

TEST_F(SolidsTest, SelectionMarksShowOneRadiusHandlePerRadius) {
  struct Case {
    int kind;
    bool secondHandle;
  };
  for (const Case k :
       {Case{model::skCone, false}, Case{model::skCylinder, false}, Case{model::skFrustum, true}}) {
    SCOPED_TRACE(k.kind);
    main.Canvas().Brush = {draw::clWhite, draw::bsSolid};
    main.Canvas().FillRect(0, 0, 800, 600);
    Solid(k.kind, 0, 0, 0, 0, 0, 5, "体" + std::to_string(k.kind));
    Recalc();
    DrawYuanzuiMarks(e, e.yuanzuiCount - 1);
    // Handles point right from the axis ends, as long as the radius (3 and, for the frustum,
    // 1.5 units; 20 pixels a unit).
    for (int x = 410; x < 445; ++x) EXPECT_EQ(Px(x, 300), draw::clRed) << x;
    EXPECT_EQ(Px(410, 200) == draw::clRed, k.secondHandle);
    EXPECT_EQ(Px(401, 250 - 6), draw::clRed) << "ring at the middle of the axis";
  }
}

// What a document can bring: counts beyond the tables, polygon counts beyond their arrays, names
// of objects that are not there. Nothing is read past a table and nothing is drawn from a broken
// record.
TEST_F(SolidsTest, BrokenRecordsArePassedOver) {
  Engine::yuanzui& cone = Solid(model::skCone, 0, 0, 0, 0, 0, 6);
  Point("球心", 5, 0, 0);
  Point("球面", 5, 0, 3);
  Engine::qiu& q = fig.Sphere("球", "球心", "球面");
  Point("甲", 0, 0, 0);
  Point("乙", 5, 0, 0);
  Point("丙", 5, 0, 5);
  Face("面", {"甲", "乙", "丙"}, kSolid);
  Face("面2", {"甲", "乙", "丙"}, kSolid);
  Line("线", "甲", "丙", model::lfAuto, 1, kSolid);
  Recalc();

  e.mianCount = 100000;
  e.mianPool[0]->polyCount = 100000;
  e.mianPool[0]->vertexCount = 100000;
  e.yuanPool[CircleSlot("体底")]->polyCount = 100000;
  EXPECT_NO_THROW(DrawMian(e));
  DrawLineHidden(e, 0);
  DrawLineHidden(e, -1);
  DrawLineHidden(e, 5000);
  DrawYuanzui(e, 0);
  DrawYuanzui(e, 100000);
  DrawQiu(e, -3);

  main.Canvas().Brush = {draw::clWhite, draw::bsSolid};
  main.Canvas().FillRect(0, 0, 800, 600);
  cone.circle1Name = "无";
  q.axisLineName = "无";
  DrawYuanzui(e, 0);
  DrawQiu(e, 0);
  DrawQiuMarks(e, 0);
  EXPECT_EQ(SceneTest::Count(main, draw::clWhite, 0, 0, 800, 600), 800 * 600);
}

// The typical courseware through the scene pass, in both projections: the cone's silhouette
// meets its apex, and the sphere's outline is drawn. With TAVO_VIEW_PNG_DIR set the pictures are written there.
TEST_F(SolidsTest, CoursewareSolidsInBothProjections) {
  testing::BuildCourseware(e);
  for (const int projection : {pjOblique, pjIsometric}) {
    SCOPED_TRACE(projection);
    e.projection = projection;
    Recalc();
    ReDraw(e);
    SavePicture(main, "v2_courseware_" + std::to_string(projection) + ".png");
    float sx, sy;
    Screen(12, 0, 7, sx, sy);  // the apex
    int green = 0;
    for (int dy = 0; dy < 12; ++dy)
      for (int dx = -12; dx <= 12; ++dx)
        if (Px(static_cast<int>(sx) + dx, static_cast<int>(sy) + dy) == draw::RGB(0, 120, 0)) ++green;
    EXPECT_GT(green, 12) << "two silhouette lines and the axis leave the apex";
    Screen(-11, 0, 3, sx, sy);
    EXPECT_TRUE(Near(sx, sy - 60, draw::RGB(120, 0, 120))) << "top of the sphere's outline";
  }
}

}  // namespace
}  // namespace view
