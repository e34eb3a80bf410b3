#include "editing/hit_tests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/reset.h"
#include "../support/logged_figure.h"

namespace editing {
namespace {

using model::Engine;
using model::testing::LoggedFigure;

// The default view: oblique, 20 pixels per unit, origin at (400, 300). A model point (x, 0, z)
// falls on (400 + 20x, 300 - 20z), so the cases below can be read in pixels.
class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e->CreateFixedObjects();
    model::clearqj(*e);
  }
  Engine::line& Segment(float x1, float z1, float x2, float z2, int kind) {
    Engine::line& l = fig.Line("l" + std::to_string(e->lineCount), "", "", kind);
    l.x1 = x1, l.z1 = z1, l.x2 = x2, l.z2 = z2;
    return l;
  }
  std::unique_ptr<Engine> e = std::make_unique<Engine>();
  LoggedFigure fig{*e};
};

TEST_F(HitTest, PointToleranceWholePixelsAndStrictness) {
  struct Case {
    float x;  // model x; the point lies on screen row 300
    int pressX;
    bool wholePixels, strict, hit;
  };
  const Case cases[] = {
      {0.0f, 405, true, false, true},    // exactly 5 pixels: the scans take it
      {0.0f, 405, true, true, false},    // a carrier drag does not start there
      {0.0f, 405, false, true, false},
      {0.01f, 405, false, true, true},   // 400.2: 4.8 pixels away
      {0.01f, 405, true, true, false},   // cut to 400: 5 pixels
      {0.04f, 395, true, false, true},   // 400.8 cut (not rounded) to 400: 5 pixels
      {0.04f, 395, false, false, false}, // exact: 5.8 pixels
      {0.0f, 403, true, false, true},
      {0.0f, 406, true, false, false},
  };
  for (const Case& c : cases) {
    Engine::dot& d = fig.Point("P" + std::to_string(e->dotCount), c.x, 0, 0);
    EXPECT_EQ(IsNearPoint(*e, d, c.pressX, 300, c.wholePixels, kPointTolerance, c.strict), c.hit)
        << "x " << c.x << " press " << c.pressX << " whole " << c.wholePixels << " strict " << c.strict;
  }
  // Diagonal distance 5 (3, 4).
  Engine::dot& d = fig.Point("Q", 0, 0, 0);
  EXPECT_TRUE(IsNearPoint(*e, d, 403, 304, true, kPointTolerance, false));
  EXPECT_FALSE(IsNearPoint(*e, d, 403, 305, true, kPointTolerance, false));
}

TEST_F(HitTest, LinesByKind) {
  // Each line runs from (400, 300) to (500, 300) or, for the vertical ones, to (400, 200).
  struct Case {
    const char* what;
    int kind;
    bool vertical;
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {"middle, 3 px off", model::lkSegment, false, 450, 303, true},
      {"middle, 4 px off", model::lkSegment, false, 450, 304, false},
      {"on the drawn end", model::lkSegment, false, 400, 300, false},
      {"3 px from the end", model::lkSegment, false, 403, 300, false},
      {"4 px from the end", model::lkSegment, false, 404, 300, true},
      {"beyond the second end", model::lkSegment, false, 520, 300, false},
      {"ray far beyond its second end", model::lkRay, false, 850, 300, true},
      {"ray past 500 px", model::lkRay, false, 910, 300, false},
      {"ray behind its first end", model::lkRay, false, 390, 300, false},
      {"ray on its first end", model::lkRay, false, 400, 300, false},
      {"line behind its first end", model::lkLine, false, 390, 300, true},
      {"line on its first end", model::lkLine, false, 400, 300, true},
      {"line 490 px behind", model::lkLine, false, -90, 300, true},
      {"line past 500 px behind", model::lkLine, false, -110, 300, false},
      {"vertical segment beyond its top", model::lkSegment, true, 400, 150, false},
      {"vertical ray beyond its top", model::lkRay, true, 400, 150, true},
      {"vertical ray below its start", model::lkRay, true, 400, 350, false},
      {"vertical line below its start", model::lkLine, true, 400, 350, true},
  };
  for (const Case& c : cases) {
    const Engine::line& l = c.vertical ? Segment(0, 0, 0, 5, c.kind) : Segment(0, 0, 5, 0, c.kind);
    EXPECT_EQ(IsNearLine(*e, l, c.x, c.y, 0.0f), c.hit) << c.what;
  }
}

