/*
 * Tests the geometry functions from bare points up to figures: distances, angles and rotations
 * first, then points on lines, circles and faces looked up by slot in an engine, then lines and
 * pixel edges on the screen plane. Much of it is tables of cases, compared in a loop within a
 * tolerance and labelled for failure messages. Several tests preset the output variables to marker
 * values to show that a refused call leaves them alone. The last two feed random figures with a
 * fixed seed to a quick test and to its slower reference, and require that the quick one does not
 * contradict it.
 */
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "figure_builder.h"
#include "model/records.h"

namespace model {
namespace {

using testing::AddDot;
using testing::AddFace;
using testing::MakeEngine;
using testing::SetCircle;

// Kept in double so that products such as 3 * kPi / 4 are not rounded to single precision before
// the comparison or the call.
constexpr double kPi = 3.141592653589793;
// Non-finite inputs for the direction and crossing tests, which expect an angle of 0 or a refusal.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Gives failure messages readable coordinates. They have six decimals, so two points that differ
// by less than that can print alike.
std::string Show(Point3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// The tolerance applies to one axis at a time, not to the distance, so with the default a point
// may lie about 0.000017 away and still pass. The checks are non-fatal, so one call can report
// three wrong coordinates.
void ExpectNear(Point3 actual, Point3 expected, double tol = 1e-5) {
  EXPECT_NEAR(actual.x, expected.x, tol) << Show(actual);
  EXPECT_NEAR(actual.y, expected.y, tol) << Show(actual);
  EXPECT_NEAR(actual.z, expected.z, tol) << Show(actual);
}

// --- Distances ------------------------------------------------------------------------------

TEST(Distances, BetweenPointsAndLines) {
  // The distances are computed while the table is built; the loop only compares. A line given by
  // two equal points has no direction, and the expected answer is then 0, not the distance to that
  // point.
  struct Case {
    const char* what;
    float actual, expected;
  } cases[] = {
      {"points", PointDistance({1, 2, 3}, {4, 6, 3}), 5},
      {"point on its line", DistPointLine({3, 0, 0}, {0, 0, 0}, {1, 0, 0}), 0},
      {"point on the line beyond B", DistPointLine({-7, 0, 0}, {0, 0, 0}, {1, 0, 0}), 0},
      {"(0,1,0) from the x axis", DistPointLine({0, 1, 0}, {0, 0, 0}, {1, 0, 0}), 1},
      {"slanted", DistPointLine({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), float(std::sqrt(2.0))},
      {"line of two equal points", DistPointLine({0, 1, 0}, {5, 5, 5}, {5, 5, 5}), 0},
      {"x axis and the line at z 2", DistLineLine({0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {0, 1, 2}), 2},
      {"skew, far from the given points", DistLineLine({-9, 0, 0}, {-8, 0, 0}, {5, 7, 3}, {5, 8, 3}), 3},
      {"crossing lines", DistLineLine({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 0}), 0},
      {"parallel: A from the second line", DistLineLine({0, 0, 0}, {1, 0, 0}, {0, 3, 4}, {5, 3, 4}), 5},
      {"parallel, opposite directions", DistLineLine({0, 0, 0}, {2, 0, 0}, {9, 0, 1}, {1, 0, 1}), 1},
      {"same line", DistLineLine({0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {7, 0, 0}), 0},
  };
  // Two cases worked out: the slanted line x + y = 2 lies 2 / √2 = 1.414 from the origin. The skew
  // lines run along x at z = 0 and along y at z = 3, so the gap is 3 however far apart the given
  // points are.
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5) << c.what;
}

TEST(Distances, ToPlanes) {
  // A plane is given as a, b, c, d with ax + by + cz + d = 0, and the normal need not have length
  // 1. For 2z - 2 = 0 and the point (1, 2, 3) the distance is |2·3 - 2| / 2 = 2.
  struct Case {
    const char* what;
    float actual, expected;
  } cases[] = {
      {"point from 2z - 2 = 0", DistPointPlane({1, 2, 3}, 0, 0, 2, -2), 2},
      {"point below", DistPointPlane({1, 2, -3}, 0, 0, 2, -2), 4},
      {"point on the plane", DistPointPlane({7, 8, 1}, 0, 0, 5, -5), 0},
      {"line meeting the plane", DistLinePlane({0, 0, 3}, {1, 0, 4}, 0, 0, 1, 0), 0},
      {"parallel line", DistLinePlane({0, 0, 3}, {1, 5, 3}, 0, 0, 1, 0), 3},
      {"line in the plane", DistLinePlane({0, 0, 0}, {1, 5, 0}, 0, 0, 1, 0), 0},
      {"z = 1 and z = -1", DistPlanePlane(0, 0, 1, -1, 0, 0, 1, 1), 2},
      {"same plane, opposite normals", DistPlanePlane(0, 0, 1, -1, 0, 0, -2, 2), 0},
      {"z = 1 and z = -1, opposite normals", DistPlanePlane(0, 0, 1, -1, 0, 0, -1, -1), 2},
      {"unnormalised normals", DistPlanePlane(0, 3, 0, -3, 0, 5, 0, 10), 3},
      {"planes that meet", DistPlanePlane(0, 0, 1, -1, 1, 0, 0, 5), 0},
  };
  // Both equations must be brought to a common scale and direction before their d values are
  // compared: 3y - 3 = 0 is y = 1 and 5y + 10 = 0 is y = -2, a gap of 3. Planes that meet have
  // distance 0.
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5) << c.what;
}

// --- Angles ---------------------------------------------------------------------------------

TEST(Angles, BetweenDirectionsAndNormals) {
  // Angles are in radians. Lines count as directed from their first point to their second, and
  // planes by their normals, so these results run from 0 to pi and are not folded to the acute
  // angle. An arm, line or normal of zero length gives 0.
  struct Case {
    const char* what;
    float actual;
    double expected;
  } cases[] = {
      {"right angle at a vertex", AngleAtVertex({1, 0, 0}, {0, 0, 0}, {0, 1, 0}), kPi / 2},
      {"three coincident points", AngleAtVertex({1, 2, 3}, {1, 2, 3}, {1, 2, 3}), 0},
      {"one arm of zero length", AngleAtVertex({1, 2, 3}, {1, 2, 3}, {5, 2, 3}), 0},
      {"straight angle", AngleAtVertex({1, 0, 0}, {0, 0, 0}, {-3, 0, 0}), kPi},
      {"arms along one ray", AngleAtVertex({1, 0, 0}, {0, 0, 0}, {3, 0, 0}), 0},
      {"45 degrees, vertex off the origin", AngleAtVertex({2, 1, 1}, {1, 1, 1}, {2, 2, 1}), kPi / 4},
      {"lines, same direction", AngleLineLine({0, 0, 0}, {1, 1, 0}, {5, 5, 5}, {7, 7, 5}), 0},
      {"lines, opposite directions", AngleLineLine({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 1, 0}), kPi},
      {"lines, perpendicular", AngleLineLine({0, 0, 0}, {0, 0, 3}, {0, 0, 0}, {2, 0, 0}), kPi / 2},
      {"lines, 135 degrees, not folded", AngleLineLine({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-1, 1, 0}),
       3 * kPi / 4},
      {"line of zero length", AngleLineLine({1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}), 0},
      {"line along the normal", AngleLinePlane({0, 0, 0}, {0, 0, -2}, 0, 0, 5), kPi / 2},
      {"line in the plane", AngleLinePlane({0, 0, 0}, {3, 4, 0}, 0, 0, 1), 0},
      {"line at 45 degrees", AngleLinePlane({0, 0, 0}, {1, 0, 1}, 0, 0, 1), kPi / 4},
      {"line against a zero normal", AngleLinePlane({0, 0, 0}, {1, 0, 1}, 0, 0, 0), 0},
      {"planes, same normal", AnglePlanePlane(0, 0, 1, 0, 0, 4), 0},
      {"planes, opposite normals", AnglePlanePlane(0, 0, 1, 0, 0, -1), kPi},
      {"planes, perpendicular", AnglePlanePlane(0, 0, 1, 0, 1, 0), kPi / 2},
      {"plane with a zero normal", AnglePlanePlane(0, 0, 0, 0, 1, 0), 0},
  };
  // A line's angle to a plane is measured from the plane itself: the direction (1, 0, 1) against
  // the normal (0, 0, 1) has sine 1 / √2, hence pi / 4. It stays between 0 and pi / 2 even when
  // the line points against the normal.
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-6) << c.what;
}

TEST(Angles, ParallelVectorsWhoseCosineRoundsPastOneGiveZeroOrPi) {
  // The lengths are rounded to single precision before they divide the dot product, which for
  // these vectors carries the quotient just beyond 1 (and -1): unclamped, arccos gives NaN.
  const Point3 o{0, 0, 0};
  const Point3 u{0.1f, 0.37f * 2, 0.013f * 2};
  // Each coordinate is multiplied and rounded on its own, so these vectors are parallel to u only
  // up to float rounding.
  const Point3 ahead{u.x * 3.1f, u.y * 3.1f, u.z * 3.1f};
  const Point3 behind{u.x * -2.3f, u.y * -2.3f, u.z * -2.3f};
  // An exact comparison is possible here because a cosine held at 1 has an arccos of exactly 0.
  // The results near pi need a tolerance, since the float nearest to pi is not equal to the
  // double.
  EXPECT_EQ(AngleLineLine(o, u, o, ahead), 0.0f);
  EXPECT_NEAR(AngleAtVertex(u, o, behind), kPi, 1e-6);
  EXPECT_NEAR(AngleLineLine(o, u, o, behind), kPi, 1e-6);
  EXPECT_NEAR(AngleLinePlane(o, u, ahead.x, ahead.y, ahead.z), kPi / 2, 1e-6);
  EXPECT_NEAR(AnglePlanePlane(u.x, u.y, u.z, ahead.x, ahead.y, ahead.z), 0, 1e-6);
}

// --- Rotation -------------------------------------------------------------------------------

TEST(RotateAboutAxis, TurnsCounterClockwiseSeenFromTheAxisTip) {
  // The point q turns by theta about the axis through c in the direction n. With the centre (1, 1,
  // 0), the point (2, 1, 0) has the offset (1, 0, 0); a quarter turn makes it (0, 1, 0), and
  // adding the centre back gives (1, 2, 0).
  struct Case {
    const char* what;
    Point3 q, c, n;
    double theta;
    Point3 expected;
  } cases[] = {
      {"x onto y about +z", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, kPi / 2, {0, 1, 0}},
      {"half turn about +z", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, kPi, {-1, 0, 0}},
      {"about -z turns the other way", {1, 0, 0}, {0, 0, 0}, {0, 0, -1}, kPi / 2, {0, -1, 0}},
      {"y onto z about +x", {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, kPi / 2, {0, 0, 1}},
      {"about -x (no turn about x)", {0, 1, 0}, {0, 0, 0}, {-1, 0, 0}, kPi / 2, {0, 0, -1}},
      {"z onto x about +y", {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, kPi / 2, {1, 0, 0}},
      {"axis through a centre off the origin", {2, 1, 0}, {1, 1, 0}, {0, 0, 1}, kPi / 2, {1, 2, 0}},
      {"unnormalised axis", {2, 1, 5}, {1, 1, 0}, {0, 0, 7}, kPi / 2, {1, 2, 5}},
      {"a third turn about the diagonal", {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, 2 * kPi / 3, {0, 1, 0}},
      {"a point on the axis stays", {0, 0, 4}, {0, 0, 1}, {0, 0, 2}, 1.0, {0, 0, 4}},
      {"zero angle", {3, -2, 1}, {1, 1, 1}, {0.3f, 0.5f, 0.1f}, 0, {3, -2, 1}},
      {"zero axis leaves the point", {3, -2, 1}, {1, 1, 1}, {0, 0, 0}, 1.0, {3, -2, 1}},
  };
  // A third of a turn about the diagonal (1, 1, 1) carries the x axis onto y, y onto z and z onto
  // x, which checks an axis that lies along none of the coordinate axes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(RotateAboutAxis(c.q, c.c, c.n, float(c.theta)), c.expected);
  }
}

TEST(RotateAboutAxis, KeepsTheDistanceFromTheAxisAndTheHeightAlongIt) {
  // The axis has a length of about 0.83 and lies along no coordinate axis, so the test also covers
  // scaling it to unit length.
  const Point3 c{1, -2, 0.5f}, n{0.2f, -0.7f, 0.4f}, q{3, 1, -1};
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    // The twelve angles run from 0 to 5.5 radians, a little short of a full turn.
    Point3 r = RotateAboutAxis(q, c, n, 0.5f * k);
    EXPECT_NEAR(PointDistance(r, c), PointDistance(q, c), 1e-5);
    // After the offset from c is turned so that the axis lies along z, its z is the height along
    // the axis. If that and the distance to c both stay the same, so does the distance to the
    // axis.
    EXPECT_NEAR(TurnOntoAxis({r.x - c.x, r.y - c.y, r.z - c.z}, n).z,
                TurnOntoAxis({q.x - c.x, q.y - c.y, q.z - c.z}, n).z, 1e-5);
  }
}

TEST(RotateAboutAxis, TurnOntoAxisBringsTheAxisOntoZ) {
  // The list includes an axis already along z, which needs no turn, the x axis in both directions,
  // one axis in the y-z plane and one with all three coordinates.
  for (Point3 n : {Point3{0, 0, 1}, Point3{1, 0, 0}, Point3{-1, 0, 0}, Point3{0, 3, 4}, Point3{1, 2, -2}}) {
    SCOPED_TRACE(Show(n));
    const float len = PointDistance(n, {0, 0, 0});
    // A turn keeps lengths, so (0, 3, 4) must land on (0, 0, 5) and (1, 2, -2) on (0, 0, 3).
    ExpectNear(TurnOntoAxis(n, n), {0, 0, len});
  }
}

// --- Points on objects ----------------------------------------------------------------------

class PointsOnObjects : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> e = MakeEngine();
};

TEST_F(PointsOnObjects, PointOnLineIsNotLimitedToTheEnds) {
  auto l = std::make_unique<Engine::line>();
  l->x1 = 1;
  l->y1 = 2;
  l->z1 = 3;
  l->x2 = 3;
  l->y2 = 2;
  l->z2 = -1;
  // The pool takes ownership and l is null afterwards, so the ends have to be filled in before
  // this line.
  e->linePool[0] = std::move(l);
  e->lineCount = 1;
  // The parameter runs from 0 at the first end to 1 at the second. The ends differ by (2, 0, -4),
  // so -1 gives (1, 2, 3) - (2, 0, -4) = (-1, 2, 7), and 2 gives (5, 2, -5).
  ExpectNear(PointOnLine(*e, 0, 0), {1, 2, 3});
  ExpectNear(PointOnLine(*e, 0, 1), {3, 2, -1});
  ExpectNear(PointOnLine(*e, 0, 0.5f), {2, 2, 1});
  ExpectNear(PointOnLine(*e, 0, -1), {-1, 2, 7});
  ExpectNear(PointOnLine(*e, 0, 2), {5, 2, -5});
}

TEST_F(PointsOnObjects, OrdinaryCircleStartsAtItsPointOnTheCircle) {
  AddDot(*e, "C", 0, 0, 0);
  AddDot(*e, "Q", 1, 0, 0);
  // The circle refers to its centre and its point by name, so both points are in the engine before
  // the call.
  SetCircle(*e, 0, "C", "Q", {0, 0, 1}, 1, 0.1f);
  Point3 p;
  ASSERT_TRUE(PointOnYuan(*e, 0, 0, p));
  ExpectNear(p, {1, 0, 0});
  ASSERT_TRUE(PointOnYuan(*e, 0, float(kPi / 2), p));
  ExpectNear(p, {0, 1, 0});
  // A step number is multiplied by the circle's own angle step: step 3 at 0.1 is the angle 0.3.
  ASSERT_TRUE(PointOnYuanStep(*e, 0, 3, p));
  ExpectNear(p, {std::cos(0.3f), std::sin(0.3f), 0});
}

// An owned circle is given no second point here, so the start has to follow from the normal alone.
// Both rules give a direction at right angles to it: (1, -a/b, 0) · (a, b, c) = a - a = 0. When b
// is almost zero that quotient is unusable, and y serves instead.
TEST_F(PointsOnObjects, OwnedCircleStartsFromItsNormal) {
  AddDot(*e, "C", 1, 1, 1);
  struct Case {
    Point3 normal;
    Point3 start;  // from the centre, radius 2
  } cases[] = {
      // |b| <= 0.00001: along y.
      {{0, 0, 1}, {0, 2, 0}},
      {{1, 0.000005f, 0}, {0, 2, 0}},
      // Otherwise along (1, -a/b, 0).
      {{0, 1, 0}, {2, 0, 0}},
      {{1, 1, 0}, {float(std::sqrt(2.0)), -float(std::sqrt(2.0)), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.normal));
    // Replaces the circle of the previous case in the same slot; the pool's pointer frees the old
    // one.
    SetCircle(*e, 999, "C", "", c.normal, 2, 0.1f);
    Point3 p;
    ASSERT_TRUE(PointOnYuan(*e, 999, 0, p));
    // For the normal (1, 1, 0) the direction is (1, -1, 0) with length √2. Scaled to the radius 2
    // it becomes (√2, -√2, 0), and the centre (1, 1, 1) is then added.
    ExpectNear(p, {1 + c.start.x, 1 + c.start.y, 1 + c.start.z});
    // The helper that takes only a and b of the normal must give the same start as the lookup by
    // slot.
    ExpectNear(CircleStartPoint({1, 1, 1}, c.normal.x, c.normal.y, 2), p);
  }
  // A quarter turn about +z from the start along y.
  SetCircle(*e, 999, "C", "", {0, 0, 1}, 2, 0.1f);
  Point3 p;
  ASSERT_TRUE(PointOnYuanStep(*e, 999, 0, p));
  ExpectNear(p, {1, 3, 1});
  // The start offset (0, 2, 0) turns to (-2, 0, 0), which from the centre (1, 1, 1) gives (-1, 1,
  // 1).
  ASSERT_TRUE(PointOnYuan(*e, 999, float(kPi / 2), p));
  ExpectNear(p, {-1, 1, 1});
}

TEST_F(PointsOnObjects, CircleWithoutItsPointsGivesNothing) {
  AddDot(*e, "C", 0, 0, 0);
  // Circle 0 lacks its point on the circle and circle 1 its centre, so both name lookups are made
  // to fail in turn.
  SetCircle(*e, 0, "C", "gone", {0, 0, 1}, 1, 0.1f);
  SetCircle(*e, 1, "gone", "C", {0, 0, 1}, 1, 0.1f);
  // Marker values: the check after the three refused calls shows that none of them wrote to p.
  Point3 p{7, 7, 7};
  EXPECT_FALSE(PointOnYuan(*e, 0, 0, p));
  EXPECT_FALSE(PointOnYuan(*e, 1, 0, p));
  EXPECT_FALSE(PointOnYuanStep(*e, 5, 0, p));  // empty slot
  EXPECT_EQ(p, (Point3{7, 7, 7}));
}

// --- Crossings and containment ----------------------------------------------------------------

TEST(PointInLineExtent, SegmentsRaysAndLines) {
  const Point3 a{1, 1, 1}, b{3, 1, 1};
  struct Case {
    int kind;
    Point3 p;
    bool inside;
  } cases[] = {
      {lkSegment, {1, 1, 1}, true},  // at A
      {lkSegment, {3, 1, 1}, true},  // at B
      {lkSegment, {2, 1, 1}, true},
      {lkSegment, {3.01f, 1, 1}, false},
      {lkSegment, {0.99f, 1, 1}, false},
      {lkRay, {1, 1, 1}, true},
      {lkRay, {50, 1, 1}, true},
      {lkRay, {0.999f, 1, 1}, false},
      {lkLine, {-50, 1, 1}, true},
      {0, {-50, 1, 1}, true},
  };
  // Both ends belong to a segment and the first point belongs to a ray. A kind that is neither
  // segment nor ray, here 0, has no limits, just like a whole line.
  for (const Case& c : cases)
    EXPECT_EQ(PointInLineExtent(c.kind, c.p, a, b), c.inside) << c.kind << " " << Show(c.p);

  // A point behind the ray's first point on any one axis is outside.
  const Point3 o{0, 0, 0}, d{1, 1, 1};
  // These points lie off the line from o to d. Each has one coordinate behind the ray's start,
  // which shows that the three axes are tested separately.
  EXPECT_FALSE(PointInLineExtent(lkRay, {-0.1f, 1, 1}, o, d));
  EXPECT_FALSE(PointInLineExtent(lkRay, {1, -0.1f, 1}, o, d));
  EXPECT_FALSE(PointInLineExtent(lkRay, {1, 1, -0.1f}, o, d));
}

TEST(CrossLines3D, CrossingsWithinTheObjects) {
  // The crossing has to satisfy the extents of both objects. Lines running along z shrink to a
  // point when seen in x and y, so the x-z and y-z cases cannot be solved from those two
  // coordinates alone. The skew pair does cross in that view, but is 0.5 apart in z and must be
  // refused.
  struct Case {
    const char* what;
    int kind1;
    Point3 a, b;
    int kind2;
    Point3 c, d;
    bool crosses;
    Point3 at;
  } cases[] = {
      {"x and y axes as segments", lkSegment, {-1, 0, 0}, {1, 0, 0}, lkSegment, {0, -1, 0}, {0, 1, 0}, true, {0, 0, 0}},
      {"crossing in the x-z plane", lkLine, {-1, 0, 0}, {1, 0, 0}, lkLine, {0.5f, 0, -1}, {0.5f, 0, 1}, true, {0.5f, 0, 0}},
      {"crossing in the y-z plane", lkLine, {0, -1, 0}, {0, 1, 0}, lkLine, {0, 0.25f, -1}, {0, 0.25f, 1}, true, {0, 0.25f, 0}},
      {"slanted lines in space", lkLine, {0, 0, 0}, {1, 1, 1}, lkLine, {2, 0, 2}, {2, 1, 2}, true, {2, 2, 2}},
      {"skew lines 0.5 apart", lkLine, {-1, 0, 0}, {1, 0, 0}, lkLine, {0, -1, 0.5f}, {0, 1, 0.5f}, false, {}},
      {"crossing beyond a segment", lkSegment, {1, 0, 0}, {2, 0, 0}, lkLine, {0, -1, 0}, {0, 1, 0}, false, {}},
      {"crossing behind a ray", lkRay, {1, 0, 0}, {2, 0, 0}, lkLine, {0, -1, 0}, {0, 1, 0}, false, {}},
      {"crossing ahead of a ray", lkRay, {-1, 0, 0}, {-2, 0, 0}, lkLine, {-5, -1, 0}, {-5, 1, 0}, true, {-5, 0, 0}},
      {"at a segment's end", lkSegment, {0, 0, 0}, {1, 0, 0}, lkSegment, {1, -1, 0}, {1, 1, 0}, true, {1, 0, 0}},
      {"parallel lines apart", lkLine, {0, 0, 0}, {1, 0, 0}, lkLine, {0, 1, 0}, {1, 1, 0}, false, {}},
      {"parallel lines within 0.001", lkLine, {0, 0, 0}, {1, 0, 0}, lkLine, {0, 0.0005f, 0}, {1, 0.0005f, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Point3 x{9, 9, 9};
    // Fatal, so a wrong yes or no stops the test before x is compared. Parallel lines are refused
    // even when they are only 0.0005 apart.
    ASSERT_EQ(CrossLines3D(c.kind1, c.a, c.b, c.kind2, c.c, c.d, x), c.crosses);
    if (c.crosses) ExpectNear(x, c.at);
  }
}

TEST(CrossPlaneEquations, LineOnBothPlanes) {
  struct Case {
    const char* what;
    // The first four numbers are one plane's a, b, c, d and the last four the other's. The
    // axis-aligned pairs come in both orders, so the result may not depend on which plane is named
    // first.
    float p[8];
  } cases[] = {
      {"z = 1, y = 2", {0, 0, 1, -1, 0, 1, 0, -2}},
      {"y = 2, z = 1", {0, 1, 0, -2, 0, 0, 1, -1}},
      {"x = 3, z = 1", {1, 0, 0, -3, 0, 0, 1, -1}},
      {"z = 1, x = 3", {0, 0, 1, -1, 1, 0, 0, -3}},
      {"x = 3, y = 2", {1, 0, 0, -3, 0, 1, 0, -2}},
      {"y = 2, x = 3", {0, 1, 0, -2, 1, 0, 0, -3}},
      {"slanted", {1, 2, 3, -4, -2, 1, 0.5f, 7}},
      {"slanted, unnormalised", {10, 0, 10, -10, 0, 4, 4, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float* p = c.p;
    Point3 t, m;
    ASSERT_TRUE(CrossPlaneEquations(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], t, m));
    // The result is checked by its properties, because any point of the common line would do for
    // m: t has length 1 and is perpendicular to both normals, and m satisfies both equations.
    EXPECT_NEAR(PointDistance(t, {0, 0, 0}), 1, 1e-6);
    EXPECT_NEAR(t.x * p[0] + t.y * p[1] + t.z * p[2], 0, 1e-5);
    EXPECT_NEAR(t.x * p[4] + t.y * p[5] + t.z * p[6], 0, 1e-5);
    EXPECT_NEAR(m.x * p[0] + m.y * p[1] + m.z * p[2] + p[3], 0, 1e-4);
    EXPECT_NEAR(m.x * p[4] + m.y * p[5] + m.z * p[6] + p[7], 0, 1e-4);
  }
  Point3 t{5, 5, 5}, m{5, 5, 5};
  // The second plane is z = -3, with a normal three times as long as the first. Parallel normals
  // must be recognised whatever their lengths; the next pair also has them opposed.
  EXPECT_FALSE(CrossPlaneEquations(0, 0, 1, -1, 0, 0, 3, 9, t, m));  // parallel
  EXPECT_FALSE(CrossPlaneEquations(1, 2, 3, 0, -2, -4, -6, 1, t, m));
  EXPECT_EQ(t, (Point3{5, 5, 5}));
}

// A face in the ground plane z = 0 and a second, vertical face in the plane y = 2.
class CrossMiansTest : public ::testing::Test {
 protected:
  // Gives the tests a 4 x 4 ground face in plane slot 0 and an empty line record in slot 0.
  // CrossMians reports its result in that record, and L() dereferences it, so it has to exist
  // first.
  void SetUp() override {
    AddDot(*e, "A", 0, 0, 0);
    AddDot(*e, "B", 4, 0, 0);
    AddDot(*e, "C", 4, 4, 0);
    AddDot(*e, "D", 0, 4, 0);
    AddFace(*e, 0, 0, 1, 0, {"A", "B", "C", "D"});
    e->linePool[0] = std::make_unique<Engine::line>();
    e->lineCount = 1;
  }
  // A square of the plane y = 2 from x0 to x1, z from -1 to 1.
  void VerticalFace(float x0, float x1) {
    AddDot(*e, "P", x0, 2, -1);
    AddDot(*e, "Q", x1, 2, -1);
    AddDot(*e, "R", x1, 2, 1);
    AddDot(*e, "S", x0, 2, 1);
    // The corner points must be added before the face: the helper looks up each name among the
    // existing points to copy its coordinates, and a name it does not find adds no corner to the
    // stored polygon.
    AddFace(*e, 0, 1, 0, -2, {"P", "Q", "R", "S"});
  }
  Engine::line& L() { return *e->linePool[0]; }
  std::unique_ptr<Engine> e = MakeEngine();
};

TEST_F(CrossMiansTest, OverlapOfTheTwoChords) {
  VerticalFace(1, 3);
  // Cleared first, so a value of 1 afterwards can only come from the call.
  L().defined = 0;
  // The plane y = 2 cuts the ground face from x = 0 to 4, and the ground plane cuts the vertical
  // face from x = 1 to 3. The common part is 1 to 3.
  CrossMians(*e, 0, 1, 0);
  ASSERT_EQ(L().defined, 1);
  // The line's direction is n1 × n2 = (-1, 0, 0): the chords run from larger to smaller x.
  ExpectNear({L().x1, L().y1, L().z1}, {3, 2, 0});
  ExpectNear({L().x2, L().y2, L().z2}, {1, 2, 0});
}

TEST_F(CrossMiansTest, ChordsOverlappingAtOneEnd) {
  VerticalFace(-2, 1.5f);
  CrossMians(*e, 0, 1, 0);
  ASSERT_EQ(L().defined, 1);
  // The chords cover x from 0 to 4 and from -2 to 1.5, so one end of the result comes from each
  // face.
  ExpectNear({L().x1, L().y1, L().z1}, {1.5f, 2, 0});
  ExpectNear({L().x2, L().y2, L().z2}, {0, 2, 0});
}

TEST_F(CrossMiansTest, NoOverlapLeavesTheLineUndefined) {
  struct Case {
    const char* what;
    float x0, x1;
  } cases[] = {
      {"chords that only touch", 4, 6},
      {"chords apart", 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs by itself only once per test, so each case needs a new engine and a call by hand.
    // The vertical face then gets slot 1 again.
    e = MakeEngine();
    SetUp();
    VerticalFace(c.x0, c.x1);
    // A marker showing that only the defined flag changes when there is no overlap. Chords that
    // share just the point x = 4 have an overlap of zero length, which does not count.
    L().x1 = 42;
    CrossMians(*e, 0, 1, 0);
    EXPECT_EQ(L().defined, 0);
    EXPECT_EQ(L().x1, 42);  // ends untouched
  }
}

TEST_F(CrossMiansTest, PlanesThatMissAFaceOrRunParallel) {
  // The second face's plane y = 10 misses the first face.
  AddDot(*e, "P", 0, 10, -1);
  AddDot(*e, "Q", 2, 10, -1);
  AddDot(*e, "R", 2, 10, 1);
  AddFace(*e, 0, 1, 0, -10, {"P", "Q", "R"});
  // The two planes do meet, in the line y = 10, z = 0, but the ground face ends at y = 4, so it
  // has no chord there.
  CrossMians(*e, 0, 1, 0);
  EXPECT_EQ(L().defined, 0);

  // Parallel planes.
  L().defined = 1;
  AddDot(*e, "U", 0, 0, 1);
  AddDot(*e, "V", 1, 0, 1);
  AddDot(*e, "W", 1, 1, 1);
  AddFace(*e, 0, 0, 2, -2, {"U", "V", "W"});
  // Face 2 is 2z - 2 = 0, the plane z = 1, parallel to the ground, so there is no common line. The
  // flag was set to 1 beforehand to show that the call clears it.
  CrossMians(*e, 0, 2, 0);
  EXPECT_EQ(L().defined, 0);
}

TEST_F(CrossMiansTest, ACornerCountsAsTwoCrossings) {
  // A diamond in the ground plane and a vertical face in the plane x = 2, which meets the diamond
  // along its diagonal from (2, 0, 0) to (2, 4, 0) through two corners.
  AddDot(*e, "K0", 2, 0, 0);
  AddDot(*e, "K1", 4, 2, 0);
  AddDot(*e, "K2", 2, 4, 0);
  AddDot(*e, "K3", 0, 2, 0);
  // The reference remains valid while more faces are added, because the pool holds pointers and
  // the record itself does not move.
  Engine::mian& diamond = AddFace(*e, 0, 0, 1, 0, {"K1", "K2", "K3", "K0"});
  AddDot(*e, "P", 2, -1, -1);
  AddDot(*e, "Q", 2, 5, -1);
  AddDot(*e, "R", 2, 5, 1);
  AddDot(*e, "S", 2, -1, 1);
  AddFace(*e, 1, 0, 0, -2, {"P", "Q", "R", "S"});

  // Walked from K1, edge K1-K2 ends at K2 and edge K2-K3 starts there: the first two crossings
  // are both K2, the diamond's chord has no length and the line is undefined.
  L().defined = 1;
  CrossMians(*e, 1, 2, 0);
  EXPECT_EQ(L().defined, 0);

  // Walked from K0, edges K0-K1 and K1-K2 give K0 and K2: the whole diagonal.
  diamond.vertexNames = {"K0", "K1", "K2", "K3"};
  // Only the order of the names was changed; the stored polygon keeps the old one. The different
  // result therefore depends on edges being walked through the vertex names.
  CrossMians(*e, 1, 2, 0);
  ASSERT_EQ(L().defined, 1);
  ExpectNear({L().x1, L().y1, L().z1}, {2, 0, 0});
  ExpectNear({L().x2, L().y2, L().z2}, {2, 4, 0});
}

// --- PointInMian ------------------------------------------------------------------------------

class PointInMianTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> e = MakeEngine();
};

TEST_F(PointInMianTest, FacesInTheThreeKindsOfPlane) {
  // A 2 x 2 square face in each of z = 0 (no turn), x = 2 (turn about y), y = 2 (turn about x)
  // and x + y = 2 (both turns).
  AddDot(*e, "A", 0, 0, 0);
  AddDot(*e, "B", 2, 0, 0);
  AddDot(*e, "C", 2, 2, 0);
  AddDot(*e, "D", 0, 2, 0);
  AddDot(*e, "E", 2, 0, 2);
  AddDot(*e, "F", 2, 2, 2);
  AddDot(*e, "G", 0, 2, 2);
  // The comments give the slots, which the cases below use as face numbers. The points of a face
  // have to run around its border, as the last is joined back to the first.
  AddFace(*e, 0, 0, 1, 0, {"A", "B", "C", "D"});    // 0: z = 0
  AddFace(*e, 1, 0, 0, -2, {"B", "C", "F", "E"});   // 1: x = 2
  AddFace(*e, 0, 1, 0, -2, {"D", "C", "F", "G"});   // 2: y = 2
  AddFace(*e, 1, 1, 0, -2, {"B", "D", "G", "E"});   // 3: x + y = 2
  struct Case {
    int face;
    Point3 p;
    bool inside;
  } cases[] = {
      {0, {1, 1, 0}, true},        {0, {3, 1, 0}, false},     {0, {1, -0.5f, 0}, false},
      {0, {1, 0, 0}, true},        // on edge AB
      {0, {0, 1, 0}, true},        // on the closing edge DA
      {0, {2, 2, 0}, true},        // at a corner
      {1, {2, 1, 1}, true},        {1, {2, 3, 1}, false},     {1, {2, 1, 2.5f}, false},
      {1, {2, 0, 1}, true},        // on the closing edge EB
      {2, {1, 2, 1}, true},        {2, {-1, 2, 1}, false},    {2, {1, 2, -1}, false},
      {3, {1, 1, 1}, true},        {3, {1.5f, 0.5f, 0.5f}, true},
      {3, {3, -1, 1}, false},      {3, {1, 1, 2.5f}, false},
  };
  // The points tried lie in the plane of their face, so only the border decides. Edges, corners
  // and the closing edge count as inside. For face 3 the outside point (3, -1, 1) still satisfies
  // x + y = 2.
  for (const Case& c : cases)
    EXPECT_EQ(PointInMian(*e, c.p, c.face), c.inside) << "face " << c.face << " " << Show(c.p);
}

TEST_F(PointInMianTest, OnlyPolygonFacesHaveAnInside) {
  AddDot(*e, "A", 0, 0, 0);
  AddDot(*e, "B", 2, 0, 0);
  AddDot(*e, "C", 2, 2, 0);
  // The reference lets the test change the kind in place. The polygon and the point stay the same,
  // so the kind alone turns the answer from true to false.
  Engine::mian& m = AddFace(*e, 0, 0, 1, 0, {"A", "B", "C"});
  EXPECT_TRUE(PointInMian(*e, {1.5f, 0.5f, 0}, 0));
  m.kind = pkCoordinate;
  EXPECT_FALSE(PointInMian(*e, {1.5f, 0.5f, 0}, 0));
  m.kind = pkTemporary;
  EXPECT_FALSE(PointInMian(*e, {1.5f, 0.5f, 0}, 0));
}

// --- Screen-plane helpers ---------------------------------------------------------------------

TEST(ScreenHelpers, DirectionAngles) {
  // The two functions differ in which way y grows, so the same vector gives mirrored angles: (0,
  // -10) points up on the screen for DirectionAngle, pi / 2, and down for VectorAngle, 3pi / 2. A
  // vector of zero length or with a non-finite part gives 0.
  struct Case {
    float x2, y2;
    double screen;  // DirectionAngle from (0, 0), y down
    double up;      // VectorAngle from (0, 0), y up
  } cases[] = {
      {10, 0, 0, 0},
      {0, -10, kPi / 2, 3 * kPi / 2},
      {0, 10, 3 * kPi / 2, kPi / 2},
      {-10, 0, kPi, kPi},
      {10, -10, kPi / 4, 7 * kPi / 4},
      {-10, 10, 5 * kPi / 4, 3 * kPi / 4},
      {0, 0, 0, 0},
      {kNaN, 1, 0, 0},
      {kInf, 1, 0, 0},
      {1, -kInf, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x2 << ", " << c.y2);
    EXPECT_NEAR(DirectionAngle(0, 0, c.x2, c.y2), c.screen, 1e-6);
    EXPECT_NEAR(VectorAngle(0, 0, c.x2, c.y2), c.up, 1e-6);
  }
  // From a point other than the origin; the result stays below 2pi.
  EXPECT_NEAR(DirectionAngle(5, 5, 15, 5.0001f), 2 * kPi, 1e-4);
  // The direction drops 0.0001 over a width of 10, so the angle is about 0.00001 short of a full
  // turn. The limit is compared in double, and the float nearest to 2pi lies just above it, so a
  // result rounded up to that float would fail.
  EXPECT_LT(DirectionAngle(5, 5, 15, 5.0001f), 2 * kPi);
}

TEST(ScreenHelpers, SlopeAndIntercept) {
  float k = 7, b = 7;
  // Through (0, 1) and (2, 5) the slope is 4 / 2 = 2 and the intercept is 1.
  LineSlopeIntercept(0, 1, 2, 5, k, b);
  EXPECT_FLOAT_EQ(k, 2);
  EXPECT_FLOAT_EQ(b, 1);
  LineSlopeIntercept(-3, 4, 3, 1, k, b);
  EXPECT_FLOAT_EQ(k, -0.5f);
  EXPECT_FLOAT_EQ(b, 2.5f);
  k = b = 7;
  LineSlopeIntercept(3, 1, 3, 9, k, b);  // vertical: nothing written
  EXPECT_EQ(k, 7);
  EXPECT_EQ(b, 7);
  // The slope is the plain tangent of the angle, with y growing as the angle does: at 45 degrees
  // through (1, 1) it is 1 and the intercept is 0.
  LineFromAngle(1, 1, float(kPi / 4), k, b);
  EXPECT_NEAR(k, 1, 1e-6);
  EXPECT_NEAR(b, 0, 1e-6);
}

TEST(CrossLines2D, ExtentsOfSegmentsAndRays) {
  // Many cases use the lines y = x and y = 4 - x, which meet at (2, 2). The points given and the
  // kind then decide whether that crossing lies within both objects.
  struct Case {
    const char* what;
    Line2D l1, l2;
    bool crosses;
    float x, y;
  } cases[] = {
      {"two whole lines", MakeLine2D(0, 0, 1, 1, lkLine), MakeLine2D(0, 4, 1, 3, lkLine), true, 2, 2},
      {"at a segment's second point", MakeLine2D(0, 0, 2, 2, lkSegment), MakeLine2D(0, 4, 1, 3, lkLine), true, 2, 2},
      {"beyond a segment's second point", MakeLine2D(0, 0, 1.9f, 1.9f, lkSegment), MakeLine2D(0, 4, 1, 3, lkLine), false, 0, 0},
      {"ahead of a ray", MakeLine2D(0, 0, 0.5f, 0.5f, lkRay), MakeLine2D(0, 4, 1, 3, lkLine), true, 2, 2},
      {"behind a ray's first point", MakeLine2D(3, 3, 4, 4, lkRay), MakeLine2D(0, 4, 1, 3, lkLine), false, 0, 0},
      {"behind a segment's first point", MakeLine2D(3, 3, 4, 4, lkSegment), MakeLine2D(0, 4, 1, 3, lkLine), false, 0, 0},
      {"second line's extent counts too", MakeLine2D(0, 0, 1, 1, lkLine), MakeLine2D(0, 4, -1, 5, lkRay), false, 0, 0},
      // A ray pointing away from the crossing, starting on it: no direction test at its first point.
      {"at the second line's first point", MakeLine2D(0, 0, 1, 1, lkLine), MakeLine2D(2, 2, 3, 1, lkRay), true, 2, 2},
      {"at the first point of both", MakeLine2D(2, 2, 3, 3, lkRay), MakeLine2D(2, 2, 1, 3, lkSegment), true, 2, 2},
      {"first line vertical", MakeLine2D(3, 0, 3, 1, lkLine), MakeLine2D(0, 1, 1, 2, lkLine), true, 3, 4},
      {"second line vertical", MakeLine2D(0, 1, 1, 2, lkLine), MakeLine2D(-2, 5, -2, 7, lkLine), true, -2, -1},
      {"vertical segment too short", MakeLine2D(3, 0, 3, 1, lkSegment), MakeLine2D(0, 1, 1, 2, lkLine), false, 0, 0},
      {"parallel", MakeLine2D(0, 0, 1, 1, lkLine), MakeLine2D(0, 1, 1, 2, lkLine), false, 0, 0},
      {"parallel, opposite directions", MakeLine2D(0, 0, 1, 1, lkLine), MakeLine2D(5, 1, 4, 0, lkLine), false, 0, 0},
      {"both vertical", MakeLine2D(0, 0, 0, 1, lkLine), MakeLine2D(1, 5, 1, 1, lkLine), false, 0, 0},
  };
  // The vertical cases have no slope to work with: x = 3 is put into y = x + 1 to give 4, and x =
  // -2 gives -1. The short vertical segment ends at y = 1 and so misses the 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float x = 99, y = 99;
    ASSERT_EQ(CrossLines2D(c.l1, c.l2, x, y), c.crosses);
    if (c.crosses) {
      EXPECT_NEAR(x, c.x, 1e-5);
      EXPECT_NEAR(y, c.y, 1e-5);
    } else {
      EXPECT_EQ(x, 99);
    }
  }
}

TEST(CrossLines2D, AnglesOutsideTheCircleAreBroughtBackOrRefused) {
  // These lines meet at (2, 2). Changing their angles by whole turns leaves the directions alone,
  // so the crossing must stay there.
  Line2D l1 = MakeLine2D(0, 0, 1, 1, lkLine), l2 = MakeLine2D(0, 4, 1, 3, lkLine);
  float x, y;
  // Angles given a turn too many or too few still cross.
  l1.angle += float(4 * kPi);
  l2.angle -= float(2 * kPi);
  ASSERT_TRUE(CrossLines2D(l1, l2, x, y));
  EXPECT_NEAR(x, 2, 1e-5);
  // Angles that no loop could bring back: refused when not finite; a huge one is reduced first
  // (the call returns).
  for (float bad : {kNaN, kInf, -kInf}) {
    // A copy, so the next round starts from the good line again. The bad angle is tried as the
    // first and as the second argument.
    Line2D l = l1;
    l.angle = bad;
    EXPECT_FALSE(CrossLines2D(l, l2, x, y)) << bad;
    EXPECT_FALSE(CrossLines2D(l2, l, x, y)) << bad;
  }
  Line2D huge = l1;
  // Floats of this size are spaced far wider than 2pi, so subtracting one turn would change
  // nothing and a loop doing so would not end. The result is ignored; what counts is that the call
  // returns.
  huge.angle = 1e30f;
  (void)CrossLines2D(huge, l2, x, y);
}

TEST(FootOnLine2D, FeetOnScreenObjects) {
  // The foot is where the perpendicular from the pixel (px, py) meets the line, and the kind
  // decides whether it may lie past the given points. For (10, 20)-(20, 10) and the pixel (20, 20)
  // it lies at 100 / 200 = 0.5 of the way, at (15, 15).
  struct Case {
    const char* what;
    int x1, y1, x2, y2, px, py, kind;
    bool found;
    float fx, fy;
  } cases[] = {
      {"segment below the pixel", 0, 0, 10, 0, 5, 7, lkSegment, true, 5, 0},
      {"segment, pixel above", 0, 0, 10, 0, 5, -7, lkSegment, true, 5, 0},
      {"beyond a segment's end", 0, 0, 10, 0, 15, 3, lkSegment, false, 0, 0},
      {"beyond the end of a whole line", 0, 0, 10, 0, 15, 3, lkLine, true, 15, 0},
      {"behind a ray", 0, 0, 10, 0, -5, 3, lkRay, false, 0, 0},
      {"vertical segment", 3, 0, 3, 10, 8, 4, lkSegment, true, 3, 4},
      {"diagonal segment", 0, 0, 10, 10, 10, 0, lkSegment, true, 5, 5},
      {"diagonal, screen y down", 10, 20, 20, 10, 20, 20, lkSegment, true, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float fx = 99, fy = 99;
    // The pixel at x = 15 has its foot 1.5 times along the line from 0 to 10: refused for a
    // segment, accepted for a whole line. The one at x = -5 falls at -0.5, behind the ray's start.
    ASSERT_EQ(FootOnLine2D(c.x1, c.y1, c.x2, c.y2, c.px, c.py, c.kind, fx, fy), c.found);
    if (c.found) {
      EXPECT_NEAR(fx, c.fx, 1e-4);
      EXPECT_NEAR(fy, c.fy, 1e-4);
    }
  }
}

// The quick tests beside CrossLines2D and the on-edge test only skip work: over segments and
// points of many kinds (ordinary, nearly and exactly vertical, tiny, far out, nearly parallel,
// sharing an end) they never say "no crossing" where CrossLines2D finds one, the prepared
// crossing is CrossLines2D's to the bit, and the edge test answers as the distances do.
TEST(SegmentBounds, NeverRuleOutACrossingThatCrossLines2DFinds) {
  // The fixed seed repeats the same figures on every run with one standard library, so the index i
  // in a failure message is enough to find the case again. Adding or removing a draw shifts all
  // the figures after it.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> unit(-1, 1);
  const float scales[] = {1e-4f, 0.01f, 1, 30, 400, 20000};
  auto point = [&](float scale, float& x, float& y) {
    x = unit(random) * scale;
    y = unit(random) * scale;
  };
  int crossings = 0, ruledOut = 0;
  for (int i = 0; i < 60000; ++i) {
    // The index picks the scale by 6, the first segment's shape by 5 and the second's by 7. These
    // have no common factor, so every combination comes up once in 210 rounds.
    const float scale = scales[i % 6];
    float a[4], b[4];
    point(scale, a[0], a[1]);
    switch (i % 5) {
      case 0:  // nearly vertical
        // The sideways drift is at most a thousandth of the height, which gives a very steep slope
        // without being exactly vertical.
        a[2] = a[0] + unit(random) * scale * 1e-3f;
        a[3] = a[1] + scale;
        break;
      case 1:  // exactly vertical
        a[2] = a[0];
        a[3] = a[1] - scale * unit(random);
        break;
      default:
        point(scale, a[2], a[3]);
    }
    point(scale, b[0], b[1]);
    switch (i % 7) {
      case 0:  // nearly parallel to the first
        // The x difference is stretched by at most one part in ten thousand and the y difference
        // is kept, so the directions almost agree and the slopes differ very little.
        b[2] = b[0] + (a[2] - a[0]) * (1 + unit(random) * 1e-4f);
        b[3] = b[1] + (a[3] - a[1]);
        break;
      case 1:  // from the first one's end
        // Both segments now share an endpoint, where rounding could push the crossing just outside
        // a bound.
        b[0] = a[2];
        b[1] = a[3];
        point(scale, b[2], b[3]);
        break;
      case 2:  // nearly vertical
        b[2] = b[0] + unit(random) * scale * 1e-3f;
        b[3] = b[1] - scale;
        break;
      default:
        point(scale, b[2], b[3]);
    }
    // The same endpoints are used three ways: as lines for the full crossing, as prepared segments
    // and as bounds.
    const Line2D l1 = MakeLine2D(a[0], a[1], a[2], a[3], lkSegment),
                 l2 = MakeLine2D(b[0], b[1], b[2], b[3], lkSegment);
    float x = 0, y = 0, px = 0, py = 0;
    const bool crosses = CrossLines2D(l1, l2, x, y);
    const bool prepared =
        CrossSegments2D(MakeSegment2D(a[0], a[1], a[2], a[3]), MakeSegment2D(b[0], b[1], b[2], b[3]), px, py);
    ASSERT_EQ(prepared, crosses) << i;
    if (crosses) {
      ++crossings;
      // Exact comparison is intended: the prepared form must carry out arithmetic with identical
      // results, not merely close ones.
      ASSERT_EQ(px, x) << i;
      ASSERT_EQ(py, y) << i;
      // The requirement goes one way. A real crossing must pass the bounds test, while a pair that
      // passes it without crossing only costs the full computation.
      ASSERT_TRUE(SegmentsMayCross(BoundsOf(a[0], a[1], a[2], a[3]), BoundsOf(b[0], b[1], b[2], b[3])))
          << i << ": (" << a[0] << ", " << a[1] << ")-(" << a[2] << ", " << a[3] << ") and (" << b[0] << ", "
          << b[1] << ")-(" << b[2] << ", " << b[3] << ")";
    } else if (!SegmentsMayCross(BoundsOf(a[0], a[1], a[2], a[3]), BoundsOf(b[0], b[1], b[2], b[3]))) {
      ++ruledOut;
    }
  }
  // Both outcomes were met often, and most misses were ruled out quickly.
  EXPECT_GT(crossings, 3000);
  // Without these minimum counts the loop could pass without testing anything, for instance if no
  // two segments crossed or the bounds test always said maybe.
  EXPECT_GT(ruledOut, 15000);
}

TEST(OnPixelEdge, FarFromTheLineSettlesWhatTheDistancesSay) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> corner(-2000, 2000);
  std::uniform_real_distribution<double> offset(-6, 6);
  int onEdge = 0;
  for (int i = 0; i < 60000; ++i) {
    const draw::TPoint a{corner(random), corner(random)};
    // Every third edge is tiny: the remainder lies between -3 and 3, so both corners can even
    // coincide and give an edge of length 0.
    const draw::TPoint b = i % 3 == 0 ? draw::TPoint{a.x + corner(random) % 4, a.y + corner(random) % 4}
                                      : draw::TPoint{corner(random), corner(random)};
    // The length is computed once and handed to both tests, so a difference between them cannot
    // come from its rounding.
    const float length = ScreenDistance(a.x, a.y, b.x, b.y);
    // A point near the edge: along it, or just beyond an end, a few pixels off it.
    const double t = (i % 50) / 40.0 - 0.1;
    // The position t runs from -0.1 to 1.125, so points also fall beyond both ends. The offset is
    // divided by 1, 11, 21 or 31, which mixes points up to 6 pixels off with others less than 0.2
    // off, close to where the answer changes.
    const double x = a.x + t * (b.x - a.x) + offset(random) / (1 + i % 4 * 10);
    const double y = a.y + t * (b.y - a.y) + offset(random) / (1 + i % 4 * 10);
    const bool expected = OnPixelEdgeByDistances(a, b, length, x, y);
    // The quick test takes a reach prepared from the length, and must agree with the distances for
    // hits as well as misses.
    ASSERT_EQ(OnPixelEdge(a, b, length, PixelEdgeReach(length), x, y), expected)
        << i << ": (" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y << ") at (" << x << ", " << y
        << ")";
    onEdge += expected;
  }
  // If hardly any point were on an edge, a test that always said no would nearly pass, so a
  // minimum number of hits is required.
  EXPECT_GT(onEdge, 300);
}

}  // namespace
}  // namespace model
