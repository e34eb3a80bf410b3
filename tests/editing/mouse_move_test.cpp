// Mouse moves on the drawing surface and the wheel: drags that change the model (points along
// their carrier or an axis, labels, radii, devices, the whole figure turned), rubber figures drawn
// in exclusive-or mode, snapping, the point tool's cross and height, and the count of changes.
// The gesture state is set as a press leaves it.
#include "editing/mouse_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../view/scene_fixture.h"
#include "model/geometry.h"
#include "model/lookup.h"
#include "model/projection.h"
#include "model/records.h"
#include "platform/core/pixels.h"
#include "platform/draw/canvas.h"
#include "view/scene.h"

namespace editing {
namespace {

using draw::TPoint;
using model::Engine;

struct Vec {
  float x = 0, y = 0, z = 0;
};

// (u, v) turned by angle about (0, 0).
void Turn(float& u, float& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double nu = u * c - v * s, nv = u * s + v * c;
  u = float(nu);
  v = float(nv);
}

class MouseMoveTest : public view::testing::SceneTest {
 protected:
  MouseMoveTest() {
    w.redraw = [this] {
      ++redraws;
      view::ReDraw(e);
    };
    w.runProgram = [this](int index) { programs.push_back(index); };
  }

  void Move(int x, int y, bool shift = false) { MouseMove(e, w, shift, x, y); }
  void Move(TPoint p, bool shift = false) { Move(p.x, p.y, shift); }
  void Wheel(bool up, forms::TShiftState keys) { MouseWheel(e, w, up, keys); }

  void Gesture(int mode, int state) {
    e.toolMode = mode;
    e.toolState = state;
  }
  void SelectOnly(int type, int slot) {
    e.selCount = 0;
    Select(type, slot);
  }

  // The screen position of a model point in whole pixels.
  TPoint Pix(float x, float y, float z) const {
    float sx = 0, sy = 0;
    Screen(x, y, z, sx, sy);
    return {core::TruncToInt(sx), core::TruncToInt(sy)};
  }
  TPoint Pix(const Vec& v) const { return Pix(v.x, v.y, v.z); }
  TPoint PixOf(const Engine::dot& d) const { return Pix(d.x, d.y, d.z); }
  // `p` moved `d` pixels square to the screen direction from a to b: a mouse beside a line, whose
  // foot on the line is p.
  static TPoint Beside(TPoint p, TPoint a, TPoint b, float d) {
    const float len = model::ScreenDistance(a.x, a.y, b.x, b.y);
    return {p.x + core::TruncToInt(-(b.y - a.y) / len * d), p.y + core::TruncToInt((b.x - a.x) / len * d)};
  }
  static Vec Along(const Vec& a, const Vec& b, float t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  }
  // The pair of the polygon of a circle record at index k.
  static TPoint PolyPoint(const Engine::yuan& c, int k) { return {c.screenXY[2 * k], c.screenXY[2 * k + 1]}; }

  // The main view's pen as the press sets it for rubber figures.
  void XorPen(draw::TPenStyle style = draw::psSolid) {
    draw::TCanvas& c = main.Canvas();
    c.Pen.Mode = draw::pmXor;
    c.Pen.Style = style;
    c.Pen.Color = draw::clRed;
    c.Brush.Style = draw::bsClear;
  }

  // A text box logged in the next device slot.
  Engine::fxbl& Device(float l, float t, float r, float b) {
    const int slot = e.fxblCount++;
    e.fxblPool[slot] = std::make_unique<Engine::fxbl>();
    Engine::fxbl& f = *e.fxblPool[slot];
    f.name = "框" + std::to_string(slot);
    f.left = l, f.top = t, f.right = r, f.bottom = b;
    model::AppendLogEntry(e, model::otDevice, slot);
    return f;
  }

