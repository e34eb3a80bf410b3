#include "model/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/geometry.h"
#include "platform/core/pixels.h"
#include "figure_builder.h"

namespace model {
namespace {

using testing::AddDot;
using testing::MakeEngine;
using testing::SetCircle;

constexpr double kPi = 3.141592653589793;

class ProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e->originX = 123;
    e->originY = 456;
  }
  std::unique_ptr<Engine> e = MakeEngine();
};

TEST_F(ProjectionTest, ProjectsAxisPointsInBothProjections) {
  struct Case {
    int projection;
    Point3 p;
    float dx, dy;  // offset of the pixel from the origin's pixel
  } cases[] = {
      {pjOblique, {0, 0, 0}, 0, 0},
      {pjOblique, {1, 0, 0}, 20, 0},
      {pjOblique, {0, 1, 0}, 7.07f, -7.07f},
      {pjOblique, {0, 0, 1}, 0, -20},
      {pjIsometric, {0, 0, 0}, 0, 0},
      {pjIsometric, {1, 0, 0}, -17.32f, 10},
      {pjIsometric, {0, 1, 0}, 17.32f, 10},
      {pjIsometric, {0, 0, 1}, 0, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "projection " << c.projection << " (" << c.p.x << ", " << c.p.y
                                      << ", " << c.p.z << ")");
    float sx = -1, sy = -1;
    ProjectToScreen(*e, c.projection, c.p.x, c.p.y, c.p.z, sx, sy);
    EXPECT_NEAR(sx, 123 + c.dx, 0.01);
    EXPECT_NEAR(sy, 456 + c.dy, 0.01);

    // The view coordinates are the same mapping without scale and origin.
    float u = -1, v = -1;
    ProjectPoint(c.projection, c.p.x, c.p.y, c.p.z, u, v);
    EXPECT_NEAR(u, c.dx / 20, 0.001);
    EXPECT_NEAR(v, -c.dy / 20, 0.001);
  }
}

TEST_F(ProjectionTest, ScaleMultipliesTheOffsetFromTheOrigin) {
  e->scale = 50;
  float sx, sy;
  ProjectToScreen(*e, pjOblique, 2, 0, 1, sx, sy);
  EXPECT_FLOAT_EQ(sx, 123 + 100);
  EXPECT_FLOAT_EQ(sy, 456 - 50);
}

TEST_F(ProjectionTest, UnknownProjectionWritesNothing) {
  float a = 7, b = 8;
  ProjectToScreen(*e, 2, 1, 2, 3, a, b);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  ProjectPoint(-1, 1, 2, 3, a, b);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  UnprojectPoint(*e, 2, 10, 20, a, b);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
}

TEST_F(ProjectionTest, UnprojectsPixelsOntoTheGroundPlane) {
  struct Case {
    int projection;
    int dx, dy;  // pixel offset from the origin's pixel
    float x, y, tolerance;
  } cases[] = {
      {pjOblique, 0, 0, 0, 0, 0},
      {pjOblique, 30, -10, 1.0f, 1.414f, 0.0001f},
      {pjIsometric, 0, 0, 0, 0, 0.0001f},
      // A unit along x or y is `scale` pixels long on screen in the isometric projection.
      {pjIsometric, -17, 10, 0.9908f, 0.0092f, 0.001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "projection " << c.projection << " pixel offset " << c.dx << ", "
                                      << c.dy);
    float x = 99, y = 99;
    UnprojectPoint(*e, c.projection, 123 + c.dx, 456 + c.dy, x, y);
    EXPECT_NEAR(x, c.x, c.tolerance);
    EXPECT_NEAR(y, c.y, c.tolerance);
  }
}

// The pixel of a ground point, truncated as the mouse handlers see it.
void TruncatedImage(const Engine& e, int projection, float x, float y, int& px, int& py) {
  float sx = 0, sy = 0;
  ProjectToScreen(e, projection, x, y, 0, sx, sy);
  px = core::TruncToInt(sx);
  py = core::TruncToInt(sy);
}

TEST_F(ProjectionTest, IsometricUnprojectionFindsSignsOnEverySideOfTheOrigin) {
  struct Case {
    float x, y;          // ground point projected and truncated
    float ex, ey, tol;   // what comes back
  } cases[] = {
      {-2, 3, -1.98f, 2.98f, 0.015f},
      {1, -1, 1.01f, -1.01f, 0.015f},
      {3, 2, 3, 2, 0.06f},
      {-3, 2, -3, 2, 0.06f},
      {3, -2, 3, -2, 0.06f},
      {-3, -2, -3, -2, 0.06f},
      {0, 4, 0, 4, 0.06f},
      {5, 0, 5, 0, 0.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ", 0)");
    int px, py;
    TruncatedImage(*e, pjIsometric, c.x, c.y, px, py);
    float x = 99, y = 99;
    UnprojectPoint(*e, pjIsometric, px, py, x, y);
    EXPECT_NEAR(x, c.ex, c.tol);
    EXPECT_NEAR(y, c.ey, c.tol);
  }
}