TEST_F(HitTest, SubPixelLinesAreNeverHit) {
  // Ends 0.4 px apart: the closeness bound 30/L would take a segment from 30 px away, and the
  // direction of a ray or line would be arbitrary.
  struct Case {
    int kind;
    int x, y;
  };
  const Case cases[] = {{model::lkSegment, 430, 300}, {model::lkSegment, 405, 305},
                        {model::lkRay, 600, 300},     {model::lkLine, 200, 300},
                        {model::lkLine, 600, 300}};
  for (const Case& c : cases) {
    const Engine::line& l = Segment(0, 0, 0.02f, 0, c.kind);
    EXPECT_FALSE(IsNearLine(*e, l, c.x, c.y, 0.0f)) << "kind " << c.kind << " at " << c.x << "," << c.y;
  }
  // Ends exactly one pixel apart still make a line.
  const Engine::line& one = Segment(0, 0, 0.05f, 0, model::lkRay);
  EXPECT_TRUE(IsNearLine(*e, one, 600, 300, 0.0f));
  // Ends on the same pixel with the toggle-off epsilon.
  const Engine::line& zero = Segment(1, 1, 1, 1, model::lkSegment);
  EXPECT_FALSE(IsNearLine(*e, zero, 420, 280, 0.00001f));
}

TEST_F(HitTest, CirclePolygonReportsFirstSegment) {
  Engine::yuan c;
  const int square[] = {100, 100, 200, 100, 200, 200, 100, 200, 100, 100};
  c.polyCount = 5;
  for (int i = 0; i < 10; ++i) c.screenXY[static_cast<size_t>(i)] = square[i];
  struct Case {
    int x, y;
    bool hit;
    int segment;
  };
  const Case cases[] = {
      {200, 100, true, 0},  // a vertex shared by segments 0 and 1: the lower index
      {150, 101, true, 0},  {150, 110, true, 0}, {150, 111, false, 0},
      {200, 150, true, 1},  {150, 199, true, 2}, {100, 150, true, 3},
      {150, 150, false, 0},
  };
  for (const Case& k : cases) {
    int j = -1;
    EXPECT_EQ(IsNearCircle(c, k.x, k.y, j), k.hit) << k.x << "," << k.y;
    if (k.hit) {
      EXPECT_EQ(j, k.segment) << k.x << "," << k.y;
    }
  }
  c.polyCount = 1;
  EXPECT_FALSE(IsNearCircle(c, 100, 100));
}

TEST_F(HitTest, PlaneUsesWholePixelVertices) {
  Engine::mian m;
  const float quad[] = {99.9f, 100, 200, 100, 200, 200, 99.9f, 200};
  m.polyCount = 4;
  for (int i = 0; i < 8; ++i) m.screenXY[static_cast<size_t>(i)] = quad[i];
  EXPECT_TRUE(IsInPlane(m, 150, 150));
  EXPECT_TRUE(IsInPlane(m, 99, 150));  // 99.9 is cut to 99, not rounded to 100
  EXPECT_FALSE(IsInPlane(m, 98, 150));
  EXPECT_FALSE(IsInPlane(m, 250, 150));
  m.polyCount = 2;
  EXPECT_FALSE(IsInPlane(m, 150, 150));
}

TEST_F(HitTest, RectanglesAreStrict) {
  Engine::fxbl d;
  d.left = 10.5f, d.top = 20, d.right = 110, d.bottom = 60;
  struct Case {
    int x, y;
    bool device, label;
  };
  const Case cases[] = {
      {11, 40, true, true},    {10, 40, false, false}, {110, 40, false, false},
      {109, 59, true, true},   {50, 20, false, false}, {50, 60, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsInDevice(d, c.x, c.y), c.device) << c.x << "," << c.y;
    EXPECT_EQ(IsInLabel(10, 20, 110, 60, c.x, c.y), c.label) << c.x << "," << c.y;
  }
}

