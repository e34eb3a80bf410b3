#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/lookup.h"
#include "model/records.h"
#include "platform/core/pixels.h"
#include "platform/draw/region.h"

namespace model {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// A point as double components, for the unrounded steps of a formula.
struct D3 {
  double x, y, z;
};

D3 Wide(Point3 p) { return {p.x, p.y, p.z}; }
D3 Sub(Point3 p, Point3 q) { return {double(p.x) - q.x, double(p.y) - q.y, double(p.z) - q.z}; }
double Dot(const D3& u, const D3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }
D3 Cross(const D3& u, const D3& v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
double Length(const D3& v) { return std::sqrt(Dot(v, v)); }
Point3 Narrow(const D3& v) { return {float(v.x), float(v.y), float(v.z)}; }

// The difference of two points rounded to single precision, for the steps that store it.
D3 SubSingle(Point3 p, Point3 q) { return Wide(Narrow(Sub(p, q))); }

// Argument of an inverse cosine or sine, kept within [-1, 1] against rounding.
double ClampUnit(double c) { return std::clamp(c, -1.0, 1.0); }

// Angle in [0, pi] of two vectors with the given dot product and length product; 0 when a length
// is zero.
float AngleOf(double dotProduct, double lengths) {
  if (!(lengths != 0)) return 0;
  return float(std::acos(ClampUnit(dotProduct / lengths)));
}

Point3 DotPoint(const Engine::dot& d) { return {d.x, d.y, d.z}; }

// Point record named `name`, or null.
const Engine::dot* NamedDot(const Engine& e, const std::string& name) {
  int i = FindDot(e, name);
  return i >= 0 ? e.dotPool[i].get() : nullptr;
}

// The angle brought into (0, 2pi]. A non-finite angle has no place there: false.
bool NormaliseAngle(float& a) {
  if (!std::isfinite(a)) return false;
  // A huge angle would take the subtraction loop for ever (a − 2pi == a); reduce it first.
  if (std::fabs(a) > 2 * kTwoPi) a = float(std::fmod(double(a), kTwoPi));
  while (a >= kTwoPi) a = float(a - kTwoPi);
  while (a <= 0) a = float(a + kTwoPi);
  return true;
}

// Direction of (dx, dy) in [0, 2pi); see DirectionAngle.
float AngleOfVector(float dx, float dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return 0;
  if (dx == 0 && dy == 0) return 0;
  if (dx == 0) return dy > 0 ? 1.5707964f : 4.712389f;
  float a = float(std::atan2(double(dy), double(dx)));
  if (a < 0) a = float(a + kTwoPi);
  return a;
}

}  // namespace

// --- Distances ------------------------------------------------------------------------------

float DistPointLine(Point3 p, Point3 a, Point3 b) {
  float s = float(std::sin(double(AngleAtVertex(p, a, b))));  // single
  return s * PointDistance(p, a);                             // single
}

float DistLineLine(Point3 a, Point3 b, Point3 c, Point3 d) {
  D3 u = SubSingle(b, a), v = SubSingle(d, c);  // single
  D3 w = Sub(c, a);
  // Products of floats are exact in double, so "exactly parallel" is tested exactly.
  if (u.x * v.y == v.x * u.y && u.x * v.z == v.x * u.z && u.y * v.z == v.y * u.z)
    return DistPointLine(a, c, d);
  D3 n = Cross(u, v);
  return float(std::fabs(Dot(n, w)) / Length(n));
}

float DistPointPlane(Point3 p, float a, float b, float c, float d) {
  double s = double(a) * p.x + double(b) * p.y + double(c) * p.z + d;
  return float(std::fabs(s) / Length({a, b, c}));
}

float DistLinePlane(Point3 a, Point3 b, float pa, float pb, float pc, float pd) {
  if (std::fabs(Dot(Sub(b, a), {pa, pb, pc})) >= 0.00001) return 0;
  return DistPointPlane(a, pa, pb, pc, pd);
}

float DistPlanePlane(float a1, float b1, float c1, float d1, float a2, float b2, float c2, float d2) {
  D3 n1{a1, b1, c1}, n2{a2, b2, c2};
  D3 x = Cross(n1, n2);
  if (!(std::fabs(x.z) < 0.00001 && std::fabs(x.y) < 0.00001 && std::fabs(x.x) < 0.00001)) return 0;
  double s = Dot(n1, n2) > 0 ? 1.0 : -1.0;
  return float(std::fabs(d1 / Length(n1) - s * d2 / Length(n2)));
}

// --- Angles ---------------------------------------------------------------------------------

float AngleAtVertex(Point3 p1, Point3 v, Point3 p2) {
  if (p1 == v && v == p2) return 0;
  float l = PointDistance(p1, v) * PointDistance(p2, v);  // single
  if (l < 0.00001) return 0;
  float c = float(Dot(Sub(p1, v), Sub(p2, v)) / l);  // single
  if (std::fabs(c - 1.0) <= 0.00001) return 0;
  return float(std::acos(ClampUnit(c)));
}

float AngleLineLine(Point3 a, Point3 b, Point3 c, Point3 d) {
  D3 u = Sub(b, a), v = Sub(d, c);
  return AngleOf(Dot(u, v), double(float(Length(u))) * float(Length(v)));  // lengths single
}

float AngleLinePlane(Point3 a, Point3 b, float pa, float pb, float pc) {
  D3 u = Sub(b, a), n{pa, pb, pc};
  double lengths = Length(u) * Length(n);
  if (!(lengths != 0)) return 0;
  return float(std::asin(ClampUnit(std::fabs(Dot(u, n)) / lengths)));
}

float AnglePlanePlane(float a1, float b1, float c1, float a2, float b2, float c2) {
  D3 n1{a1, b1, c1}, n2{a2, b2, c2};
  return AngleOf(Dot(n1, n2), Length(n1) * Length(n2));
}

// --- Rotation -------------------------------------------------------------------------------
// Each turn is one step rounded to single precision.

namespace {

// The frame of RotateAboutAxis for the axis n: r = |(0, ny, nz)|, the turn about x (skipped when
// r <= 0.00001) and the turn about y with sin b = −nx/|n|, cos b = r/|n|.
struct AxisFrame {
  float ny = 0, nz = 0, r = 0;
  float sinB = 0, cosB = 0;
  bool turnX = false;