  MouseWindow w;
  int redraws = 0;
  std::vector<int> programs;
};

// --- A point dragged along its carrier ------------------------------------------------------------

// A point on a line follows the foot of the mouse: the ratio of its distance from the first end to
// the line's length, negative behind the first end of a line of infinite length. Where the line's
// kind accepts no foot (beyond a segment's ends, behind a ray) the point stays and the common end
// takes over: the mouse position is kept as the last one.
TEST_F(MouseMoveTest, PointOnLineFollowsTheFootOfTheMouse) {
  struct Case {
    int projection, kind;
    float t;         // where along the line the mouse is, beside it
    float expected;  // the point's position afterwards (it starts at 0.5)
    bool footTaken;
  };
  const Case cases[] = {
      {0, model::lkSegment, 0.25f, 0.25f, true}, {1, model::lkSegment, 0.8f, 0.8f, true},
      {0, model::lkSegment, 1.6f, 0.5f, false},  {1, model::lkSegment, -0.6f, 0.5f, false},
      {0, model::lkRay, 2.5f, 2.5f, true},       {1, model::lkRay, -0.6f, 0.5f, false},
      {0, model::lkLine, -0.75f, -0.75f, true},  {1, model::lkLine, 1.8f, 1.8f, true},
  };
  const Vec a{-4, -2, 1}, b{4, 3, 3};
  Point("A", a.x, a.y, a.z);
  Point("B", b.x, b.y, b.z);
  Engine::line& l = fig.Line("l", "A", "B");
  Engine::dot& p = fig.DerivedPoint("P", model::pdOnObject, {model::otLine, "l"});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "projection " << c.projection << " kind " << c.kind << " t " << c.t);
    e.projection = c.projection;
    l.kind = c.kind;
    p.position = 0.5f;
    Recalc();
    SelectOnly(model::otPoint, 2);
    Gesture(model::tmSelect, model::tsDrag);
    e.dragAxis = 0;
    e.lastMouseX = e.lastMouseY = 7;
    const TPoint mouse = Beside(Pix(Along(a, b, c.t)), Pix(a), Pix(b), 4);
    Move(mouse);
    EXPECT_NEAR(p.position, c.expected, 0.03f);
    // The point was recomputed from its new position.
    const Vec at = Along(a, b, p.position);
    EXPECT_NEAR(p.x, at.x, 1e-4f);
    EXPECT_NEAR(p.z, at.z, 1e-4f);
    EXPECT_EQ(redraws, 1);
    redraws = 0;
    if (c.footTaken) {
      EXPECT_EQ(e.statusText, "X:" + model::FormatValue(p.x, 2) + "  Y:" + model::FormatValue(p.y, 2) +
                                  "  Z:" + model::FormatValue(p.z, 2));
      EXPECT_EQ(TPoint(e.lastMouseX, e.lastMouseY), TPoint(7, 7));
    } else {
      EXPECT_EQ(TPoint(e.lastMouseX, e.lastMouseY), mouse);
    }
  }
}

// A point on a circle jumps to the polygon point that starts the first edge near the mouse: on a
// polygon point k that is edge k - 1, whose far end it is (the circles stand upright, so that the
// edges are long in both projections; where a flat ellipse's edges are short, an earlier edge
// wins). An ordinary circle's polygon is the one the last drawing stored; a circle owned by a
// sphere is sampled afresh, since its stored polygon is turned for the drawing. Away from the
// circle the point stays.
TEST_F(MouseMoveTest, PointOnCircleTakesTheIndexOfTheFirstNearEdge) {
  Point("O", 0, 0, 0);
  Point("Q", 4, 0, 0);
  Point("R", 0, 0, 4);
  fig.Circle("c", "O", "Q", "R");
  Point("O1", 8, 0, 0);
  Point("S", 8, 0, 6);
  fig.Sphere("球", "O1", "S");
  Engine::dot& onCircle = fig.DerivedPoint("P", model::pdOnObject, {model::otCircle, "c"});
  Engine::dot& onBase = fig.DerivedPoint("P2", model::pdOnObject, {model::otCircle, "球圆"});
  for (int projection : {0, 1}) {
    SCOPED_TRACE(projection);
    e.projection = projection;
    onCircle.position = onBase.position = 0;
    Recalc();
    view::ReDraw(e);
    Gesture(model::tmSelect, model::tsDrag);
    e.dragAxis = 0;

    SelectOnly(model::otPoint, 5);
    Move(PolyPoint(*e.yuanPool[0], 12));
    EXPECT_EQ(onCircle.position, 11.0f);
    Move(790, 590);
    EXPECT_EQ(onCircle.position, 11.0f);
    EXPECT_EQ(TPoint(e.lastMouseX, e.lastMouseY), TPoint(790, 590));

    // The sphere's circle lies flat: a polygon point k of the fresh sampling whose two edges before
    // it are long, and where the stored polygon has another point.
    const Engine::yuan& stored = *e.yuanPool[model::FindYuan(e, "球圆")];
    Engine::yuan fresh;
    model::YuanScreenPolygon(e, model::FindYuan(e, "球圆"), fresh);
    auto edge = [&](int k) {
      return model::ScreenDistance(fresh.screenXY[2 * k], fresh.screenXY[2 * k + 1],
                                   fresh.screenXY[2 * k + 2], fresh.screenXY[2 * k + 3]);
    };
    int k = 2;
    while (k < fresh.polyCount &&
           !(edge(k - 2) >= 4 && edge(k - 1) >= 4 && PolyPoint(fresh, k) != PolyPoint(stored, k)))
      ++k;
    ASSERT_LT(k, fresh.polyCount);
    SelectOnly(model::otPoint, 6);
    Move(PolyPoint(fresh, k));
    EXPECT_EQ(onBase.position, float(k - 1));
  }
}

