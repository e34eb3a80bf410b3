// The geometry library of the model: distances and angles between points, lines and planes in
// space, points on lines and circles, crossings of lines and planes, the test whether a point lies
// inside a face, the rotation about an axis, and the line helpers of the screen plane.
//
// Precision: coordinates and results are single precision. Inside a formula the values are widened
// to double; a step whose value the formula keeps in single precision (commented "single") is
// rounded to float there, and every result is float. Tolerances are absolute and fixed.
//
// Angles are radians. Inverse cosines and sines clamp their argument to [-1, 1], so vectors that
// rounding makes "more than parallel" give 0 or pi rather than NaN.
#pragma once

#include <cmath>

#include "model/engine.h"
#include "platform/draw/types.h"

namespace model {

struct Point3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Point3&, const Point3&) = default;
};

// --- Distances ------------------------------------------------------------------------------

// Inline: the hiding test and the split of lines call it for every face.
inline float PointDistance(Point3 p, Point3 q) {
  const double dx = double(q.x) - p.x, dy = double(q.y) - p.y, dz = double(q.z) - p.z;
  return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}
// Distance of P from the line through A and B (0 when A and B coincide).
float DistPointLine(Point3 p, Point3 a, Point3 b);
// Distance between the lines AB and CD; for parallel lines the distance of A from CD.
float DistLineLine(Point3 a, Point3 b, Point3 c, Point3 d);
float DistPointPlane(Point3 p, float a, float b, float c, float d);
// 0 when the line AB meets the plane, else the distance of A from it.
float DistLinePlane(Point3 a, Point3 b, float pa, float pb, float pc, float pd);
// 0 when the planes meet, else the gap between them along their common normal.
float DistPlanePlane(float a1, float b1, float c1, float d1, float a2, float b2, float c2, float d2);

// --- Angles ---------------------------------------------------------------------------------
// A direction or normal of zero length has no angle; the angle operations give 0 for it.

// Angle at V between V->P1 and V->P2, in [0, pi]; 0 for coincident or degenerate points.
float AngleAtVertex(Point3 p1, Point3 v, Point3 p2);
// Angle between the directions A->B and C->D, in [0, pi] (opposite directions give pi).
float AngleLineLine(Point3 a, Point3 b, Point3 c, Point3 d);
// Angle between the line AB and the plane with normal (a, b, c), in [0, pi/2].
float AngleLinePlane(Point3 a, Point3 b, float pa, float pb, float pc);
// Angle between the two normals as stored, in [0, pi].
float AnglePlanePlane(float a1, float b1, float c1, float a2, float b2, float c2);

// --- Rotation -------------------------------------------------------------------------------

// Q turned by theta about the axis through C along n, counter-clockwise seen from the tip of n.
// An axis of zero length leaves Q where it is.
Point3 RotateAboutAxis(Point3 q, Point3 c, Point3 n, float theta);
// The first two turns of RotateAboutAxis: v expressed in a frame whose z axis runs along n (so
// the z component is v·n/|n|). A zero n leaves v as it is.
Point3 TurnOntoAxis(Point3 v, Point3 n);

// --- Points on objects ----------------------------------------------------------------------

// P1 + t·(P2 − P1) with the ends of the line record in `slot`; t is not limited.
Point3 PointOnLine(const Engine& e, int slot, float t);
// Start point of the polygon of a circle owned by a solid or sphere: centre + radius along
// (1, −a/b, 0), or along (0, 1, 0) when |b| <= 0.00001. (a, b) are the first two components of
// the circle's normal.
Point3 CircleStartPoint(Point3 centre, float a, float b, float radius);
// The point of the circle in `slot` at angle theta from its start point (the point on the circle
// for ordinary circles, CircleStartPoint for owned ones). False, with `out` untouched, when the
// circle or a point it names does not exist.
bool PointOnYuan(const Engine& e, int slot, float theta, Point3& out);
// Sample k of the circle's polygon: PointOnYuan at k·angleStep.
bool PointOnYuanStep(const Engine& e, int slot, int k, Point3& out);

// --- Crossings and containment ----------------------------------------------------------------