  explicit AxisFrame(Point3 n) : ny(n.y), nz(n.z) {
    r = float(std::sqrt(double(n.y) * n.y + double(n.z) * n.z));
    float len = float(std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z));
    turnX = r > 0.00001;
    sinB = float(-double(n.x) / len);
    cosB = float(double(r) / len);
  }

  Point3 Forward(Point3 v) const {
    if (turnX) {
      float y = float(double(v.y) * nz / r - double(v.z) * ny / r);
      float z = float(double(v.y) * ny / r + double(v.z) * nz / r);
      v.y = y;
      v.z = z;
    }
    float x = float(double(v.z) * sinB + double(v.x) * cosB);
    float z = float(double(v.z) * cosB - double(v.x) * sinB);
    v.x = x;
    v.z = z;
    return v;
  }

  Point3 Back(Point3 v) const {
    float x = float(double(v.x) * cosB - double(v.z) * sinB);
    float z = float(double(v.z) * cosB + double(v.x) * sinB);
    v.x = x;
    v.z = z;
    if (turnX) {
      float y = float(double(v.y) * nz / r + double(v.z) * ny / r);
      z = float(double(v.z) * nz / r - double(v.y) * ny / r);
      v.y = y;
      v.z = z;
    }
    return v;
  }
};

bool ZeroAxis(Point3 n) { return n.x == 0 && n.y == 0 && n.z == 0; }

}  // namespace

Point3 TurnOntoAxis(Point3 v, Point3 n) {
  if (ZeroAxis(n)) return v;
  return AxisFrame(n).Forward(v);
}

Point3 RotateAboutAxis(Point3 q, Point3 c, Point3 n, float theta) {
  if (ZeroAxis(n)) return q;
  AxisFrame f(n);
  Point3 v = f.Forward(Narrow(Sub(q, c)));
  double ct = std::cos(double(theta)), st = std::sin(double(theta));
  float x = float(v.x * ct - v.y * st);
  float y = float(v.x * st + v.y * ct);
  v.x = x;
  v.y = y;
  v = f.Back(v);
  return {c.x + v.x, c.y + v.y, c.z + v.z};
}

// --- Points on objects ----------------------------------------------------------------------