// --- Selected free points dragged along an axis ------------------------------------------------

// Every selected free point moves by the mouse's movement along the axis image (measured at its
// foot, in model units: two per drawn unit along y in the oblique projection), negative against
// the axis; a selected dependent point only follows its parents. The read-out and placeX/Y/Z give
// the last free point of the selection, and the foot becomes the last position.
TEST_F(MouseMoveTest, AxisDragMovesEverySelectedFreePointByOneStep) {
  struct Case {
    int projection, axis;
    float units;
  };
  const Case cases[] = {{0, 1, 2.0f},  {0, 2, 1.5f}, {0, 3, -2.0f}, {0, 2, -1.0f},
                        {1, 1, -1.5f}, {1, 2, 2.0f}, {1, 3, 1.0f}};
  const Vec a0{1, 1, 1}, b0{-2, 0, 3};
  Engine::dot& a = Point("A", 0, 0, 0);
  Engine::dot& b = Point("B", 0, 0, 0);
  Engine::dot& m = fig.DerivedPoint("M", model::pdMidpoint, {model::otPoint, "A"}, {model::otPoint, "B"});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "projection " << c.projection << " axis " << c.axis << " by "
                                    << c.units);
    e.projection = c.projection;
    a.x = a0.x, a.y = a0.y, a.z = a0.z;
    b.x = b0.x, b.y = b0.y, b.z = b0.z;
    Recalc();
    e.selCount = 0;
    Select(model::otPoint, 0);
    Select(model::otPoint, 2);
    Select(model::otPoint, 1);
    Gesture(model::tmSelect, model::tsDrag);
    e.dragAxis = c.axis;
    const TPoint start = PixOf(a);
    e.lastMouseX = start.x, e.lastMouseY = start.y;
    Vec target = a0;
    float* coordinate[3] = {&target.x, &target.y, &target.z};
    *coordinate[c.axis - 1] += c.units;
    const TPoint foot = Pix(target);
    Move(Beside(foot, start, foot, 5));

    const float moved[3] = {a.x - a0.x, a.y - a0.y, a.z - a0.z};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(moved[k], k == c.axis - 1 ? c.units : 0.0f, 0.16f) << k;
    EXPECT_FLOAT_EQ(b.x - b0.x, moved[0]);
    EXPECT_FLOAT_EQ(b.y - b0.y, moved[1]);
    EXPECT_FLOAT_EQ(b.z - b0.z, moved[2]);
    EXPECT_FLOAT_EQ(m.x, (a.x + b.x) * 0.5f);
    EXPECT_FLOAT_EQ(m.z, (a.z + b.z) * 0.5f);
    EXPECT_EQ(e.placeX, b.x);
    EXPECT_EQ(e.placeY, b.y);
    EXPECT_EQ(e.placeZ, b.z);
    EXPECT_NEAR(e.lastMouseX, foot.x, 2);
    EXPECT_NEAR(e.lastMouseY, foot.y, 2);
    EXPECT_EQ(redraws, 1);
    redraws = 0;
  }
  // The status text is the last free point's read-out.
  EXPECT_EQ(e.statusText.substr(0, 2), "X:");
  EXPECT_NE(e.statusText.find("  Z:" + model::FormatValue(b.z, 2)), std::string::npos);
}

// The move event program runs from the common end of a point drag, and only in run mode: never
// from a carrier drag that found its foot.
TEST_F(MouseMoveTest, MoveEventProgramRunsOnlyFromTheCommonEndInRunMode) {
  Point("A", 0, 0, 0);
  Point("B", 5, 0, 0);
  fig.Line("l", "A", "B");
  fig.DerivedPoint("P", model::pdOnObject, {model::otLine, "l"}).position = 0.5f;
  Recalc();
  Gesture(model::tmSelect, model::tsDrag);
  struct Case {
    int runState, dragAxis, selected;
    bool runs;
  };
  const Case cases[] = {{0, 1, 0, false}, {1, 1, 0, true}, {2, 3, 0, true}, {1, 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "run state " << c.runState << " axis " << c.dragAxis);
    programs.clear();
    e.dotPool[0]->x = e.dotPool[0]->y = e.dotPool[0]->z = 0;  // moved by the axis drags
    Recalc();
    e.runState = c.runState;
    e.dragAxis = c.dragAxis;
    SelectOnly(model::otPoint, c.selected);
    e.lastMouseX = e.lastMouseY = 300;
    Move(Pix(2, 0, 0));
    EXPECT_EQ(programs, c.runs ? std::vector<int>{1} : std::vector<int>{});
  }
}

