/*
 * Checks how RecalcModel brings a logged figure up to date after its inputs change: free points,
 * derived points, lines, faces, circles, solids, spheres and finally variables. A test builds
 * objects through a LoggedFigure, changes coordinates, flags, parameters or parent names directly
 * in the shared Engine, calls RecalcModel and reads the stored results back by name. Nothing is
 * refreshed between calls, so a change shows in dependants only after the next RecalcModel. Many
 * tests run a table of cases over one figure, so a row starts from the state the previous row
 * left.
 */
#include "model/recalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "model/geometry.h"
#include "model/lookup.h"
#include "model/projection.h"
#include "model/records.h"
#include "model/reset.h"
#include "../support/logged_figure.h"
#include "platform/core/pixels.h"

namespace model {
namespace {

using testing::LoggedFigure;
using testing::Ref;

// Writes the coordinates only; position and animated stay as they were. Callers also set animated
// to 1, so that the next recalculation takes these coordinates as the input and works the position
// out from them.
void PlaceAt(Engine::dot& d, Point3 p) {
  d.x = p.x;
  d.y = p.y;
  d.z = p.z;
}

// Gives each test an engine of its own, since GoogleTest constructs a new fixture object per test.
// Tables, log and variables therefore start afresh and tests can reuse names such as A or 线A.
class RecalcTest : public ::testing::Test {
 protected:
  // The tests use 原点, XY面 and 坐标轴Z without adding them, so these must be in the tables once this
  // has run.
  void SetUp() override {
    e->CreateFixedObjects();
    clearqj(*e);
  }

  // These four accessors look the name up on each call and use the slot as an index straight away,
  // so the name must already be in its table. The reference is to the live record: writing through
  // it changes the engine.
  Engine::dot& Dot(const std::string& name) { return *e->dotPool[FindDot(*e, name)]; }
  Engine::line& Line(const std::string& name) { return *e->linePool[FindLine(*e, name)]; }
  Engine::mian& Plane(const std::string& name) { return *e->mianPool[FindMian(*e, name)]; }
  Engine::yuan& Circle(const std::string& name) { return *e->yuanPool[FindYuan(*e, name)]; }

  // Leaves the defined flag alone, so moving an undefined point does not bring it back. Dependants
  // keep their old values until RecalcModel runs.
  void Move(const std::string& name, float x, float y, float z) {
    Engine::dot& d = Dot(name);
    d.x = x;
    d.y = y;
    d.z = z;
  }

  // Also demands that the point is defined. Checks on coordinates kept by an undefined point
  // therefore have to compare the fields directly instead of calling this.
  void ExpectAt(const std::string& name, float x, float y, float z, float tolerance = 1e-4f) {
    SCOPED_TRACE(name);
    const Engine::dot& d = Dot(name);
    EXPECT_EQ(d.defined, 1);
    EXPECT_NEAR(d.x, x, tolerance);
    EXPECT_NEAR(d.y, y, tolerance);
    EXPECT_NEAR(d.z, z, tolerance);
  }

  // The pixel of a model point, truncated as circle polygons store it.
  std::pair<int, int> Pixel(Point3 p) const {
    float sx = 0, sy = 0;
    ProjectToScreen(*e, e->projection, p.x, p.y, p.z, sx, sy);
    return {core::TruncToInt(sx), core::TruncToInt(sy)};
  }

  // Polygon coordinates are stored interleaved, x then y, so sample k sits at indices 2k and 2k +
  // 1; sample 16 is read from 32 and 33.
  std::pair<int, int> Sample(const Engine::yuan& y, int k) const { return {y.screenXY[2 * k], y.screenXY[2 * k + 1]}; }

  // Must be declared before fig: members are initialized in declaration order, and fig is built
  // from *e.
  std::unique_ptr<Engine> e = std::make_unique<Engine>();
  LoggedFigure fig{*e};
};

// --- The walk -------------------------------------------------------------------------------

TEST_F(RecalcTest, OriginReturnsAndDependantsFollowTheirParentsInLogOrder) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 2, 4, 6);
  fig.DerivedPoint("M", pdMidpoint, {otPoint, "A"}, {otPoint, "B"});
  fig.DerivedPoint("N", pdMidpoint, {otPoint, "M"}, {otPoint, "B"});  // built on M
  // The origin is pushed away on purpose; the pass has to put it back at zero and not treat the
  // new place as input.
  Move("原点", 5, 5, 5);
  RecalcModel(*e, 1);
  ExpectAt("原点", 0, 0, 0);
  ExpectAt("M", 1, 2, 3);
  ExpectAt("N", 1.5f, 3, 4.5f);

  // M becomes the midpoint of (4,0,0) and (2,4,6), which is (3,2,3), and N that of M and B,
  // (2.5,3,4.5). One call is enough only because M is recomputed before N, which is built on it.
  Move("A", 4, 0, 0);
  RecalcModel(*e, 1);
  ExpectAt("M", 3, 2, 3);
  ExpectAt("N", 2.5f, 3, 4.5f);
}

TEST_F(RecalcTest, FlagZeroKeepsPointsButRebuildsLinesFromThem) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 2, 0, 0);
  fig.DerivedPoint("M", pdMidpoint, {otPoint, "A"}, {otPoint, "B"});
  fig.Line("线A", "A", "B");
  RecalcModel(*e, 1);
  // With points recomputed, M would go to (1,1,0). Under flag 0 it has to stay at (1,0,0), while
  // the line still reads the new y of A, and the origin is still put back.
  Move("A", 0, 2, 0);
  Move("原点", 1, 1, 1);
  Dot("M").animated = 1;
  RecalcModel(*e, 0);
  ExpectAt("M", 1, 0, 0);
  EXPECT_EQ(Dot("M").animated, 1);  // points are not visited
  EXPECT_EQ(Line("线A").y1, 2);
  ExpectAt("原点", 0, 0, 0);
}