Point3 PointOnLine(const Engine& e, int slot, float t) {
  const Engine::line* l = RecordAt(e.linePool, slot);
  if (!l) return {};
  return {float(l->x1 + double(t) * (double(l->x2) - l->x1)),
          float(l->y1 + double(t) * (double(l->y2) - l->y1)),
          float(l->z1 + double(t) * (double(l->z2) - l->z1))};
}

Point3 CircleStartPoint(Point3 centre, float a, float b, float radius) {
  float s1 = 0, s2 = 1;
  if (std::fabs(b) > 0.00001) {
    s1 = 1;
    s2 = -a / b;
  }
  double len = std::sqrt(double(s1) * s1 + double(s2) * s2);
  return {float(centre.x + radius * s1 / len), float(centre.y + radius * s2 / len), centre.z};
}

bool PointOnYuan(const Engine& e, int slot, float theta, Point3& out) {
  const Engine::yuan* y = RecordAt(e.yuanPool, slot);
  if (!y) return false;
  const Engine::dot* c = NamedDot(e, y->point1Name);
  if (!c) return false;
  Point3 start;
  if (slot < e.yuanCount) {
    const Engine::dot* q = NamedDot(e, y->point2Name);
    if (!q) return false;
    start = DotPoint(*q);
  } else {
    start = CircleStartPoint(DotPoint(*c), y->a, y->b, y->radius);
  }
  out = RotateAboutAxis(start, DotPoint(*c), {y->a, y->b, y->c}, theta);
  return true;
}

bool PointOnYuanStep(const Engine& e, int slot, int k, Point3& out) {
  const Engine::yuan* y = RecordAt(e.yuanPool, slot);
  if (!y) return false;
  return PointOnYuan(e, slot, float(k) * y->angleStep, out);
}

// --- Crossings and containment ----------------------------------------------------------------

bool CrossLines3D(int kind1, Point3 a, Point3 b, int kind2, Point3 c, Point3 d, Point3& out) {
  if (DistLineLine(a, b, c, d) > 0.001) return false;
  D3 d1 = Sub(b, a), d2 = Sub(d, c);
  D3 A = Wide(a), C = Wide(c);
  double s;
  double det = d2.y * d1.x - d2.x * d1.y;
  if (std::fabs(det) > 0.00001) {
    s = (C.x * d2.y - C.y * d2.x + d2.x * A.y - d2.y * A.x) / det;
  } else if (det = d1.x * d2.z - d2.x * d1.z; std::fabs(det) > 0.00001) {
    s = (C.x * d2.z - C.z * d2.x + d2.x * A.z - d2.z * A.x) / det;
  } else if (det = d1.y * d2.z - d2.y * d1.z; std::fabs(det) > 0.00001) {
    s = (C.y * d2.z - C.z * d2.y + d2.y * A.z - d2.z * A.y) / det;
  } else {
    // Parallel lines close together have no single crossing.
    return false;
  }
  Point3 x = Narrow({A.x + s * d1.x, A.y + s * d1.y, A.z + s * d1.z});  // single
  if (!PointInLineExtent(kind1, x, a, b) || !PointInLineExtent(kind2, x, c, d)) return false;
  out = x;
  return true;
}

namespace {

// The pixel at which a point of the face's plane falls when the plane is seen face-on: a turn
// about x when |b| > 0.00001, then a turn about y when |a| > 0.00001, each skipped turn leaving its
// coordinates; then the view's scale and origin, truncated.
draw::TPoint FaceOnPixel(const Engine& e, const FaceOnOutline& f, Point3 p) {
  const float b = f.b, c = f.c;
  const double r = f.r;
  if (std::fabs(b) > 0.00001) {
    float y = float(p.y * c / r - p.z * b / r);
    float z = float(p.y * b / r + p.z * c / r);
    p.y = y;
    p.z = z;
  }
  if (std::fabs(f.a) > 0.00001) p.x = float(p.z * f.sinB + p.x * f.cosB);
  return {core::TruncToInt(e.originX + double(p.x) * e.scale),
          core::TruncToInt(e.originY - double(p.y) * e.scale)};
}

float PixelDistance(draw::TPoint p, draw::TPoint q) { return ScreenDistance(p.x, p.y, q.x, q.y); }

}  // namespace

double PixelEdgeReach(float length) {
  // At a distance h from the edge's line the sum exceeds the length by at least sqrt(L² + 4h²) − L,
  // which passes t = 0.11 + L/10^6 (0.1 with room for the rounding of the three distances) once
  // 4h² > t·(2L + t). The bound is on (h·L)², with a margin for its own rounding.
  const double l = length, t = 0.11 + 1e-6 * l;
  return l * l * (t * (2 * l + t) / 4 * 1.01 + 1e-4);
}