// --- Labels, radii and devices -----------------------------------------------------------------------

// A line's label goes to the ratio along the line of its would-be top-left corner (the mouse less
// the grab offset), with the same side rule as a point; the scene is redrawn on every move, also
// when the foot is not accepted. A circle's label goes to the first edge near the mouse.
TEST_F(MouseMoveTest, LabelsFollowTheMouseAlongTheirLineOrCircle) {
  const Vec a{-3, 0, 0}, b{3, 2, 2};
  Point("A", a.x, a.y, a.z);
  Point("B", b.x, b.y, b.z);
  Engine::line& l = fig.Line("l", "A", "B");
  Point("O", 0, 0, 4);
  Point("Q", 3, 0, 4);
  Point("R", 0, 3, 4);
  Engine::yuan& circle = fig.Circle("c", "O", "Q", "R");
  struct Case {
    int projection, kind;
    float t, expected;
  };
  const Case cases[] = {{0, model::lkSegment, 0.3f, 0.3f},
                        {1, model::lkSegment, 0.7f, 0.7f},
                        {0, model::lkLine, -0.5f, -0.5f},
                        {1, model::lkSegment, 1.5f, 0.4f}};
  Gesture(model::tmSelect, model::tsLabelDrag);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "projection " << c.projection << " kind " << c.kind << " t " << c.t);
    e.projection = c.projection;
    l.kind = c.kind;
    l.labelPos = 0.4f;
    Recalc();
    e.dragKind = model::otLine;
    e.dragIndex = 0;
    e.anchorX = 6, e.anchorY = -4;
    const TPoint corner = Pix(Along(a, b, c.t));
    Move(corner.x + e.anchorX, corner.y + e.anchorY);
    EXPECT_NEAR(l.labelPos, c.expected, 0.03f);
    EXPECT_EQ(redraws, 1);
    redraws = 0;

    view::ReDraw(e);
    e.dragKind = model::otCircle;
    circle.labelPos = 30;
    Move(PolyPoint(circle, 40));
    EXPECT_EQ(circle.labelPos, 39);
    Move(5, 5);  // near no edge: nothing happens
    EXPECT_EQ(circle.labelPos, 39);
    EXPECT_EQ(redraws, 1);
    redraws = 0;
  }
}

// A radius follows the horizontal distance from the solid's axis point to where the grabbed
// handle now is: the first radius (both of a cylinder) from the first axis point, a frustum's
// second radius from the second.
TEST_F(MouseMoveTest, RadiusDragSetsTheRadiusOfTheGrabbedHandle) {
  struct Case {
    int projection, kind, state;
    int dx;  // where the handle now is: pixels right of the axis point (left when negative)
    float radius1, radius2;
  };
  const Case cases[] = {
      {0, model::skCone, model::tsRadiusDrag1, 50, 2.5f, 0.0f},
      {1, model::skCone, model::tsRadiusDrag1, -30, 1.5f, 0.0f},
      {0, model::skCylinder, model::tsRadiusDrag1, 50, 2.5f, 2.5f},
      {1, model::skFrustum, model::tsRadiusDrag1, 50, 2.5f, 1.5f},
      {0, model::skFrustum, model::tsRadiusDrag2, 20, 3.0f, 1.0f},
  };
  Point("A", 2, 1, 0);
  Point("B", 2, 1, 5);
  // One solid of each kind, in the slot of its kind.
  fig.Solid("锥", model::skCone, "A", "B");
  fig.Solid("柱", model::skCylinder, "A", "B");
  fig.Solid("台", model::skFrustum, "A", "B");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "projection " << c.projection << " kind " << c.kind << " state "
                                    << c.state);
    e.projection = c.projection;
    Engine::yuanzui& s = *e.yuanzuiPool[c.kind];
    s.radius1 = 3;
    s.radius2 = c.kind == model::skCone ? 0 : c.kind == model::skCylinder ? 3 : 1.5f;
    Recalc();
    Gesture(model::tmSelect, c.state);
    e.dragAxis = c.kind;
    e.anchorX = 4;
    const TPoint axisPoint = Pix(2, 1, c.state == model::tsRadiusDrag1 ? 0 : 5);
    Move(axisPoint.x + c.dx - e.anchorX, 123);
    EXPECT_NEAR(s.radius1, c.radius1, 0.05f);
    EXPECT_NEAR(s.radius2, c.radius2, 0.05f);
    EXPECT_EQ(redraws, 1);
    redraws = 0;
  }
}