TEST_F(RecalcTest, UndefinedParentsPropagateAndMissingOnesLeaveTheObject) {
  Engine::dot& a = fig.Point("A", 0, 0, 0);
  fig.Point("B", 2, 0, 0);
  Engine::dot& m = fig.DerivedPoint("M", pdMidpoint, {otPoint, "A"}, {otPoint, "B"});
  Engine::dot& n = fig.DerivedPoint("N", pdMidpoint, {otPoint, "M"}, {otPoint, "B"});
  RecalcModel(*e, 1);
  a.defined = 0;
  // The undefined parent is also moved, so a midpoint computed in spite of the flag would give x =
  // 6. Finding 1 shows that the old coordinates were not overwritten.
  a.x = 10;
  RecalcModel(*e, 1);
  EXPECT_EQ(m.defined, 0);
  EXPECT_EQ(m.x, 1);  // coordinates kept
  EXPECT_EQ(n.defined, 0);

  // A is still at x = 10 from the step before, hence M = (10 + 2) / 2 = 6 and N = (6 + 2) / 2 = 4.
  a.defined = 1;
  RecalcModel(*e, 1);
  ExpectAt("M", 6, 0, 0);
  ExpectAt("N", 4, 0, 0);

  // A parent that no table holds leaves the object as it stands.
  m.parent1Name = "Z";
  // Cleared by hand while A and B are both defined. If the missing name were ignored or treated as
  // a failure that resets the point, the flag or x would change; both must stay.
  m.defined = 0;
  RecalcModel(*e, 1);
  EXPECT_EQ(m.defined, 0);
  EXPECT_EQ(m.x, 6);
}

TEST_F(RecalcTest, EndsWithTheVariablesAndTheirTextBoxes) {
  fig.Point("A", 1.5f, 0, 0);
  // The returned index is the variable's place in vars.items; it ties the text box to the variable
  // and is used again below to read the value.
  const int a = fig.PointAttribute("a", "A", "x");
  Engine::fxbl& box = fig.TextBox("辅A", a);
  box.textTemplate = "x=?";
  Move("A", 2.25f, 0, 0);
  // The new x must pass through two stages in one call: first the variable's value, then the box,
  // where the question mark of the template is replaced by that value.
  RecalcModel(*e, 1);
  EXPECT_EQ(e->vars.items[a].value, "2.25");
  EXPECT_EQ(box.text, "x=2.25");
  // Marks set during evaluation must all be cleared when the pass ends; a leftover one would carry
  // over into the next pass.
  for (int i = 0; i < e->vars.count; ++i) EXPECT_EQ(e->vars.items[i].evalMark, 0);
}

// --- Points -----------------------------------------------------------------------------------

TEST_F(RecalcTest, CrossingOfTwoSegmentsExistsOnlyWhereTheyMeet) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 4, 0, 0);
  // CD runs up x = 1 from y = -1 to -0.5 and stops short of AB at y = 0. The lines through them
  // would cross at (1,0,0), so only the segment limits make X undefined.
  fig.Point("C", 1, -1, 0);
  fig.Point("D", 1, -0.5f, 0);
  fig.Line("线A", "A", "B");
  fig.Line("线B", "C", "D");
  fig.DerivedPoint("X", pdIntersection, {otLine, "线A"}, {otLine, "线B"});
  RecalcModel(*e, 1);
  EXPECT_EQ(Dot("X").defined, 0);

  Move("D", 1, 1, 0);  // dragged across AB
  RecalcModel(*e, 1);
  ExpectAt("X", 1, 0, 0);

  // Parallel lines never cross.
  Move("C", 0, 1, 0);
  // Both are turned into whole lines so that the ends of segments cannot be the reason for the
  // missing crossing; only the equal direction can.
  Line("线A").kind = lkLine;
  Line("线B").kind = lkLine;
  RecalcModel(*e, 1);
  EXPECT_EQ(Dot("X").defined, 0);
}

TEST_F(RecalcTest, CrossingOfALineWithAFace) {
  // The points are created at the origin and then moved to the corners of a 4 by 4 square in the
  // plane z = 0, which is the face the line has to hit.
  for (const char* n : {"P", "Q", "R", "S"}) fig.Point(n, 0, 0, 0);
  Move("Q", 4, 0, 0);
  Move("R", 4, 4, 0);
  Move("S", 0, 4, 0);
  fig.Face("面A", {"P", "Q", "R", "S"});
  fig.Point("A", 1, 1, -1);
  fig.Point("B", 1, 1, 1);
  Engine::line& l = fig.Line("线A", "A", "B");
  fig.DerivedPoint("X", pdIntersection, {otLine, "线A"}, {otPlane, "面A"});
  fig.DerivedPoint("Y", pdIntersection, {otLine, "线A"}, {otPlane, "XY面"});

  // The second and third rows share the same ends, z = 1 and z = 2. As a segment it never reaches
  // z = 0, as a whole line it crosses at (1,1,0), so only the kind decides. The fourth row crosses
  // the plane at (5,5), outside the square.
  struct Case {
    const char* what;
    Point3 a, b;
    int kind;
    int defined;
  } cases[] = {
      {"through the face", {1, 1, -1}, {1, 1, 1}, lkSegment, 1},
      {"segment ending above", {1, 1, 1}, {1, 1, 2}, lkSegment, 0},
      {"whole line", {1, 1, 1}, {1, 1, 2}, lkLine, 1},
      {"outside the face", {5, 5, -1}, {5, 5, 1}, lkSegment, 0},
      {"parallel", {1, 1, 1}, {2, 1, 1}, lkLine, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Move("A", c.a.x, c.a.y, c.a.z);
    Move("B", c.b.x, c.b.y, c.b.z);
    l.kind = c.kind;
    RecalcModel(*e, 1);
    EXPECT_EQ(Dot("X").defined, c.defined);
    // The rows with a crossing have A and B one above the other, so the hit has the x and y of A
    // and z = 0.
    if (c.defined) ExpectAt("X", c.a.x, c.a.y, 0);
    EXPECT_EQ(Dot("Y").defined, 0);  // a coordinate plane has no face
  }
}

TEST_F(RecalcTest, FeetOnLinesAndPlanes) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 2, 0, 0);
  fig.Point("P", 1, 1, 0);
  // Q is straight above the origin, so its foot on the XY plane is (0,0,0). P at (1,1,0) drops to
  // (1,0,0) on the x axis.
  fig.Point("Q", 0, 0, 5);
  fig.Line("线A", "A", "B");
  fig.DerivedPoint("F", pdFoot, {otPoint, "P"}, {otLine, "线A"});
  fig.DerivedPoint("G", pdFoot, {otPoint, "Q"}, {otPlane, "XY面"});
  RecalcModel(*e, 1);
  ExpectAt("F", 1, 0, 0);
  ExpectAt("G", 0, 0, 0);

  Move("P", 1.5f, 0, 0);  // on its line: no perpendicular
  RecalcModel(*e, 1);
  EXPECT_EQ(Dot("F").defined, 0);
}