bool OnPixelEdgeByDistances(draw::TPoint a, draw::TPoint b, float length, double x, double y) {
  return ScreenDistance(a.x, a.y, x, y) + ScreenDistance(b.x, b.y, x, y) - length < 0.1;
}

FaceOnOutline MakeFaceOnOutline(const Engine& e, int slot) {
  FaceOnOutline f;
  const Engine::mian* m = RecordAt(e.mianPool, slot);
  if (!m || m->kind != pkPolygon) return f;
  f.polygon = true;
  f.a = m->a;
  f.b = m->b;
  f.c = m->c;
  f.r = std::sqrt(double(f.b) * f.b + double(f.c) * f.c);
  if (std::fabs(f.a) > 0.00001) {
    double len = std::sqrt(double(f.a) * f.a + double(f.b) * f.b + double(f.c) * f.c);
    f.sinB = -f.a / len;
    f.cosB = f.r / len;
  }
  const int n = std::clamp(m->polyCount, 0, kPlanePolyCapacity);
  f.corners = n;
  for (int i = 0; i < n; ++i)
    f.corner[i] = FaceOnPixel(e, f, {m->polyXYZ[3 * i], m->polyXYZ[3 * i + 1], m->polyXYZ[3 * i + 2]});
  if (n == 0) {
    f.left = f.top = 1;  // an empty box
    return f;
  }
  double longest = 0;
  f.left = f.right = f.corner[0].x;
  f.top = f.bottom = f.corner[0].y;
  for (int i = 0; i < n; ++i) {
    const draw::TPoint& p = f.corner[i];
    f.edgeLength[i] = PixelDistance(p, f.corner[i + 1 < n ? i + 1 : 0]);
    f.edgeReach[i] = PixelEdgeReach(f.edgeLength[i]);
    longest = std::max(longest, double(f.edgeLength[i]));
    f.left = std::min(f.left, double(p.x));
    f.right = std::max(f.right, double(p.x));
    f.top = std::min(f.top, double(p.y));
    f.bottom = std::max(f.bottom, double(p.y));
  }
  // A pixel with d1 + d2 − L < 0.1 for an edge of length L lies within sqrt(0.1·(2L + 0.1)) / 2 of
  // it; the margin covers that with room for the rounding of the three distances.
  const double margin = 3 + std::sqrt(0.2 * longest + 1e-6 * longest * longest);
  f.left -= margin;
  f.right += margin;
  f.top -= margin;
  f.bottom += margin;
  return f;
}

bool PointInMian(const Engine& e, Point3 p, const FaceOnOutline& f) {
  if (!f.polygon) return false;
  const draw::TPoint at = FaceOnPixel(e, f, p);
  if (at.x < f.left || at.x > f.right || at.y < f.top || at.y > f.bottom) return false;
  const int n = f.corners;
  for (int i = 0; i < n; ++i) {
    if (f.corner[i] == at) return true;
    if (OnPixelEdge(f.corner[i], f.corner[i + 1 < n ? i + 1 : 0], f.edgeLength[i], f.edgeReach[i], at.x,
                    at.y))
      return true;
  }
  return draw::PolygonContains(f.corner, static_cast<size_t>(n), at.x, at.y);
}

bool PointInMian(const Engine& e, Point3 p, int slot) {
  return PointInMian(e, p, MakeFaceOnOutline(e, slot));
}