// The selected devices move with the mouse; at the last position nothing happens.
TEST_F(MouseMoveTest, SelectedDevicesMoveWithTheMouse) {
  Engine::fxbl& f1 = Device(10, 20, 110, 50);
  Engine::fxbl& f2 = Device(200, 300, 260, 330);
  Device(400, 400, 450, 450);
  e.selCount = 0;
  Select(model::otDevice, 0);
  Select(model::otDevice, 1);
  Gesture(model::tmSelect, model::tsMoveDevices);
  e.lastMouseX = 50, e.lastMouseY = 40;
  Move(57, 35);
  Move(57, 35);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(std::vector<float>({f1.left, f1.top, f1.right, f1.bottom}),
            std::vector<float>({17, 15, 117, 45}));
  EXPECT_EQ(std::vector<float>({f2.left, f2.top, f2.right, f2.bottom}),
            std::vector<float>({207, 295, 267, 325}));
  EXPECT_EQ(e.fxblPool[2]->left, 400);
}

// --- Turning and zooming the whole figure ------------------------------------------------------------

// A free-rotation drag turns every point about z by the horizontal and then about x by the
// vertical movement (100 pixels a radian at scale 20); with Shift only about the axis of the larger
// movement, x when they are equal. At the last position nothing happens.
TEST_F(MouseMoveTest, FreeRotationTurnsTheFigureByTheMouseMovement) {
  struct Case {
    bool shift;
    int dx, dy;
    double aboutZ, aboutX;
  };
  const Case cases[] = {{false, 50, 0, 0.5, 0}, {false, 30, -40, 0.3, -0.4}, {true, 30, -40, 0, -0.4},
                        {true, 60, 20, 0.6, 0}, {true, 25, 25, 0, 0.25},     {false, 0, 0, 0, 0}};
  Engine::dot& p = Point("P", 0, 0, 0);
  Point("Q", 0, 1, 0);
  Engine::line& l = fig.Line("l", "P", "Q");
  Gesture(model::tmFreeRotate, model::tsDrag);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << c.shift << " by " << c.dx << "," << c.dy);
    p.x = 2, p.y = 0, p.z = 1;
    Recalc();
    e.lastMouseX = 300, e.lastMouseY = 200;
    redraws = 0;
    Move(300 + c.dx, 200 + c.dy, c.shift);
    float x = 2, y = 0, z = 1;
    Turn(x, y, c.aboutZ);
    Turn(y, z, c.aboutX);
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
    EXPECT_EQ(redraws, c.dx || c.dy ? 1 : 0);
    // The lines follow the points.
    EXPECT_FLOAT_EQ(l.x1, p.x);
    EXPECT_EQ(TPoint(e.lastMouseX, e.lastMouseY), TPoint(300 + c.dx, 200 + c.dy));
  }
  EXPECT_EQ(e.modifiedCount, 0);
}

// One notch turns every point by 0.05 about the axis the keys choose (Shift x, then Alt y, else z;
// up turns backward) or, with Ctrl, zooms the figure: points and radii by 1.05 up and 0.95 down,
// so up then down leaves 0.9975 of it. Only while the free-rotation tool is active and no view
// animation runs.
TEST_F(MouseMoveTest, WheelTurnsOrZoomsTheFigureWithFreeRotation) {
  Engine::dot& p = Point("P", 2, 1, 3);
  Point("C", 5, 5, 0);
  Point("D", 5, 5, 4);
  Engine::yuanzui& s = fig.Solid("台", model::skFrustum, "C", "D");
  Point("E", -5, 0, 0);
  Point("F", -5, 0, 2);
  Engine::qiu& ball = fig.Sphere("球", "E", "F");
  struct Case {
    forms::TShiftState keys;
    bool up;
    int axis;  // 0 x, 1 y, 2 z
  };
  const Case cases[] = {{0, true, 2},
                        {0, false, 2},
                        {forms::ssShift, true, 0},
                        {forms::ssAlt, false, 1},
                        {forms::ssShift | forms::ssAlt, false, 0},
                        {forms::ssAlt | forms::ssCtrl, true, 1}};
  e.toolMode = model::tmFreeRotate;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keys " << int(c.keys) << " up " << c.up);
    p.x = 2, p.y = 1, p.z = 3;
    e.rotationStep = 0.01f;
    Wheel(c.up, c.keys);
    float x = 2, y = 1, z = 3;
    const double angle = c.up ? -0.05 : 0.05;
    if (c.axis == 0) Turn(y, z, angle);
    if (c.axis == 1) Turn(x, z, angle);
    if (c.axis == 2) Turn(x, y, angle);
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
    EXPECT_EQ(e.rotationStep, 0.05f);
  }

  p.x = 2, p.y = 1, p.z = 3;
  Recalc();
  const float r1 = s.radius1, r2 = s.radius2, r = ball.radius;
  redraws = 0;
  Wheel(true, forms::ssCtrl);
  Wheel(false, forms::ssCtrl);
  EXPECT_EQ(redraws, 2);
  EXPECT_FLOAT_EQ(p.x, 2 * 0.9975f);
  EXPECT_FLOAT_EQ(p.z, 3 * 0.9975f);
  EXPECT_FLOAT_EQ(s.radius1, r1 * 0.9975f);
  EXPECT_FLOAT_EQ(s.radius2, r2 * 0.9975f);
  EXPECT_FLOAT_EQ(ball.radius, r * 0.9975f);
  EXPECT_EQ(e.modifiedCount, 0);

  // Another tool, or a running view animation: nothing.
  for (auto [mode, anim] : {std::pair{model::tmSelect, 0}, std::pair{model::tmFreeRotate, 3}}) {
    e.toolMode = mode;
    e.viewAnim = anim;
    Wheel(true, 0);
    EXPECT_FLOAT_EQ(p.x, 2 * 0.9975f);
  }
  EXPECT_EQ(redraws, 2);
}