TEST_F(ProjectionTest, ObliqueUnprojectionShrinksYSlightly) {
  // 1.414·2.0 is not the inverse of 1.414·0.25: y comes back as 0.9997·y.
  float x, y;
  UnprojectPoint(*e, pjOblique, 123 + 300, 456 - 100, x, y);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_NEAR(y, 14.14, 0.0001);
}

TEST_F(ProjectionTest, AxisScreenAngles) {
  struct Case {
    int projection, axis;
    double angle;
  } cases[] = {
      {pjOblique, 0, 0},
      {pjOblique, 1, kPi / 4},
      {pjOblique, 2, kPi / 2},
      {pjOblique, 3, 0},
      {pjOblique, -1, 0},
      {pjIsometric, 0, 7 * kPi / 6},
      {pjIsometric, 1, 11 * kPi / 6},
      {pjIsometric, 2, kPi / 2},
      {pjIsometric, 5, 0},
      {7, 0, 0},  // no projection: no direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "projection " << c.projection << " axis " << c.axis);
    e->projection = c.projection;
    EXPECT_NEAR(AxisScreenAngle(*e, c.axis), c.angle, 1e-5);
  }
}

class CirclePolygonTest : public ProjectionTest {
 protected:
  // An owned circle about C = (1, 2, 3) in slot 999 with the given normal, radius 2 and step.
  Engine::yuan& OwnedCircle(Point3 normal, float step) {
    AddDot(*e, "C", 1, 2, 3);
    return SetCircle(*e, 999, "C", "", normal, 2, step);
  }
  Engine::yuan target;
};

TEST_F(CirclePolygonTest, PointCountsFollowTheStepAndTheFirstPairCloses) {
  struct Case {
    float step;
    int count;
  } cases[] = {{0.1f, 63 + 1}, {0.05f, 126 + 1}, {1.0f, 7 + 1}, {0.0316f, 199 + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    e = MakeEngine();
    OwnedCircle({0, 0, 1}, c.step);
    YuanScreenPolygon(*e, 999, target);
    ASSERT_EQ(target.polyCount, c.count);
    EXPECT_EQ(target.screenXY[2 * (c.count - 1)], target.screenXY[0]);
    EXPECT_EQ(target.screenXY[2 * (c.count - 1) + 1], target.screenXY[1]);
  }
}

TEST_F(CirclePolygonTest, SampleKIsTheTruncatedImageOfPointOnYuanStep) {
  for (int projection : {pjOblique, pjIsometric}) {
    SCOPED_TRACE(projection);
    e = MakeEngine();
    e->projection = projection;
    OwnedCircle({0.3f, 1, 2}, 0.1f);
    YuanScreenPolygon(*e, 999, target);
    ASSERT_EQ(target.polyCount, 64);
    for (int k = 0; k < 63; ++k) {
      SCOPED_TRACE(k);
      Point3 p;
      ASSERT_TRUE(PointOnYuanStep(*e, 999, k, p));
      float sx, sy;
      ProjectToScreen(*e, projection, p.x, p.y, p.z, sx, sy);
      // The polygon adds the step up sample by sample, PointOnYuanStep multiplies it: the angles
      // may differ in the last bit, and a truncated pixel by one.
      EXPECT_NEAR(target.screenXY[2 * k], core::TruncToInt(sx), 1);
      EXPECT_NEAR(target.screenXY[2 * k + 1], core::TruncToInt(sy), 1);
    }
  }
}

TEST_F(CirclePolygonTest, StartsAlongYWhenTheNormalHasNoYComponent) {
  OwnedCircle({0, 0, 1}, 0.1f);
  YuanScreenPolygon(*e, 999, target);
  // Start point (1, 2 + 2, 3): oblique image of (1, 4, 3).
  float sx, sy;
  ProjectToScreen(*e, pjOblique, 1, 4, 3, sx, sy);
  EXPECT_EQ(target.screenXY[0], core::TruncToInt(sx));
  EXPECT_EQ(target.screenXY[1], core::TruncToInt(sy));
}

TEST_F(CirclePolygonTest, StepsThatWouldOverflowOrNeverEndStayWithinTheArray) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float step : {0.03f, 0.001f, 0.0f, -0.1f, nan}) {
    SCOPED_TRACE(step);
    e = MakeEngine();
    OwnedCircle({0, 0, 1}, step);
    YuanScreenPolygon(*e, 999, target);
    ASSERT_GE(target.polyCount, 2);
    ASSERT_LE(target.polyCount, kCirclePolyCapacity);
    // Still closed by its first pair.
    EXPECT_EQ(target.screenXY[2 * (target.polyCount - 1)], target.screenXY[0]);
    EXPECT_EQ(target.screenXY[2 * (target.polyCount - 1) + 1], target.screenXY[1]);
  }
}