TEST_F(RecalcTest, TranslationsByCoordinatesVectorsAndMarkedVectors) {
  // S is at the origin, so the expected point equals the translation itself. V and W matter for
  // the marked vector only: W - V = (1,2,3).
  fig.Point("S", 0, 0, 0);
  fig.Point("V", 1, 1, 1);
  fig.Point("W", 2, 3, 4);
  Engine::dot& t = fig.DerivedPoint("T", pdTranslated, {otPoint, "S"}, {otPoint, "V"}, {otPoint, "W"});
  // In modes 1 and 2 the parameters are a length and three direction angles, and an empty angle is
  // derived from the squares of the cosines adding up to 1. Length 2 with two right angles leaves
  // 1 for the third cosine, giving (0,0,2). With 0 and 90 degrees the squares already use up the
  // 1, and rounding puts the remainder just below zero, so there is no root and the point is
  // undefined.
  struct Case {
    const char* what;
    int mode;
    const char *p1, *p2, *p3, *p4;
    int defined;
    Point3 at;
  } cases[] = {
      {"coordinates", 0, "1", "2", "3", "", 1, {1, 2, 3}},
      {"coordinates with blanks and signs", 0, " +1.5 ", "-2", "1e1", "", 1, {1.5f, -2, 10}},
      {"vector in radians, gamma derived", 1, "2", "1.5707963267948966", "1.5707963267948966", "", 1, {0, 0, 2}},
      {"vector in degrees", 2, "2", "0", "90", "90", 1, {2, 0, 0}},
      {"negative radicand", 2, "2", "0", "90", "", 0, {}},
      {"derived alpha", 2, "3", "", "90", "90", 1, {3, 0, 0}},
      {"length names no variable", 2, "zz", "0", "90", "90", 0, {}},
      {"marked vector", 3, "", "", "", "", 1, {1, 2, 3}},
  };
  // The same point runs through the rows, so a defined row after an undefined one also checks that
  // the point recovers. All four parameters are set each time to leave nothing over from the row
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.transformMode = c.mode;
    t.param1 = c.p1;
    t.param2 = c.p2;
    t.param3 = c.p3;
    t.param4 = c.p4;
    RecalcModel(*e, 1);
    EXPECT_EQ(t.defined, c.defined);
    if (c.defined) ExpectAt("T", c.at.x, c.at.y, c.at.z);
  }
}

TEST_F(RecalcTest, ParametersNamingVariables) {
  fig.Point("S", 0, 0, 0);
  fig.Point("U", 0, 0, 0).defined = 0;
  fig.Variable("a", vsFree, "1.5");
  fig.PointAttribute("bad", "U", "x");  // its point is undefined: never valid
  fig.Variable("text", vsFree, "abc");
  Engine::dot& t = fig.DerivedPoint("T", pdTranslated, {otPoint, "S"});
  // Values that match none of the expected results, so a coordinate that the first row failed to
  // write would stand out.
  t.x = 7;
  t.y = 8;
  t.z = 9;

  // The order of the rows matters: the second expects x = 1.5 because the unknown name q leaves
  // the x that the first row wrote, while y and z are computed as usual. An unknown name keeps the
  // point defined, but a known variable without a usable number makes it undefined.
  struct Case {
    const char* what;
    const char *p1, *p2, *p3;
    int defined;
    Point3 at;
  } cases[] = {
      {"variable", "a", "a", "0", 1, {1.5f, 1.5f, 0}},
      {"no such variable leaves that coordinate", "q", "1", "1", 1, {1.5f, 1, 1}},
      {"variable not valid", "bad", "1", "1", 0, {}},
      {"value that is no number", "text", "2", "2", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.param1 = c.p1;
    t.param2 = c.p2;
    t.param3 = c.p3;
    RecalcModel(*e, 1);
    EXPECT_EQ(t.defined, c.defined);
    if (c.defined) ExpectAt("T", c.at.x, c.at.y, c.at.z);
  }
}

// A variable named by a parameter is computed when the walk reaches the transform, from the
// objects recomputed before it, in every pass.
TEST_F(RecalcTest, VariableParameterSeesTheObjectsRecomputedBeforeIt) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 2, 0, 0);
  fig.DerivedPoint("M", pdMidpoint, {otPoint, "A"}, {otPoint, "B"});
  // The variable reads M, which is itself derived, and the transform then reads the variable. T is
  // therefore right only if M is recomputed first and the variable is evaluated after it.
  fig.PointAttribute("a", "M", "x");
  fig.Point("S", 0, 0, 0);
  Engine::dot& t = fig.DerivedPoint("T", pdTranslated, {otPoint, "S"});
  t.param1 = "a";
  t.param2 = "0";
  t.param3 = "0";
  RecalcModel(*e, 1);
  ExpectAt("T", 1, 0, 0);
  // M moves to x = 3 and T must follow in the same call. A value kept from the first pass would
  // leave T at 1.
  Move("B", 6, 0, 0);
  RecalcModel(*e, 1);
  ExpectAt("T", 3, 0, 0);
}