// --- Rubber figures ---------------------------------------------------------------------------------

// While a figure is built, the mouse snaps to the first point in slot order (visible and defined)
// drawn within 5 pixels, not to the nearest; the origin never snaps. The text-box rectangle and
// the selection band never snap.
TEST_F(MouseMoveTest, BuildingSnapsToTheFirstNearPoint) {
  Point("A", -5, 0, 0);
  Point("H", 5, 0, 0).visible = 0;       // under the mouse but hidden
  Engine::dot& u = Point("U", 5, 0, 0);  // under the mouse but undefined
  Point("B", 5.16f, 0, 0);               // 3 pixels right of the mouse
  Point("C", 5.06f, 0, 0);               // 1 pixel right of the mouse: nearer, but later
  Recalc();
  u.defined = 0;
  const TPoint mouse = Pix(5, 0, 0), b = Pix(5.16f, 0, 0);
  ASSERT_EQ(b.x - mouse.x, 3);
  ASSERT_EQ(Pix(5.06f, 0, 0).x - mouse.x, 1);
  const TPoint origin = Pix(0, 0, 0);
  XorPen();
  struct Case {
    int mode, state;
    TPoint to, expected;
  };
  const Case cases[] = {
      {model::tmSegment, model::tsFirstPoint, mouse, b},
      {model::tmRay, model::tsFirstPoint, mouse, b},
      {model::tmLine, model::tsFirstPoint, {mouse.x - 1, mouse.y + 1}, b},
      {model::tmPlane, model::tsPolygon, mouse, b},
      {model::tmCircle, model::tsCircle, mouse, b},
      {model::tmSegment, model::tsFirstPoint, {origin.x + 2, origin.y}, {origin.x + 2, origin.y}},
      {model::tmText, model::tsTextRect, mouse, mouse},
      {model::tmSelect, model::tsRubberBand, mouse, mouse},
  };
  SelectOnly(model::otPoint, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.mode << " to " << c.to.x << "," << c.to.y);
    Gesture(c.mode, c.state);
    e.anchorX = e.lastMouseX = 100;
    e.anchorY = e.lastMouseY = 100;
    Move(c.to);
    EXPECT_EQ(TPoint(e.lastMouseX, e.lastMouseY), c.expected);
  }
  EXPECT_EQ(redraws, 0);
}