bool CrossPlaneEquations(float a1, float b1, float c1, float d1, float a2, float b2, float c2,
                         float d2, Point3& dir, Point3& point) {
  // Products of floats are exact in double: the parallel test is exact as written.
  if (double(a1) * b2 == double(a2) * b1 && double(b1) * c2 == double(b2) * c1 &&
      double(a1) * c2 == double(a2) * c1)
    return false;
  D3 t = Cross({a1, b1, c1}, {a2, b2, c2});
  double len = Length(t);
  dir = Narrow({t.x / len, t.y / len, t.z / len});  // single

  const double A1 = a1, B1 = b1, C1 = c1, D1 = d1, A2 = a2, B2 = b2, C2 = c2, D2 = d2;
  double x = 0, y = 0, z = 0;
  if (std::fabs(C1 * B2 - C2 * B1) > 0.00001) {
    if (std::fabs(C1) > 0.00001) {
      y = (C2 * D1 - D2 * C1) / (C1 * B2 - C2 * B1);
      z = (-D1 - B1 * y) / C1;
    } else {
      y = -D1 / B1;
      z = B2 * D1 / (B1 * C2) - D2 / C2;
    }
  } else if (std::fabs(A1 * C2 - A2 * C1) > 0.00001) {
    if (std::fabs(A1) > 0.00001) {
      z = (A2 * D1 - D2 * A1) / (A1 * C2 - A2 * C1);
      x = (-D1 - C1 * z) / A1;
    } else {
      z = -D1 / C1;
      x = C2 * D1 / (C1 * A2) - D2 / A2;
    }
  } else if (std::fabs(B1 * A2 - B2 * A1) > 0.00001) {
    if (std::fabs(B1) > 0.00001) {
      x = (B2 * D1 - D2 * B1) / (B1 * A2 - B2 * A1);
      y = (-D1 - A1 * x) / B1;
    } else {
      x = -D1 / A1;
      y = A2 * D1 / (A1 * B2) - D2 / B2;
    }
  }
  point = Narrow({x, y, z});
  return true;
}

namespace {

// Crossings of the whole line M-M2 with the edges of a face, in edge order (vertex i−1 to vertex
// i, the last edge closing back to vertex 0), appended to `hits` until it holds `limit`. An edge
// whose vertex point is missing has no crossing.
void EdgeCrossings(const Engine& e, const Engine::mian& face, Point3 m, Point3 m2, Point3* hits,
                   int& count, int limit) {
  const int n = std::clamp(face.vertexCount, 0, kMaxPlaneVertices);
  for (int i = 1; i <= n && count < limit; ++i) {
    const Engine::dot* from = NamedDot(e, face.vertexNames[i - 1]);
    const Engine::dot* to = NamedDot(e, face.vertexNames[i % n]);
    Point3 x;
    if (from && to && CrossLines3D(lkLine, m, m2, lkSegment, DotPoint(*from), DotPoint(*to), x))
      hits[count++] = x;
  }
}

}  // namespace

void CrossMians(Engine& e, int plane1, int plane2, int lineSlot) {
  Engine::line* l = RecordAt(e.linePool, lineSlot);
  const Engine::mian* f1 = RecordAt(e.mianPool, plane1);
  const Engine::mian* f2 = RecordAt(e.mianPool, plane2);
  if (!l) return;
  Point3 t, m;
  if (!f1 || !f2 || !CrossPlaneEquations(f1->a, f1->b, f1->c, f1->d, f2->a, f2->b, f2->c, f2->d, t, m)) {
    l->defined = 0;
    return;
  }
  const Point3 m2{m.x + t.x, m.y + t.y, m.z + t.z};
  Point3 hits[4];
  int count = 0;
  EdgeCrossings(e, *f1, m, m2, hits, count, 2);
  if (count < 2) {
    l->defined = 0;
    return;
  }
  EdgeCrossings(e, *f2, m, m2, hits, count, 4);
  if (count < 4) {
    l->defined = 0;
    return;
  }
  // Position of each crossing along the line: its offset from M in the frame whose z runs along t.
  float h[4];
  for (int k = 0; k < 4; ++k) h[k] = TurnOntoAxis(Narrow(Sub(hits[k], m)), t).z;
  if (h[0] > h[1]) {
    std::swap(hits[0], hits[1]);
    std::swap(h[0], h[1]);
  }
  if (h[2] > h[3]) {
    std::swap(hits[2], hits[3]);
    std::swap(h[2], h[3]);
  }
  const int start = h[0] >= h[2] ? 0 : 2;
  const int end = h[1] < h[3] ? 1 : 3;
  if (!(h[end] > h[start])) {
    l->defined = 0;
    return;
  }
  l->x1 = hits[start].x;
  l->y1 = hits[start].y;
  l->z1 = hits[start].z;
  l->x2 = hits[end].x;
  l->y2 = hits[end].y;
  l->z2 = hits[end].z;
  l->defined = 1;
}

// --- Screen-plane helpers ---------------------------------------------------------------------

float DirectionAngle(float x1, float y1, float x2, float y2) { return AngleOfVector(x2 - x1, y1 - y2); }