TEST_F(RecalcTest, RotationsAboutAnAxisLine) {
  fig.Point("O", 0, 0, 0);
  fig.Point("Z", 0, 0, 1);
  fig.Point("S", 1, 0, 0);
  fig.Point("U", 0, 0, 0).defined = 0;
  fig.Variable("a", vsFree, "90");
  fig.PointAttribute("bad", "U", "x");
  // The axis runs from O towards +z, which makes positive angles counter-clockwise seen from +z:
  // 90 degrees takes (1,0,0) to (0,1,0).
  fig.Line("线A", "O", "Z");
  Engine::dot& r = fig.DerivedPoint("R", pdRotated, {otLine, "线A"}, {otPoint, "S"});
  r.x = 7;

  // Mode 1 reads the angle in degrees and mode 0 in radians. The row with the unknown variable
  // expects (0,1,0) because the row before left the point there, so the two must stay in this
  // order.
  struct Case {
    const char* what;
    int mode;
    const char* angle;
    int defined;
    Point3 at;
  } cases[] = {
      {"degrees", 1, "90", 1, {0, 1, 0}},
      {"radians", 0, "3.14159265", 1, {-1, 0, 0}},
      {"degrees from a variable", 1, "a", 1, {0, 1, 0}},
      {"no such variable leaves the point", 1, "q", 1, {0, 1, 0}},
      {"variable not valid", 1, "bad", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.transformMode = c.mode;
    r.param1 = c.angle;
    RecalcModel(*e, 1);
    EXPECT_EQ(r.defined, c.defined);
    if (c.defined) ExpectAt("R", c.at.x, c.at.y, c.at.z);
  }
}

TEST_F(RecalcTest, ScalingAndMirroring) {
  fig.Point("C", 1, 1, 1);
  fig.Point("S", 2, 1, 1);
  fig.Point("P", 0, 0, 2);
  fig.Point("U", 0, 0, 0).defined = 0;
  fig.Variable("k", vsFree, "-1");
  fig.PointAttribute("bad", "U", "x");
  // The result is C + factor * (S - C). With S one unit from C in x, factor 2 gives x = 3 and
  // factor -1 gives x = 0.
  Engine::dot& k = fig.DerivedPoint("K", pdScaled, {otPoint, "C"}, {otPoint, "S"});
  fig.DerivedPoint("M", pdMirrored, {otPlane, "XY面"}, {otPoint, "P"});

  k.param1 = "2";
  RecalcModel(*e, 1);
  ExpectAt("K", 3, 1, 1);
  ExpectAt("M", 0, 0, -2);
  k.param1 = "k";
  RecalcModel(*e, 1);
  ExpectAt("K", 0, 1, 1);
  k.param1 = "bad";
  RecalcModel(*e, 1);
  EXPECT_EQ(k.defined, 0);
  EXPECT_EQ(k.x, 1);  // scaled by 0: the centre
}

// --- Points carried by lines and circles ----------------------------------------------------

TEST_F(RecalcTest, CarriedPointIsPlacedFromItsPosition) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 4, 0, 0);
  fig.Point("C", 0, 2, 0);
  Engine::line& l = fig.Line("线A", "A", "B", lkLine);
  fig.Circle("圆A", "A", "B", "C");
  Engine::dot& p = fig.DerivedPoint("P", pdOnObject, {otLine, "线A"});
  // The position is a fraction of the way from the first end to the second: 0 + (-0.5) * 4 = -2. A
  // negative one lies behind the first end, which is why the line is created with kind lkLine.
  p.position = -0.5f;
  Engine::dot& q = fig.DerivedPoint("Q", pdOnObject, {otCircle, "圆A"});
  // On a circle the position counts samples and its fraction is dropped: 3.7 becomes sample 3, at
  // angle 3 * 0.1 = 0.3 on the circle of radius 4.
  q.position = 3.7f;
  RecalcModel(*e, 1);
  ExpectAt("P", -2, 0, 0);
  ExpectAt("Q", float(4 * std::cos(0.3)), float(4 * std::sin(0.3)), 0);  // sample 3

  // An undefined carrier makes the point undefined.
  Dot("C").defined = 0;
  RecalcModel(*e, 1);
  EXPECT_EQ(q.defined, 0);
  EXPECT_EQ(p.defined, 1);
  // The loss travels two steps in one pass: B makes the line undefined, and the line makes P
  // undefined. C before it touched only the circle, so P stayed defined.
  Dot("B").defined = 0;
  RecalcModel(*e, 1);
  EXPECT_EQ(l.defined, 0);
  EXPECT_EQ(p.defined, 0);
}