// Every rubber figure is drawn in exclusive-or mode and erased by drawing it again, never by a
// redraw: a gesture that wanders off and comes back to where it started leaves the picture as the
// last redraw made it, though the figure showed meanwhile. The device being resized keeps its
// rectangle.
TEST_F(MouseMoveTest, RubberFiguresLeaveNothingBehind) {
  Engine::dot& a = Point("A", -4, 0, 0);
  Point("B", 4, 0, 2);
  Point("C", 0, 3, 5);
  fig.Line("l", "A", "B");
  Engine::fxbl& device = Device(300, 400, 380, 440);
  Recalc();
  const TPoint pa = PixOf(a), pb = Pix(4, 0, 2);
  struct Case {
    const char* name;
    int mode, state;
    std::vector<std::pair<int, int>> selection;
    TPoint anchor, start;
  };
  const Case cases[] = {
      {"segment", model::tmSegment, model::tsFirstPoint, {{1, 0}}, pa, pa},
      {"ray", model::tmRay, model::tsFirstPoint, {{1, 0}}, pa, pa},
      {"line", model::tmLine, model::tsFirstPoint, {{1, 0}}, pa, pa},
      {"face edge", model::tmPlane, model::tsPolygon, {{1, 0}, {1, 1}}, pb, pb},
      {"circle from its centre", model::tmCircle, model::tsCircle, {{1, 0}}, pa, pa},
      {"circle through a point", model::tmCircle, model::tsCircle, {{1, 0}, {1, 1}}, pb, pb},
      {"text box", model::tmText, model::tsTextRect, {}, {100, 80}, {100, 80}},
      {"band", model::tmSelect, model::tsRubberBand, {}, {150, 120}, {150, 120}},
      {"resize", model::tmSelect, model::tsResizeDevice, {{10, 0}}, {380, 440}, {382, 438}},
      {"height of a new point", model::tmPoint, model::tsPlacePoint, {}, {0, 300}, {400, 300}},
  };
  const std::vector<TPoint> path = {{620, 90}, {621, 90}, {250, 500}, {640, 420}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view::ReDraw(e);
    const draw::TBitmap fresh = main;
    XorPen(c.state == model::tsRubberBand ? draw::psDot : draw::psSolid);
    e.selCount = 0;
    for (auto [type, slot] : c.selection) Select(type, slot);
    Gesture(c.mode, c.state);
    e.deviceCorner = 4;
    e.placeX = e.placeY = 1;
    e.anchorX = c.anchor.x, e.anchorY = c.anchor.y;
    e.lastMouseX = c.start.x, e.lastMouseY = c.start.y;
    for (TPoint p : path) {
      Move(p);
      EXPECT_FALSE(main.Image() == fresh.Image()) << p.x << "," << p.y;
    }
    Move(c.start);
    EXPECT_TRUE(main.Image() == fresh.Image());
    EXPECT_EQ(main.Canvas().Pen.Mode, draw::pmXor);
    EXPECT_EQ(redraws, 0);
  }
  EXPECT_EQ(std::vector<float>({device.left, device.top, device.right, device.bottom}),
            std::vector<float>({300, 400, 380, 440}));
}

// --- The point tool ----------------------------------------------------------------------------------

// The cross follows the mouse and erases itself; the first move after a redraw (the pen back in
// copy mode) draws it without erasing anything. The read-out shows the ground position under it.
TEST_F(MouseMoveTest, PointToolCrossFollowsTheMouse) {
  Point("A", 1, 1, 1);
  Recalc();
  view::ReDraw(e);
  const draw::TBitmap fresh = main;
  Gesture(model::tmPoint, model::tsIdle);
  e.lastMouseX = 420, e.lastMouseY = 280;  // left from before the redraw
  Move(420, 280);
  EXPECT_EQ(main.Canvas().Pen.Mode, draw::pmXor);
  EXPECT_FALSE(main.Image() == fresh.Image());
  const draw::TBitmap withCross = main;
  float u = 0, v = 0;
  model::UnprojectPoint(e, e.projection, 420, 280, u, v);
  EXPECT_EQ(e.placeX, u);
  EXPECT_EQ(e.placeY, v);
  EXPECT_EQ(e.statusText, "X:" + model::FormatValue(u, 2) + "  Y:" + model::FormatValue(v, 2));

  Move(500, 350);
  Move(420, 280);
  EXPECT_TRUE(main.Image() == withCross.Image());
  view::ReDraw(e);
  Move(420, 280);
  EXPECT_TRUE(main.Image() == withCross.Image());
  EXPECT_EQ(redraws, 0);
}