TEST_F(HitTest, DeviceCorners) {
  Engine::fxbl d;
  d.left = 10, d.top = 20, d.right = 110, d.bottom = 60;
  struct Case {
    int corner, x, y;
    bool hit;
  };
  const Case cases[] = {
      {1, 10, 20, true},  {1, 14, 24, true},  {1, 15, 20, false}, {1, 6, 16, true},
      {2, 10, 60, true},  {2, 10, 20, false}, {3, 110, 20, true}, {3, 110, 65, false},
      {4, 114, 64, true}, {4, 105, 60, false}, {4, 106, 56, true}, {0, 10, 20, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsOnDeviceCorner(d, c.corner, c.x, c.y), c.hit) << c.corner << " " << c.x << "," << c.y;
}

TEST_F(HitTest, SolidAndSphereGrabPoints) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 0, 0, 5);
  Engine::yuanzui& s = fig.Solid("S", model::skFrustum, "A", "B");
  Engine::qiu& q = fig.Sphere("Q", "A", "B");
  for (const std::string& axis : {s.axisLineName, q.axisLineName}) {
    Engine::line& l = *e->linePool[static_cast<size_t>(model::FindLine(*e, axis))];
    l.x1 = 0, l.y1 = 0, l.z1 = 0, l.x2 = 0.03f, l.y2 = 0, l.z2 = 5;  // (400, 300) to (400.6, 200)
  }
  int gx = 0, gy = 0;
  ASSERT_TRUE(SolidGrabPoint(*e, s, gx, gy));
  EXPECT_EQ(gx, 400);
  EXPECT_EQ(gy, 250);
  ASSERT_TRUE(SphereGrabPoint(*e, q, gx, gy));
  EXPECT_EQ(gx, 400);
  EXPECT_EQ(gy, 275);  // a quarter of the way from the first end to the second

  s.axisLineName = "无此线";
  EXPECT_FALSE(SolidGrabPoint(*e, s, gx, gy));
}

TEST_F(HitTest, RadiusHandles) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 0, 0, 5);
  Engine::yuanzui& s = fig.Solid("S", model::skFrustum, "A", "B");  // radii 3 and 1.5
  int hx = 0, hy = 0;
  ASSERT_TRUE(RadiusHandle(*e, s, false, hx, hy));
  EXPECT_EQ(hx, 460);
  EXPECT_EQ(hy, 300);
  ASSERT_TRUE(RadiusHandle(*e, s, true, hx, hy));
  EXPECT_EQ(hx, 430);
  EXPECT_EQ(hy, 200);
  EXPECT_TRUE(IsOnRadiusHandle(*e, s, false, 469, 300));
  EXPECT_FALSE(IsOnRadiusHandle(*e, s, false, 470, 300));  // distance 10: not grabbed
  EXPECT_TRUE(IsOnRadiusHandle(*e, s, true, 430, 209));
  EXPECT_FALSE(IsOnRadiusHandle(*e, s, true, 460, 300));
  s.point1Name = "无此点";
  EXPECT_FALSE(IsOnRadiusHandle(*e, s, false, 460, 300));
}

TEST_F(HitTest, AxisHandlesOfTheSelectedPoint) {
  // At the origin: x handle (430, 300), y handle (421.2, 278.8) (the oblique y axis counts
  // double), z handle (400, 270).
  e->selPointXYZ = {0, 0, 0};
  struct Case {
    int x, y, axis;
  };
  const Case cases[] = {{430, 300, 1}, {439, 300, 1}, {440, 300, 0}, {421, 279, 2},
                        {400, 270, 3}, {400, 261, 3}, {400, 300, 0}, {435, 305, 1}};
  for (const Case& c : cases) EXPECT_EQ(AxisHandleAt(*e, c.x, c.y), c.axis) << c.x << "," << c.y;
  e->projection = model::pjIsometric;  // x goes down to the left there
  EXPECT_EQ(AxisHandleAt(*e, 430, 300), 0);
  EXPECT_EQ(AxisHandleAt(*e, 374, 315), 1);
}

}  // namespace
}  // namespace editing