// After the point animation has moved a carried point, recomputation finds its position from
// where it is drawn and leaves its coordinates.
TEST_F(RecalcTest, AnimatedPointOnALineGetsItsPositionFromTheScreen) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 0, 0);
  Engine::line& l = fig.Line("线A", "A", "B");
  Engine::dot& p = fig.DerivedPoint("P", pdOnObject, {otLine, "线A"});

  // The ends are at x = 0 and x = 1, so a position equals the x of the point. On a ray, -0.001 is
  // taken as the end itself and gives 0, but -3 is off the ray, so the position keeps its preset
  // 0.125.
  struct Case {
    const char* what;
    int kind;
    Point3 at;
    float position;
  } cases[] = {
      {"segment, inside", lkSegment, {0.25f, 0, 0}, 0.25f},
      {"line, behind the first end", lkLine, {-0.5f, 0, 0}, -0.5f},
      {"ray, just behind the first end", lkRay, {-0.001f, 0, 0}, 0},
      {"ray, far off its end: not on it", lkRay, {-3, 0, 0}, 0.125f},
      {"ray, beyond its second end", lkRay, {3, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    l.kind = c.kind;
    // The preset differs from the positions the other rows expect, so a position that was not
    // worked out cannot pass for a right one.
    p.position = 0.125f;
    p.animated = 1;
    PlaceAt(p, c.at);
    RecalcModel(*e, 1);
    EXPECT_NEAR(p.position, c.position, 1e-4);
    // Exact equality is meant: in this pass the coordinates are input and must not be placed
    // again. The animated flag is used up, so a later pass places the point from its position once
    // more.
    EXPECT_EQ(p.x, c.at.x);
    EXPECT_EQ(p.animated, 0);
  }
}

TEST_F(RecalcTest, AnimatedPointOnARayWhoseEndsShareAPixelKeepsItsPosition) {
  fig.Point("A", 1, 1, 1);
  fig.Point("B", 1, 1, 1);
  fig.Line("线A", "A", "B", lkRay);
  Engine::dot& p = fig.DerivedPoint("P", pdOnObject, {otLine, "线A"});
  RecalcModel(*e, 1);  // the ends coincide: the ray is undefined but keeps them
  // Both ends fall on one pixel, which leaves no length to measure a fraction against. The stored
  // 0.25 must survive for rays and whole lines alike.
  for (int kind : {lkRay, lkLine}) {
    Line("线A").kind = kind;
    PlaceAt(p, {1, 1, 1});
    p.position = 0.25f;
    p.animated = 1;
    RecalcModel(*e, 1);
    EXPECT_EQ(p.position, 0.25f);
  }
}

TEST_F(RecalcTest, AnimatedPointOnAnOrdinaryCircleTakesTheSampleItLiesAfter) {
  fig.Point("C", 0, 0, 0);
  fig.Point("Q", 5, 0, 0);
  fig.Point("R", 0, 5, 0);
  fig.Circle("圆A", "C", "Q", "R");
  Engine::dot& p = fig.DerivedPoint("P", pdOnObject, {otCircle, "圆A"});
  RecalcModel(*e, 1);
  // Samples are 0.1 radians apart starting at Q, so 1.05 lies half-way between 10 and 11 and the
  // lower one is expected.
  PlaceAt(p, {float(5 * std::cos(1.05)), float(5 * std::sin(1.05)), 0});  // between samples 10 and 11
  p.animated = 1;
  RecalcModel(*e, 1);
  EXPECT_EQ(p.position, 10);
}

// The circles of spheres (and, once drawn, of solids) are stored turned to start elsewhere; a
// point moved along one must get the position of the sample it is placed on afterwards.
TEST_F(RecalcTest, AnimatedPointOnAnOwnedCircleDoesNotJump) {
  fig.Point("C", 0, 0, 0);
  fig.Point("Q", 10, 0, 0);
  fig.Point("H", 0, 0, 4);
  fig.Sphere("球A", "C", "Q");
  fig.Solid("柱A", skCylinder, "C", "H");
  // One point rides on the circle owned by the sphere and one on the top circle owned by the
  // cylinder, so both kinds of owner are covered.
  Engine::dot& p = fig.DerivedPoint("P", pdOnObject, {otCircle, "球A圆"});
  Engine::dot& t = fig.DerivedPoint("T", pdOnObject, {otCircle, "柱A顶"});
  RecalcModel(*e, 1);

  // Samples where the circles run across the screen, several pixels apart.
  struct Case {
    Engine::dot* point;
    const char* circle;
    int sample;
  } cases[] = {{&p, "球A圆", 60}, {&t, "柱A顶", 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.circle);
    const int slot = FindYuan(*e, c.circle);
    const Engine::yuan& y = *e->yuanPool[slot];
    Point3 moved;
    // The extra half step puts the point clearly between two samples, so rounding to pixels cannot
    // tip the search to a neighbour of the expected one.
    ASSERT_TRUE(PointOnYuan(*e, slot, (c.sample + 0.5f) * y.angleStep, moved));  // half-way to the next
    PlaceAt(*c.point, moved);
    c.point->animated = 1;
    RecalcModel(*e, 1);
    EXPECT_EQ(c.point->position, c.sample);
    RecalcModel(*e, 1);  // placed from the position: within one sample of where it was moved
    EXPECT_EQ(c.point->defined, 1);
    // The bound is the arc length of one step. The point goes back by about half a step, whereas a
    // position counted from a different starting sample would put it many steps away.
    EXPECT_LT(PointDistance({c.point->x, c.point->y, c.point->z}, moved), y.radius * y.angleStep);
  }
}

// --- Lines ----------------------------------------------------------------------------------

TEST_F(RecalcTest, SegmentWhoseEndsMeetIsUndefinedUntilTheySeparate) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 0, 0, 0);
  Engine::line& l = fig.Line("线A", "A", "B");
  // The second and third rows bracket the smallest accepted length, which lies between 0.000005
  // and 0.00002. Ends closer than that count as meeting.
  struct Case {
    float bx;
    int defined;
  } cases[] = {{0, 0}, {0.000005f, 0}, {0.00002f, 1}, {3, 1}};
  for (const Case& c : cases) {
    Move("B", c.bx, 0, 0);
    RecalcModel(*e, 1);
    EXPECT_EQ(l.defined, c.defined) << c.bx;
    // The end coordinates are copied even when the segment is undefined, so they follow the point
    // in all rows.
    EXPECT_EQ(l.x2, c.bx);
  }
  Dot("B").defined = 0;
  RecalcModel(*e, 1);
  EXPECT_EQ(l.defined, 0);
}

TEST_F(RecalcTest, PerpendicularsParallelsAndBisectors) {
  for (const char* n : {"P0", "P1", "P2"}) fig.Point(n, 0, 0, 0);
  Move("P1", 4, 0, 0);
  Move("P2", 0, 4, 0);
  fig.Face("面A", {"P0", "P1", "P2"});
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 2, 0, 0);
  fig.Point("C", 0, 5, 0);
  fig.Point("P", 1, 1, 3);
  fig.Line("线A", "A", "B");
  fig.DerivedLine("线B", ldPerpendicular, "P", {otPlane, "面A"});
  fig.DerivedLine("线C", ldPerpendicular, "P", {otLine, "线A"});
  fig.DerivedLine("线D", ldParallel, "P", {otLine, "线A"});
  fig.DerivedLine("线E", ldBisector, "A", {otPoint, "B"}, {otPoint, "C"});

  // 线D runs from P by B - A = (2,0,0), so (1,1,3) leads to (3,1,3). 线E starts at A and adds the
  // unit directions to B and C, (1,0,0) + (0,1,0) = (1,1,0); the different lengths 2 and 5 have no
  // effect.
  struct Case {
    const char* line;
    Point3 p;
    int defined;
    Point3 second;
  } cases[] = {
      {"线B", {1, 1, 3}, 1, {1, 1, 0}},
      {"线B", {1, 1, 0}, 1, {1, 1, 5}},  // on the plane: 5 units along the normal
      {"线C", {1, 1, 3}, 1, {1, 0, 0}},
      {"线C", {1, 0, 0}, 0, {}},  // on the line
      {"线D", {1, 1, 3}, 1, {3, 1, 3}},
      {"线E", {1, 1, 3}, 1, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " from " << c.p.x << "," << c.p.y << "," << c.p.z);
    Move("P", c.p.x, c.p.y, c.p.z);
    RecalcModel(*e, 1);
    const Engine::line& l = Line(c.line);
    EXPECT_EQ(l.defined, c.defined);
    if (!c.defined) continue;
    EXPECT_NEAR(l.x2, c.second.x, 1e-4);
    EXPECT_NEAR(l.y2, c.second.y, 1e-4);
    EXPECT_NEAR(l.z2, c.second.z, 1e-4);
  }

  // An undefined parent makes each of them undefined.
  Plane("面A").vertexNames[0] = "U";
  // 线B loses its plane through the renamed vertex, 线C and 线D lose 线A through its renamed end, and
  // 线E loses C.
  fig.Point("U", 0, 0, 0).defined = 0;
  Dot("C").defined = 0;
  Line("线A").end1Name = "U";
  RecalcModel(*e, 1);
  for (const char* name : {"线B", "线C", "线D", "线E"}) EXPECT_EQ(Line(name).defined, 0) << name;
}