// With Shift the cross jumps between whole ground positions (truncated toward zero) and sits on
// their image; the height of the new point then changes in whole units, without Shift freely.
TEST_F(MouseMoveTest, PointToolWithShiftKeepsToWholeUnits) {
  struct CrossCase {
    int projection;
    TPoint mouse;
  };
  const CrossCase crosses[] = {{0, {346, 300}}, {0, {390, 300}}, {0, {447, 290}},
                               {0, {400, 320}}, {1, {371, 318}}, {1, {433, 262}}};
  Gesture(model::tmPoint, model::tsIdle);
  for (const CrossCase& c : crosses) {
    SCOPED_TRACE(testing::Message() << "projection " << c.projection << " at " << c.mouse.x << ","
                                    << c.mouse.y);
    e.projection = c.projection;
    float u = 0, v = 0;
    model::UnprojectPoint(e, e.projection, c.mouse.x, c.mouse.y, u, v);
    Move(c.mouse, true);
    EXPECT_EQ(e.placeX, std::trunc(u));
    EXPECT_EQ(e.placeY, std::trunc(v));
    EXPECT_EQ(TPoint(e.lastMouseX, e.lastMouseY), Pix(std::trunc(u), std::trunc(v), 0));
  }

  struct HeightCase {
    bool shift;
    int y;
    float z;
    int lastY;
  };
  const HeightCase heights[] = {
      {true, 253, 2.0f, 260}, {true, 333, -1.0f, 320}, {false, 253, 2.35f, 253}, {true, 261, 1.0f, 280}};
  Gesture(model::tmPoint, model::tsPlacePoint);
  e.projection = 0;
  XorPen(draw::psDot);
  for (const HeightCase& c : heights) {
    SCOPED_TRACE(testing::Message() << "shift " << c.shift << " y " << c.y);
    e.placeX = 1, e.placeY = -2, e.placeZ = 0;
    e.anchorY = 300;
    e.lastMouseX = 410, e.lastMouseY = 300;
    Move(412, c.y, c.shift);
    EXPECT_FLOAT_EQ(e.placeZ, c.z);
    EXPECT_EQ(TPoint(e.lastMouseX, e.lastMouseY), TPoint(412, c.lastY));
    EXPECT_EQ(e.statusText, "X:1.00  Y:-2.00  Z:" + model::FormatValue(c.z, 2));
  }
}

// --- Changes of the document ---------------------------------------------------------------------

// While editing, a drag that changes the model counts one change for the whole gesture, on its
// first move that changes something; the next press starts counting again. In run mode nothing
// counts; neither does a drag step that changes nothing.
TEST_F(MouseMoveTest, DragsCountOneChangePerGesture) {
  Point("A", 0, 0, 0);
  Point("B", 6, 0, 0);
  fig.Line("l", "A", "B");
  fig.DerivedPoint("P", model::pdOnObject, {model::otLine, "l"}).position = 0.5f;
  Point("O1", 0, 6, 0);
  Point("S", 0, 6, 4);
  fig.Solid("锥", model::skCone, "O1", "S");
  Device(10, 10, 60, 40);
  Recalc();
  struct Case {
    const char* name;
    int state, dragAxis;
    std::pair<int, int> selected;
    std::vector<TPoint> moves;
    int changes;
  };
  const TPoint a = Pix(0, 0, 0);
  const std::vector<TPoint> alongX = {Pix(1, 0, 0), Pix(2, 0, 0), Pix(4, 0, 0)};
  const Case cases[] = {
      {"point along its line", model::tsDrag, 0, {1, 2}, alongX, 1},
      {"point along an axis", model::tsDrag, 1, {1, 0}, alongX, 1},
      {"axis drag across the axis", model::tsDrag, 1, {1, 0}, {{a.x, a.y + 20}, {a.x, a.y + 40}}, 0},
      {"label", model::tsLabelDrag, 0, {0, 0}, alongX, 1},
      {"radius", model::tsRadiusDrag1, 0, {0, 0}, {{500, 1}, {520, 1}, {540, 1}}, 1},
      {"devices", model::tsMoveDevices, 0, {10, 0}, {{30, 30}, {35, 30}, {40, 31}}, 1},
  };
  Gesture(model::tmSelect, 0);
  for (int runState : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " run state " << runState);
      e.runState = runState;
      for (int press = 1; press <= 2; ++press) {
        // What a press leaves.
        e.gestureChanged = 0;
        e.toolState = c.state;
        e.dragAxis = c.dragAxis;
        e.dragKind = model::otLine;
        e.dragIndex = 0;
        e.anchorX = e.anchorY = 0;
        SelectOnly(c.selected.first, c.selected.second);
        e.lastMouseX = a.x, e.lastMouseY = a.y;
        e.modifiedCount = 0;
        for (TPoint p : c.moves) Move(p);
        EXPECT_EQ(e.modifiedCount, runState == 0 ? c.changes : 0) << "press " << press;
        // Back where it started, for the next press.
        e.dotPool[0]->x = 0;
        e.dotPool[2]->position = 0.5f;
        e.linePool[0]->labelPos = 0.5f;
        e.yuanzuiPool[0]->radius1 = 3;
        Engine::fxbl& f = *e.fxblPool[0];
        f.left = f.top = 10, f.right = 60, f.bottom = 40;
        Recalc();
      }
    }
  }
}

}  // namespace
}  // namespace editing