float VectorAngle(float x1, float y1, float x2, float y2) { return AngleOfVector(x2 - x1, y2 - y1); }

void LineSlopeIntercept(float x1, float y1, float x2, float y2, float& k, float& b) {
  if (std::fabs(double(x2) - x1) < 0.000001) return;
  k = float((double(y2) - y1) / (double(x2) - x1));
  b = float(y1 - double(x1) * k);
}

void LineFromAngle(float x, float y, float alpha, float& k, float& b) {
  k = float(std::tan(double(alpha)));  // single
  b = float(y - double(k) * x);
}

Line2D MakeLine2D(float x1, float y1, float x2, float y2, int kind) {
  Line2D l{x1, y1, x2, y2};
  LineSlopeIntercept(x1, y1, x2, y2, l.k, l.b);
  l.angle = VectorAngle(x1, y1, x2, y2);
  l.kind = kind;
  return l;
}

namespace {

bool Vertical(float angle) {
  double s = std::sin(double(angle));
  return std::fabs(s - 1) < 0.000001 || std::fabs(s + 1) < 0.000001;
}

// The parts of CrossLines2D for the line l; its direction's cosine and sine when `direction`.
Line2DParts PartsOf(const Line2D& l, bool direction) {
  Line2DParts p;
  p.angle = l.angle;
  p.angled = NormaliseAngle(p.angle);
  if (!p.angled) return p;
  p.halfTurn = p.angle > kPi ? float(p.angle - kPi) : p.angle;
  p.vertical = Vertical(p.angle);
  if (l.kind == lkSegment) p.length = ScreenDistance(l.x1, l.y1, l.x2, l.y2);
  const double dx = double(l.x2) - l.x1, dy = double(l.y2) - l.y1, len = std::sqrt(dx * dx + dy * dy);
  if (direction && len > 0) {
    p.hasDirection = true;
    p.cosAngle = dx / len;
    p.sinAngle = dy / len;
  }
  return p;
}

// Whether the crossing (x, y) lies within the extent of the line (segment or ray). Near the line's
// own first point no test is made.
bool WithinExtent(const Line2D& l, const Line2DParts& p, float x, float y) {
  float fromFirst = ScreenDistance(l.x1, l.y1, x, y);
  if (!(fromFirst > 0.001)) return true;
  if (l.kind == lkSegment && fromFirst > p.length) return false;
  if (l.kind == lkSegment || l.kind == lkRay) {
    if (p.hasDirection) {
      // The cosine of the angle between the line and the way to the crossing settles whether that
      // angle exceeds 0.5, unless it lies near cos 0.5: the rounding of the angles compared below
      // moves them by far less than that margin.
      constexpr double kCosHalf = 0.8775825618903728;
      const double c = ((x - l.x1) * p.cosAngle + (y - l.y1) * p.sinAngle) / fromFirst;
      if (c > kCosHalf + 1e-4) return true;
      if (c < kCosHalf - 1e-4) return false;
    }
    double d = std::fabs(double(VectorAngle(l.x1, l.y1, x, y)) - p.angle);
    if (d > 0.5f && kTwoPi - d > 0.5f) return false;
  }
  return true;
}

bool CrossParts(const Line2D& l1, const Line2DParts& p1, const Line2D& l2, const Line2DParts& p2, float& x,
                float& y) {
  if (!p1.angled || !p2.angled) return false;
  if (std::fabs(double(p1.halfTurn) - p2.halfTurn) < 0.000001) return false;

  float cx, cy;
  if (p1.vertical) {
    cx = l1.x1;
    cy = float(double(l2.k) * cx + l2.b);
  } else if (p2.vertical) {
    cx = l2.x1;
    cy = float(double(l1.k) * cx + l1.b);
  } else if (std::fabs(double(l2.k) - l1.k) > 0.000001) {
    double db = double(l1.b) - l2.b, dk = double(l2.k) - l1.k;
    cx = float(db / dk);
    cy = float(db * l1.k / dk + l1.b);
  } else {
    return false;
  }
  if (!WithinExtent(l1, p1, cx, cy) || !WithinExtent(l2, p2, cx, cy)) return false;
  x = cx;
  y = cy;
  return true;
}

}  // namespace

bool CrossLines2D(const Line2D& l1, const Line2D& l2, float& x, float& y) {
  return CrossParts(l1, PartsOf(l1, false), l2, PartsOf(l2, false), x, y);
}