TEST_F(RecalcTest, LineOfTwoFaces) {
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) fig.Point(n, 0, 0, 0);
  Move("B", 4, 0, 0);
  Move("C", 0, 4, 0);
  // D, E and F span the plane x = 1 and the first face lies in z = 0, so the common line has x = 1
  // and z = 0. Its y is free, which is why no y is checked.
  Move("D", 1, 1, -2);
  Move("E", 1, 1, 2);
  Move("F", 1, 3, 0);
  fig.Face("面A", {"A", "B", "C"});
  fig.Face("面B", {"D", "E", "F"});
  Engine::line& l = fig.DerivedLine("线A", ldPlaneIntersection, "", {otPlane, "面A"}, {otPlane, "面B"});
  RecalcModel(*e, 1);
  EXPECT_EQ(l.defined, 1);
  EXPECT_NEAR(l.z1, 0, 1e-3);
  EXPECT_NEAR(l.z2, 0, 1e-3);
  EXPECT_NEAR(l.x1, 1, 1e-3);
  EXPECT_NEAR(l.x2, 1, 1e-3);

  Dot("D").defined = 0;
  RecalcModel(*e, 1);
  EXPECT_EQ(l.defined, 0);
  l.parent2Name = "面Z";
  // Set by hand after the previous pass cleared it, so that a flag still at 1 proves the line was
  // left alone.
  l.defined = 1;
  RecalcModel(*e, 1);
  EXPECT_EQ(l.defined, 1);  // a missing plane changes nothing
}

// --- Planes and circles ---------------------------------------------------------------------

TEST_F(RecalcTest, FacesTakeTheirNormalFromTheirVertices) {
  for (const char* n : {"A", "B", "C", "D", "E"}) fig.Point(n, 0, 0, 0);
  Engine::mian& m = fig.Face("面A", {"A", "B", "C", "D", "E"});
  // When the first three vertices are collinear, the fourth has to supply the normal; with four
  // collinear ones, or only three, there is none. The rows with a fifth vertex bracket the allowed
  // distance from the plane between 0.04 and 0.1.
  struct Case {
    const char* what;
    Point3 v[5];
    int count;
    int defined;
    Point3 normal;
  } cases[] = {
      {"unit square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 4, 1, {0, 0, 1}},
      {"first three collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, 4, 1, {0, 0, 1}},
      {"four collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 4, 0, {}},
      {"three collinear only", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3, 0, {}},
      {"fifth vertex 0.04 off", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 0.04f}}, 5, 1, {0, 0, 1}},
      {"fifth vertex 0.1 off", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 0.1f}}, 5, 0, {}},
      {"two vertices", {{0, 0, 0}, {1, 0, 0}}, 2, 0, {}},
  };
  const char* names[] = {"A", "B", "C", "D", "E"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.vertexCount = c.count;
    // Only the vertices in use are moved. The others keep places from earlier rows, which has no
    // effect because vertexCount leaves them out.
    for (int i = 0; i < c.count; ++i) Move(names[i], c.v[i].x, c.v[i].y, c.v[i].z);
    RecalcModel(*e, 1);
    EXPECT_EQ(m.defined, c.defined);
    if (!c.defined) continue;
    EXPECT_EQ(m.polyCount, c.count);
    EXPECT_EQ(Point3(m.a, m.b, m.c), c.normal);
    EXPECT_EQ(m.d, 0);
    // The model polygon takes three values per vertex and the screen polygon two. Face pixels are
    // compared with the projection as it is, not truncated as for circles.
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(m.polyXYZ[3 * i], c.v[i].x);
      float sx, sy;
      ProjectToScreen(*e, e->projection, c.v[i].x, c.v[i].y, c.v[i].z, sx, sy);
      EXPECT_EQ(m.screenXY[2 * i], sx);
      EXPECT_EQ(m.screenXY[2 * i + 1], sy);
    }
  }

  // An undefined vertex makes it undefined; a missing one leaves it alone.
  m.vertexCount = 4;
  // Restores the unit square after the row with two vertices, so that the flag of D is the only
  // reason left for the face to be undefined.
  Move("D", 0, 1, 0);
  Dot("D").defined = 0;
  RecalcModel(*e, 1);
  EXPECT_EQ(m.defined, 0);
  m.vertexNames[3] = "Z";
  m.defined = 1;
  RecalcModel(*e, 1);
  EXPECT_EQ(m.defined, 1);
}