// For a point P already on the line AB: whether it lies within the object of the given LineKind
// (1 segment, 2 ray from A through B, any other value the whole line).
inline bool PointInLineExtent(int kind, Point3 p, Point3 a, Point3 b) {
  if (kind == lkSegment) {
    const float ab = PointDistance(a, b), pa = PointDistance(p, a), pb = PointDistance(p, b);
    return std::fabs(double(ab) - pa - pb) < 0.001;
  }
  if (kind == lkRay) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    const double wx = double(p.x) - a.x, wy = double(p.y) - a.y, wz = double(p.z) - a.z;
    return dx * wx >= 0 && dy * wy >= 0 && dz * wz >= 0;
  }
  return true;
}
// Crossing of the objects (kind1, A, B) and (kind2, C, D). False when they are more than 0.001
// apart, parallel, or cross outside either object's extent.
bool CrossLines3D(int kind1, Point3 a, Point3 b, int kind2, Point3 c, Point3 d, Point3& out);
// Whether P, a point of the plane in `slot`, lies inside its face (planes of kind 1 only). Reads
// the plane's stored vertex coordinates (polyXYZ) and the view's scale and origin.
bool PointInMian(const Engine& e, Point3 p, int slot);
// Whether the position (x, y) lies on the pixel edge a-b of length `length` (its ScreenDistance) by
// the triangle sum: ScreenDistance(a, (x, y)) + ScreenDistance(b, (x, y)) − length < 0.1. `reach`
// is PixelEdgeReach(length): far from the edge's line the test is settled without the distances.
bool OnPixelEdgeByDistances(draw::TPoint a, draw::TPoint b, float length, double x, double y);
double PixelEdgeReach(float length);
inline bool OnPixelEdge(draw::TPoint a, draw::TPoint b, float length, double reach, double x, double y) {
  const double cross =
      (double(b.x) - a.x) * (y - a.y) - (double(b.y) - a.y) * (x - a.x);  // distance · length
  return !(cross * cross > reach) && OnPixelEdgeByDistances(a, b, length, x, y);
}
// A face's outline as PointInMian tests it, worked out once for many points: the plane seen
// face-on (turned so that its normal points along z) and the corners' pixels there.
struct FaceOnOutline {
  bool polygon = false;  // a face of kind 1; nothing lies inside anything else
  // The turns of the face-on view.
  float a = 0, b = 0, c = 0;
  double r = 0, sinB = 0, cosB = 0;
  int corners = 0;
  draw::TPoint corner[kPlanePolyCapacity];
  float edgeLength[kPlanePolyCapacity] = {};  // corner i to corner i + 1 (the last to the first)
  double edgeReach[kPlanePolyCapacity] = {};  // PixelEdgeReach of each
  // Pixels outside this box are neither inside nor on an edge.
  double left = 0, top = 0, right = 0, bottom = 0;
};
FaceOnOutline MakeFaceOnOutline(const Engine& e, int slot);
// PointInMian(e, p, slot) for the outline of that slot, while the plane and view stay as they were.
bool PointInMian(const Engine& e, Point3 p, const FaceOnOutline& face);
// Line of two planes: false for parallel planes, else a unit direction and a point of both.
bool CrossPlaneEquations(float a1, float b1, float c1, float d1, float a2, float b2, float c2,
                         float d2, Point3& dir, Point3& point);
// The segment in which the faces in plane slots 1 and 2 overlap along the line where their planes
// meet: writes the line record's ends and its `defined` flag.
void CrossMians(Engine& e, int plane1, int plane2, int lineSlot);

// --- Screen-plane helpers ---------------------------------------------------------------------

// Direction of the screen vector (x1, y1) -> (x2, y2) (y down), counter-clockwise from the right
// with y turned up, in [0, 2pi). A zero vector gives 0; so does a vector with a non-finite
// component, for which no direction exists (the drawing code must be able to go on).
float DirectionAngle(float x1, float y1, float x2, float y2);
// The same for coordinates with y up.
float VectorAngle(float x1, float y1, float x2, float y2);
// Slope k and intercept b of the line through the two points; k and b stay as they were for a
// vertical line (|x2 − x1| < 0.000001).
void LineSlopeIntercept(float x1, float y1, float x2, float y2, float& k, float& b);
// Slope and intercept of the line through (x, y) at angle alpha.
void LineFromAngle(float x, float y, float alpha, float& k, float& b);

// A line of the screen plane as CrossLines2D takes it: first and second point, slope, intercept,
// direction angle (VectorAngle from the first to the second point) and LineKind.
struct Line2D {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float k = 0, b = 0;
  float angle = 0;
  int kind = lkLine;
};
// Builds a Line2D through two points (y up) with its slope, intercept and angle.
Line2D MakeLine2D(float x1, float y1, float x2, float y2, int kind);

// Crossing of two screen lines within their extents: true with (x, y), false when they are
// parallel or the crossing lies outside a segment or behind a ray.
bool CrossLines2D(const Line2D& l1, const Line2D& l2, float& x, float& y);