TEST_F(CirclePolygonTest, MissingCentreGivesAnEmptyPolygon) {
  SetCircle(*e, 999, "nowhere", "", {0, 0, 1}, 2, 0.1f);
  target.polyCount = 5;
  YuanScreenPolygon(*e, 999, target);
  EXPECT_EQ(target.polyCount, 0);
}

TEST_F(CirclePolygonTest, SphereEquatorOpenPolygonHasNoClosingPair) {
  CircleScreenPolygon(*e, {3, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0.05f, false, target);
  EXPECT_EQ(target.polyCount, 126);
}

// A polygon stored by hand, measured from the image of a point at the origin's pixel (0, 0).
class RotatePolygonTest : public ProjectionTest {
 protected:
  void SetUp() override {
    e->originX = 0;
    e->originY = 0;
    AddDot(*e, "O", 0, 0, 0);
    SetCircle(*e, 0, "O", "", {0, 0, 1}, 1, 0.1f);
  }
  // Pair i at (xs[i], ys[i]), y 0 where ys is short.
  void Store(const std::vector<int>& xs, const std::vector<int>& ys = {}) {
    Engine::yuan& y = *e->yuanPool[0];
    y.polyCount = static_cast<int>(xs.size());
    for (int i = 0; i < y.polyCount; ++i) {
      y.screenXY[2 * i] = xs[i];
      y.screenXY[2 * i + 1] = i < static_cast<int>(ys.size()) ? ys[i] : 0;
    }
  }
  std::vector<int> Column(int c) const {
    const Engine::yuan& y = *e->yuanPool[0];
    std::vector<int> v;
    for (int i = 0; i < y.polyCount; ++i) v.push_back(y.screenXY[2 * i + c]);
    return v;
  }
};

TEST_F(RotatePolygonTest, StartsAtTheFarthestPairOfTheFirstHalf) {
  struct Case {
    std::vector<int> xs;
    std::vector<int> expectedXs;
  } cases[] = {
      // Farthest (x = 9) at index 2 of the first half: the polygon now starts there.
      {{1, 2, 9, 3, 4, 5}, {9, 3, 4, 5, 1, 2}},
      // Farthest at index 0: unchanged.
      {{9, 2, 3, 4, 5, 6}, {9, 2, 3, 4, 5, 6}},
      // The farthest pair lies in the second half only, and the first half's best is index 0:
      // unchanged.
      {{8, 2, 3, 4, 50, 6}, {8, 2, 3, 4, 50, 6}},
      // A farther pair in the second half is not searched: the first half's best (index 2) wins.
      {{1, 2, 5, 3, 50, 4}, {5, 3, 50, 4, 1, 2}},
      // Equal distances: the earliest wins.
      {{1, 7, 7, 0, 0, 0, 0}, {7, 7, 0, 0, 0, 0, 1}},
      // Odd count: the first half is the first 3 of 7, so index 3 is not searched.
      {{1, 2, 3, 9, 0, 0, 0}, {3, 9, 0, 0, 0, 1, 2}},
      // A closing pair repeated at the end is shifted like any other pair.
      {{1, 9, 2, 3, 1}, {9, 2, 3, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.xs));
    Store(c.xs);
    RotateYuanPolygon(*e, 0, 0);
    EXPECT_EQ(Column(0), c.expectedXs);
  }
}

TEST_F(RotatePolygonTest, PairsMoveTogether) {
  Store({1, 50, 2, 3}, {0, 1, 2, 3});
  RotateYuanPolygon(*e, 0, 0);
  EXPECT_EQ(Column(0), (std::vector<int>{50, 2, 3, 1}));
  EXPECT_EQ(Column(1), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(RotatePolygonTest, DistancesAreMeasuredFromThePointsImage) {
  // The point's image at (10, 0): pair 0 at (10, 0) is the nearest, pair 2 at (-5, 0) the farthest.
  e->originX = 10;
  Store({10, 0, -5, 20, 20, 20});
  RotateYuanPolygon(*e, 0, 0);
  EXPECT_EQ(Column(0), (std::vector<int>{-5, 20, 20, 20, 10, 0}));
}

}  // namespace
}  // namespace model