TEST_F(RecalcTest, CircleThroughThreePoints) {
  fig.Point("C", 0, 0, 0);
  fig.Point("Q", 1, 0, 0);
  fig.Point("R", 0, 1, 0);
  // C is the centre, Q gives the radius and the first sample, and R only fixes the plane: the
  // normal is the cross product of CQ and CR, here (0,0,1).
  Engine::yuan& y = fig.Circle("圆A", "C", "Q", "R");
  RecalcModel(*e, 1);
  ASSERT_EQ(y.defined, 1);
  EXPECT_EQ(Point3(y.a, y.b, y.c), Point3(0, 0, 1));
  EXPECT_EQ(y.d, 0);
  EXPECT_FLOAT_EQ(y.radius, 1);
  ASSERT_EQ(y.polyCount, 64);  // 63 samples at 0.1 below 2pi, then the first again
  EXPECT_EQ(Sample(y, 0), Pixel({1, 0, 0}));
  EXPECT_EQ(Sample(y, 63), Sample(y, 0));
  // Counter-clockwise seen from +z, sample k being the point PointOnYuanStep gives.
  for (int k : {5, 16, 40}) {
    Point3 q;
    ASSERT_TRUE(PointOnYuanStep(*e, FindYuan(*e, "圆A"), k, q));
    EXPECT_NEAR(Sample(y, k).first, Pixel(q).first, 1) << k;
    EXPECT_NEAR(Sample(y, k).second, Pixel(q).second, 1) << k;
  }
  EXPECT_LT(Sample(y, 16).second, 300);  // above the origin: toward +y

  struct Case {
    const char* what;
    Point3 q, r;
  } degenerate[] = {
      {"point on the circle at the centre", {0.000001f, 0, 0}, {0, 1, 0}},
      {"plane point at the centre", {1, 0, 0}, {0, 0, 0}},
      {"collinear", {1, 0, 0}, {2, 0, 0}},
  };
  for (const Case& c : degenerate) {
    SCOPED_TRACE(c.what);
    Move("Q", c.q.x, c.q.y, c.q.z);
    Move("R", c.r.x, c.r.y, c.r.z);
    // The row before left the circle undefined, so the flag is raised again; otherwise a pass that
    // skipped the circle would look right.
    y.defined = 1;
    RecalcModel(*e, 1);
    EXPECT_EQ(y.defined, 0);
  }
  // Unlike other objects, a circle whose point is missing is undefined.
  Move("Q", 1, 0, 0);
  Move("R", 0, 1, 0);
  y.point3Name = "Z";
  y.defined = 1;
  RecalcModel(*e, 1);
  EXPECT_EQ(y.defined, 0);
}

// --- Solids and spheres ---------------------------------------------------------------------

TEST_F(RecalcTest, ConeOwnsItsAxisAndBaseCircle) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 0, 0, 4);
  Engine::yuanzui& s = fig.Solid("锥A", skCone, "A", "B");
  // A is the centre of the base and B the apex. The base plane takes the axis vector B - A =
  // (0,0,4) as its normal without scaling it to length 1, and passes through A, so d = 0.
  RecalcModel(*e, 1);
  ASSERT_EQ(s.defined, 1);
  const Engine::line& axis = Line("锥A轴");
  EXPECT_EQ(axis.defined, 1);
  EXPECT_EQ(Point3(axis.x1, axis.y1, axis.z1), Point3(0, 0, 0));
  EXPECT_EQ(Point3(axis.x2, axis.y2, axis.z2), Point3(0, 0, 4));
  const Engine::yuan& base = Circle("锥A底");
  EXPECT_EQ(Point3(base.a, base.b, base.c), Point3(0, 0, 4));
  EXPECT_EQ(base.radius, 3);
  ASSERT_EQ(base.polyCount, 64);
  EXPECT_EQ(Sample(base, 0), Pixel({0, 3, 0}));  // start direction (0, 1, 0) when u_y is 0
  const Engine::mian& temp = *e->mianPool[kTempPlaneSlot];
  EXPECT_EQ(Point3(temp.a, temp.b, temp.c), Point3(0, 0, 4));
  EXPECT_EQ(temp.d, 0);
  EXPECT_EQ(s.outlineCase, 1);  // the apex is seen from above the base

  Move("B", 0, 0, -4);
  RecalcModel(*e, 1);
  EXPECT_EQ(s.outlineCase, 2);  // the base plane hides the apex

  // With B on A the axis has no length and no direction for the base, so the cone and the parts it
  // owns must all become undefined.
  Move("B", 0, 0, 0);
  RecalcModel(*e, 1);
  EXPECT_EQ(s.defined, 0);
  EXPECT_EQ(axis.defined, 0);
  EXPECT_EQ(base.defined, 0);
}

TEST_F(RecalcTest, CylinderAndFrustumTopCirclesFollowTheBase) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 2, 4);
  fig.Point("C", 5, 0, 0);
  fig.Point("D", 5, 0, 3);
  Engine::yuanzui& cyl = fig.Solid("柱A", skCylinder, "A", "B");
  Engine::yuanzui& fru = fig.Solid("台A", skFrustum, "C", "D");
  RecalcModel(*e, 1);

  const Engine::yuan& base = Circle("柱A底");
  const Engine::yuan& top = Circle("柱A顶");
  ASSERT_EQ(top.defined, 1);
  EXPECT_EQ(Point3(top.a, top.b, top.c), Point3(1, 2, 4));
  // The top plane has the same normal as the base but passes through B: 1 + 4 + 16 + d = 0 gives d
  // = -21.
  EXPECT_FLOAT_EQ(top.a * 1 + top.b * 2 + top.c * 4 + top.d, 0);  // through B
  EXPECT_EQ(top.radius, 3);
  ASSERT_EQ(top.polyCount, base.polyCount);
  // Sample k of both lies on one generator: the top's pixel is the base's moved by the axis.
  const auto [ax, ay] = Pixel({0, 0, 0});
  const auto [bx, by] = Pixel({1, 2, 4});
  // Steps of 7 reach from sample 0 to 63, the closing one. Truncating four pixel values can shift
  // the difference by one, hence the tolerance.
  for (int k = 0; k < base.polyCount; k += 7) {
    EXPECT_NEAR(Sample(top, k).first - Sample(base, k).first, bx - ax, 1) << k;
    EXPECT_NEAR(Sample(top, k).second - Sample(base, k).second, by - ay, 1) << k;
  }
  EXPECT_EQ(Circle("台A顶").radius, 1.5f);
  EXPECT_EQ(Circle("台A底").radius, 3);

  // Two solids: the temporary plane holds the later one's base.
  const Engine::mian& temp = *e->mianPool[kTempPlaneSlot];
  EXPECT_EQ(Point3(temp.a, temp.b, temp.c), Point3(0, 0, 3));
  EXPECT_EQ(temp.d, 0);

  // The top circle exists exactly when the base does.
  Move("B", 0, 0, 0);
  // The two solids fail for different reasons, the cylinder through an axis of no length and the
  // frustum through an undefined point. Both must come back once the inputs are good again.
  Dot("D").defined = 0;
  RecalcModel(*e, 1);
  for (const char* c : {"柱A底", "柱A顶", "台A底", "台A顶"}) EXPECT_EQ(Circle(c).defined, 0) << c;
  EXPECT_EQ(cyl.defined, 0);
  EXPECT_EQ(fru.defined, 0);
  Move("B", 0, 0, 4);
  Dot("D").defined = 1;
  RecalcModel(*e, 1);
  for (const char* c : {"柱A底", "柱A顶", "台A底", "台A顶"}) EXPECT_EQ(Circle(c).defined, 1) << c;
}