// What CrossLines2D works out from one line alone: its angle brought into (0, 2pi] (angled is
// false when that fails), that angle within (0, pi], whether it counts as vertical, the length of a
// segment, and for a line whose angle is its own direction the direction's cosine and sine.
struct Line2DParts {
  bool angled = false;
  float angle = 0, halfTurn = 0;
  bool vertical = false;
  float length = 0;
  bool hasDirection = false;
  double cosAngle = 0, sinAngle = 0;
};

// Bounds of a screen segment (y up, made into a line by MakeLine2D(..., lkSegment)) for telling
// quickly that CrossLines2D finds no crossing of it with another: its box, its line's unit normal
// and how far off the segment a crossing that CrossLines2D accepts can lie (the rounding of slopes
// and intercepts, the near-vertical case and the small circle of acceptance about the first point,
// all with a wide margin). Made without angles.
struct SegmentBounds {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double left = 0, bottom = 0, right = 0, top = 0;  // the ranges of x and y
  double slack = 0;
  double reach = 0;    // an accepted crossing lies within this of the first point
  bool steep = false;  // CrossLines2D may take it as vertical
  bool hasNormal = false;
  double nx = 0, ny = 0, offset = 0;  // signed distance of (x, y) from the line: nx·x + ny·y − offset
};
SegmentBounds BoundsOf(float x1, float y1, float x2, float y2);
// How far outside the boxes of s1 and s2 the crossing that SegmentsMayCross looks for can lie,
// together: the sum of their slacks, and more when both may be vertical.
inline double CrossingSlack(const SegmentBounds& s1, const SegmentBounds& s2) {
  // Of two vertical lines, the crossing is taken on the first at the height that the second's
  // slope and intercept give, which need not describe the second: there only its cone of
  // acceptance (half-angle 0.5) bounds the crossing.
  if (s1.steep && s2.steep) return s1.slack + s2.slack + 0.5 * (s1.reach + s2.reach);
  return s1.slack + s2.slack;
}
// False only when CrossLines2D finds no crossing of the two segments; true tells nothing. (Inline:
// the split of lines asks it for every edge near a line.)
inline bool SegmentsMayCross(const SegmentBounds& s1, const SegmentBounds& s2) {
  const double e = CrossingSlack(s1, s2);
  // The crossing lies within e of both segments: in both boxes grown by it, and on neither side of
  // either line beyond it. (A comparison with a number that is not finite rules nothing out.)
  if (s1.left - s2.right > e || s2.left - s1.right > e || s1.bottom - s2.top > e || s2.bottom - s1.top > e)
    return false;
  const auto apart = [e](const SegmentBounds& s, const SegmentBounds& other) {
    if (!s.hasNormal) return false;
    const double d1 = s.nx * other.x1 + s.ny * other.y1 - s.offset;
    const double d2 = s.nx * other.x2 + s.ny * other.y2 - s.offset;
    return (d1 > e && d2 > e) || (d1 < -e && d2 < -e);
  };
  return !apart(s1, s2) && !apart(s2, s1);
}

// A segment of the screen plane prepared for many crossings: its line, what CrossLines2D works
// out from it alone, and its bounds.
struct Segment2D {
  Line2D line;  // MakeLine2D(..., lkSegment)
  Line2DParts parts;
  SegmentBounds bounds;
};
Segment2D MakeSegment2D(float x1, float y1, float x2, float y2);
// CrossLines2D(s1.line, s2.line, x, y), faster.
bool CrossSegments2D(const Segment2D& s1, const Segment2D& s2, float& x, float& y);
// Foot of the perpendicular from the pixel (px, py) onto the object from (x1, y1) to (x2, y2) of
// the given LineKind, all in screen pixels (y down). The foot is meaningful only when true.
bool FootOnLine2D(int x1, int y1, int x2, int y2, int px, int py, int kind, float& fx, float& fy);

// --- Turning and scaling the whole figure ------------------------------------------------------
// The view is turned and zoomed by moving the figure itself (there is no view matrix): the free
// rotation, the mouse wheel and the view animations change every point in place.

// Turns the pair (u, v) about (0, 0) by delta in polar form: r = √(u² + v²), θ = VectorAngle from
// (0, 0) to (u, v), then (r·cos(θ + delta), r·sin(θ + delta)). (0, 0) stays where it is.
void TurnPair(float& u, float& v, float delta);
// Turns every ordinary point (slots 0 .. dotCount − 1, free and dependent alike) about axis 0 (x:
// the pairs (y, z)), 1 (y: (x, z), the angle measured from x toward z) or 2 (z: (x, y)) by delta.
void TurnPoints(Engine& e, int axis, float delta);
// Multiplies x, y and z of every ordinary point, both radii of every solid and the radius of every
// sphere by factor.
void ScaleFigure(Engine& e, float factor);

}  // namespace model