bool CrossSegments2D(const Segment2D& s1, const Segment2D& s2, float& x, float& y) {
  return CrossParts(s1.line, s1.parts, s2.line, s2.parts, x, y);
}

SegmentBounds BoundsOf(float x1, float y1, float x2, float y2) {
  SegmentBounds s;
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.left = std::min(x1, x2);
  s.right = std::max(x1, x2);
  s.bottom = std::min(y1, y2);
  s.top = std::max(y1, y2);
  const double dx = double(x2) - x1, dy = double(y2) - y1;
  const double length = ScreenDistance(x1, y1, x2, y2);
  if (length > 0) {
    s.hasNormal = true;
    s.nx = -dy / length;
    s.ny = dx / length;
    s.offset = s.nx * x1 + s.ny * y1;
  }
  // CrossLines2D takes a line as vertical when its direction lies within 0.0015 of it.
  s.steep = std::fabs(dx) <= 2e-3 * std::fabs(dy);
  // An accepted crossing lies within max(0.001, length) of the first point, ahead of it, and on
  // the line y = k·x + b up to the rounding of k, b and the crossing (or, for a line taken as
  // vertical, on x = x1, which leaves the line by at most 0.0015 of the distance: there k and b do
  // not count, and leaving them in only widens the bound). Each bound is taken ten or more times
  // over.
  float k = 0, b = 0;
  LineSlopeIntercept(x1, y1, x2, y2, k, b);
  s.reach = std::max(0.001, length) * 1.001;
  const double size = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)}) + s.reach;
  s.slack = 1e-5 * ((1 + std::fabs(k)) * size + std::fabs(b)) + 2e-3 * s.reach + 0.01;
  return s;
}

Segment2D MakeSegment2D(float x1, float y1, float x2, float y2) {
  Segment2D s;
  s.line = MakeLine2D(x1, y1, x2, y2, lkSegment);
  s.parts = PartsOf(s.line, true);
  s.bounds = BoundsOf(x1, y1, x2, y2);
  return s;
}

bool FootOnLine2D(int x1, int y1, int x2, int y2, int px, int py, int kind, float& fx, float& fy) {
  Line2D l1{float(x1), -float(y1), float(x2), -float(y2)};
  LineSlopeIntercept(l1.x1, l1.y1, l1.x2, l1.y2, l1.k, l1.b);
  l1.angle = DirectionAngle(float(x1), float(y1), float(x2), float(y2));
  l1.kind = kind;

  Line2D l2{float(px), -float(py), float(px), -float(py)};
  l2.angle = float(l1.angle + 1.5707963267948966);
  LineFromAngle(l2.x1, l2.y1, l2.angle, l2.k, l2.b);
  l2.kind = lkLine;

  float x, y;
  if (!CrossLines2D(l1, l2, x, y)) return false;
  fx = x;
  fy = -y;
  return true;
}

void TurnPair(float& u, float& v, float delta) {
  const float r = std::sqrt(u * u + v * v);
  const float theta = VectorAngle(0, 0, u, v) + delta;
  u = float(r * std::cos(double(theta)));
  v = float(r * std::sin(double(theta)));
}

void TurnPoints(Engine& e, int axis, float delta) {
  if (axis < 0 || axis > 2) return;
  for (int i = 0; i < e.dotCount; ++i) {
    Engine::dot* d = e.dotPool[static_cast<size_t>(i)].get();
    if (!d) continue;
    if (axis == 0) TurnPair(d->y, d->z, delta);
    else if (axis == 1) TurnPair(d->x, d->z, delta);
    else TurnPair(d->x, d->y, delta);
  }
}

void ScaleFigure(Engine& e, float factor) {
  for (int i = 0; i < e.yuanzuiCount; ++i)
    if (Engine::yuanzui* s = e.yuanzuiPool[static_cast<size_t>(i)].get()) {
      s->radius1 *= factor;
      s->radius2 *= factor;
    }
  for (int i = 0; i < e.qiuCount; ++i)
    if (Engine::qiu* q = e.qiuPool[static_cast<size_t>(i)].get()) q->radius *= factor;
  for (int i = 0; i < e.dotCount; ++i)
    if (Engine::dot* d = e.dotPool[static_cast<size_t>(i)].get()) {
      d->x *= factor;
      d->y *= factor;
      d->z *= factor;
    }
}

}  // namespace model