TEST_F(RecalcTest, SphereOwnsItsVerticalDiameterAndEquator) {
  fig.Point("C", 1, 2, 3);
  fig.Point("Q", 1, 2, 5);
  Engine::qiu& q = fig.Sphere("球A", "C", "Q");
  RecalcModel(*e, 1);
  ASSERT_EQ(q.defined, 1);
  EXPECT_EQ(q.radius, 2);
  const Engine::line& axis = Line("球A轴");
  EXPECT_EQ(Point3(axis.x1, axis.y1, axis.z1), Point3(1, 2, 5));
  EXPECT_EQ(Point3(axis.x2, axis.y2, axis.z2), Point3(1, 2, 1));
  const Engine::yuan& c = Circle("球A圆");
  EXPECT_EQ(Point3(c.a, c.b, c.c), Point3(0, 0, 1));
  EXPECT_EQ(c.d, -3);
  EXPECT_EQ(c.radius, 2);
  // The last sample is at 125 * 0.05 = 6.25, still below 2pi; the next would be at 6.3. There is
  // no repeated first pair as in the circle through three points.
  EXPECT_EQ(c.polyCount, 126);  // samples at 0.05, no closing pair
  const Engine::mian& temp = *e->mianPool[kTempPlaneSlot];
  EXPECT_EQ(temp.d, -3);
  // The samples from (Cx + r, Cy, Cz), turned to start at the one farthest on screen from the
  // centre's image among the first half.
  Engine::yuan samples;
  CircleScreenPolygon(*e, {3, 2, 3}, {1, 2, 3}, {0, 0, 1}, 0.05f, false, samples);
  ASSERT_EQ(samples.polyCount, c.polyCount);
  float cx, cy;
  ProjectToScreen(*e, e->projection, 1, 2, 3, cx, cy);
  int farthest = 0;
  // The strict comparison keeps the first of equally distant samples. Only the first half is
  // searched, since the opposite sample of a circle lies about equally far from the centre.
  for (int k = 0; k < c.polyCount / 2; ++k)
    if (ScreenDistance(samples.screenXY[2 * k], samples.screenXY[2 * k + 1], cx, cy) >
        ScreenDistance(samples.screenXY[2 * farthest], samples.screenXY[2 * farthest + 1], cx, cy))
      farthest = k;
  // Guards the loop below: if the farthest sample were the first, an unturned polygon would match
  // as well and the turning would go untested.
  EXPECT_GT(farthest, 0);
  for (int k = 0; k < c.polyCount; ++k)
    ASSERT_EQ(Sample(c, k), Sample(samples, (k + farthest) % c.polyCount)) << k;

  Dot("Q").defined = 0;
  RecalcModel(*e, 1);
  EXPECT_EQ(q.defined, 0);
  EXPECT_EQ(axis.defined, 0);
  EXPECT_EQ(c.defined, 0);
}

// --- Input that does not fit the tables -------------------------------------------------------

TEST_F(RecalcTest, LogEntriesOutsideTheTablesAreObjectsThatDoNotExist) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 2, 0, 0);
  fig.DerivedPoint("M", pdMidpoint, {otPoint, "A"}, {otPoint, "B"});
  // A circle whose log entry is lost, with a polygon count no table holds, carrying an animated
  // point; a plane with more vertex names than it can have.
  Engine::yuan& y = fig.Circle("圆A", "A", "B", "M");
  y.polyCount = 1 << 20;
  fig.DerivedPoint("P", pdOnObject, {otCircle, "圆A"}).animated = 1;
  fig.Face("面A", {"A", "B", "M"}).vertexCount = 1000;
  // Entries follow the order of creation: A, B, M, then the circle at index 3. Type 77 is no
  // object type here, so the walk has nothing to recompute for it.
  e->BuildLog[3].recalcType = 77;
  // A sphere whose owned circle and line, and the origin and an axis, are named by the log too:
  // they are no ordinary records and are recomputed only as their owner's.
  fig.Sphere("球A", "A", "B");

  // Covers a negative slot, the first one past the points in use, slots of owned and fixed
  // objects, the table size and a huge value. Each is logged under each type, so a slot that fits
  // one table is also tried on the others.
  const int slots[] = {-1, e->dotCount, 500, kFirstOwnedLineSlot, kOriginSlot, kTableSize, 1 << 30};
  for (int type = otPoint; type <= otSphere; ++type)
    for (int slot : slots) AppendLogEntry(*e, type, slot);
  // Raised only after the last append, so that the entries above are added under the true count.
  e->buildLogCount = 1 << 30;  // beyond the log too

  Move("A", 4, 0, 0);
  Move("原点", 1, 1, 1);
  // Besides getting through the bad entries, the pass must still do its normal work: M moves to (4
  // + 2) / 2 = 3, the origin returns, and the owned parts of the sphere are defined through their
  // owner.
  RecalcModel(*e, 1);
  ExpectAt("M", 3, 0, 0);
  ExpectAt("原点", 0, 0, 0);
  EXPECT_EQ(Circle("球A圆").defined, 1);
  EXPECT_EQ(Line("球A轴").defined, 1);
  EXPECT_EQ(Line("坐标轴Z").z2, 20);
}

}  // namespace
}  // namespace model
