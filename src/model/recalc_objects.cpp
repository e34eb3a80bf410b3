// Recomputation of lines, polygon planes, circles, solids of revolution and spheres, with the
// screen data the drawing works on (projected plane vertices, circle polygons).
#include <algorithm>
#include <cmath>

#include "model/projection.h"
#include "model/recalc_steps.h"
#include "model/visibility.h"

namespace model::recalc {

namespace {

void SetEnd1(Engine::line& l, Point3 p) {
  l.x1 = p.x;
  l.y1 = p.y;
  l.z1 = p.z;
}

void SetEnd2(Engine::line& l, Point3 p) {
  l.x2 = p.x;
  l.y2 = p.y;
  l.z2 = p.z;
}

// Every coordinate differs by less than 0.00001.
bool Coincide(Point3 p, Point3 q) {
  return std::fabs(double(p.x) - q.x) < 0.00001 && std::fabs(double(p.y) - q.y) < 0.00001 &&
         std::fabs(double(p.z) - q.z) < 0.00001;
}

// The plane a·x + b·y + c·z + d = 0 with the unnormalised normal (P1 − P0) × (P2 − P0).
struct PlaneEq {
  float a = 0, b = 0, c = 0, d = 0;
};

// False when the normal is exactly zero: the three points lie on one line.
bool PlaneThrough(Point3 p0, Point3 p1, Point3 p2, PlaneEq& out) {
  const double ux = double(p1.x) - p0.x, uy = double(p1.y) - p0.y, uz = double(p1.z) - p0.z;
  const double vx = double(p2.x) - p0.x, vy = double(p2.y) - p0.y, vz = double(p2.z) - p0.z;
  PlaneEq q;
  q.a = float(uy * vz - vy * uz);
  q.b = float(vx * uz - ux * vz);
  q.c = float(ux * vy - vx * uy);
  if (q.a == 0 && q.b == 0 && q.c == 0) return false;
  q.d = float(-(double(q.a) * p0.x + double(q.b) * p0.y + double(q.c) * p0.z));
  out = q;
  return true;
}

// −(n·P): the last coefficient of the plane with normal n through P.
float PlaneOffset(Point3 n, Point3 p) { return float(-(double(n.x) * p.x + double(n.y) * p.y + double(n.z) * p.z)); }

// Plane coefficients of a plane or circle record.
template <class Record>
void SetPlane(Record& r, Point3 n, float d) {
  r.a = n.x;
  r.b = n.y;
  r.c = n.z;
  r.d = d;
}

// The temporary plane "LS面" receives the base plane of each solid and the equator of each sphere.
void SetTempPlane(Engine& e, Point3 n, float d) {
  if (Engine::mian* t = e.mianPool[kTempPlaneSlot].get()) SetPlane(*t, n, d);
}

// An end circle of a solid: plane through `centre` with normal u, the given radius, and a closed
// polygon from the start point that owned circles use (CircleStartPoint).
void EndCircle(const Engine& e, Engine::yuan& c, Point3 centre, Point3 u, float radius) {
  SetPlane(c, u, PlaneOffset(u, centre));
  c.radius = radius;
  CircleScreenPolygon(e, CircleStartPoint(centre, u.x, u.y, radius), centre, u, c.angleStep, true, c);
}

// What a line step found among its parents: whether it read one that exists, and whether all it
// read were defined and the construction succeeded.
struct Reading {
  bool read = false;
  bool ok = true;
};

// The second end of a perpendicular to a plane: the foot of the first end, or, when the first end
// lies on the plane, the point 5 units from it along the normal.
bool PerpendicularToPlane(Point3 p, const Engine::mian& m, Point3& end) {
  const double len = std::sqrt(double(m.a) * m.a + double(m.b) * m.b + double(m.c) * m.c);
  if (len == 0) return false;
  if (DistPointPlane(p, m.a, m.b, m.c, m.d) > 0.1f) return FootOnPlane(p, m, end);
  end = {float(p.x + 5 * m.a / len), float(p.y + 5 * m.b / len), float(p.z + 5 * m.c / len)};
  return true;
}

// Second end of a line of derivations 0 to 3, from its first end as it stands.
void SecondEnd(const Pass& pass, Engine::line& l, Reading& r) {
  const Point3 first = End1(l);
  Point3 second = End2(l);
  switch (l.derivation) {
    case ldTwoPoints:
      if (const Engine::dot* b = pass.Dot(l.end2Name)) {
        r.read = true;
        if (!IsDefined(b->defined)) {
          r.ok = false;
          return;
        }
        second = At(*b);
      }
      break;
    case ldPerpendicular:
      if (l.parent1Type == otLine) {
        if (const Engine::line* base = pass.Line(l.parent1Name)) {
          r.read = true;
          r.ok = IsDefined(base->defined) && FootOnLine(first, End1(*base), End2(*base), second);
        }
      } else if (l.parent1Type == otPlane) {
        if (const Engine::mian* m = pass.Mian(l.parent1Name)) {
          r.read = true;
          r.ok = IsDefined(m->defined) && PerpendicularToPlane(first, *m, second);
        }
      }
      break;
    case ldParallel:
      if (const Engine::line* base = pass.Line(l.parent1Name)) {
        r.read = true;
        r.ok = IsDefined(base->defined);
        if (r.ok)
          second = {float(first.x + (double(base->x2) - base->x1)), float(first.y + (double(base->y2) - base->y1)),
                    float(first.z + (double(base->z2) - base->z1))};
      }
      break;
    case ldBisector: {
      const Engine::dot* a = pass.Dot(l.parent1Name);
      const Engine::dot* b = pass.Dot(l.parent2Name);
      if (!a || !b) break;
      r.read = true;
      r.ok = IsDefined(a->defined) && IsDefined(b->defined);
      if (!r.ok) break;
      // The midpoint between A and the point of the arm toward B as far from the vertex as A.
      const float g = PointDistance(first, At(*a)), h = PointDistance(first, At(*b));
      if (g > 0.0001f && h > 0.0001f) {
        const double k = double(g) / h;
        second = {float((a->x + first.x + (double(b->x) - first.x) * k) * 0.5),
                  float((a->y + first.y + (double(b->y) - first.y) * k) * 0.5),
                  float((a->z + first.z + (double(b->z) - first.z) * k) * 0.5)};
      }
      break;
    }
  }
  if (r.ok) SetEnd2(l, second);
  if (r.ok && l.derivation == ldTwoPoints && r.read && Coincide(first, second)) r.ok = false;
}

}  // namespace

bool FootOnLine(Point3 p, Point3 e1, Point3 e2, Point3& foot) {
  if (!(DistPointLine(p, e1, e2) > 0.001f)) return false;
  const float alpha = AngleAtVertex(p, e1, e2);
  const float len = PointDistance(e1, e2);
  if (len != 0) {
    const double g = PointDistance(p, e1) * std::cos(double(alpha)) / len;
    foot = {float(e1.x + (double(e2.x) - e1.x) * g), float(e1.y + (double(e2.y) - e1.y) * g),
            float(e1.z + (double(e2.z) - e1.z) * g)};
  }
  return true;
}

bool FootOnPlane(Point3 p, const Engine::mian& m, Point3& foot) {
  const double nn = double(m.a) * m.a + double(m.b) * m.b + double(m.c) * m.c;
  if (nn == 0) return false;
  const double t = -(double(m.a) * p.x + double(m.b) * p.y + double(m.c) * p.z + m.d) / nn;
  foot = {float(p.x + t * m.a), float(p.y + t * m.b), float(p.z + t * m.c)};
  return true;
}

void RecalcLine(Pass& pass, int slot) {
  Engine& e = pass.e;
  Engine::line& l = *e.linePool[slot];
  if (l.derivation == ldPlaneIntersection) {
    const int m1 = pass.names.Mian(l.parent1Name), m2 = pass.names.Mian(l.parent2Name);
    if (m1 < 0 || m2 < 0) return;
    if (IsDefined(e.mianPool[m1]->defined) && IsDefined(e.mianPool[m2]->defined))
      CrossMians(e, m1, m2, slot);
    else
      l.defined = 0;
    return;
  }
  if (l.derivation < ldTwoPoints || l.derivation > ldBisector) return;

  Reading r;
  if (const Engine::dot* a = pass.Dot(l.end1Name)) {
    r.read = true;
    if (!IsDefined(a->defined)) {
      l.defined = 0;
      return;
    }
    SetEnd1(l, At(*a));
  }
  SecondEnd(pass, l, r);
  if (r.read) l.defined = r.ok ? 1 : 0;
}

void RecalcMian(Pass& pass, int slot) {
  Engine& e = pass.e;
  Engine::mian& m = *e.mianPool[slot];
  if (m.kind != pkPolygon) return;
  const int n = std::clamp(m.vertexCount, 0, kMaxPlaneVertices);
  Point3 v[kMaxPlaneVertices];
  bool allDefined = true;
  for (int i = 0; i < n; ++i) {
    const Engine::dot* p = pass.Dot(m.vertexNames[i]);
    if (!p) return;
    v[i] = At(*p);
    allDefined = allDefined && IsDefined(p->defined);
  }
  PlaneEq q;
  // Fewer than three vertices span no plane; three collinear ones fall back on the fourth.
  if (!allDefined || n < 3 || !(PlaneThrough(v[0], v[1], v[2], q) || (n >= 4 && PlaneThrough(v[0], v[1], v[3], q)))) {
    m.defined = 0;
    return;
  }
  m.defined = 1;
  SetPlane(m, {q.a, q.b, q.c}, q.d);
  m.polyCount = n;
  for (int i = 0; i < n; ++i) {
    if (i >= 3 && std::fabs(double(q.a) * v[i].x + double(q.b) * v[i].y + double(q.c) * v[i].z + q.d) > 0.05) {
      m.defined = 0;  // off the plane of the first vertices
      return;
    }
    m.polyXYZ[3 * i] = v[i].x;
    m.polyXYZ[3 * i + 1] = v[i].y;
    m.polyXYZ[3 * i + 2] = v[i].z;
    ProjectToScreen(e, e.projection, v[i].x, v[i].y, v[i].z, m.screenXY[2 * i], m.screenXY[2 * i + 1]);
  }
}

void RecalcYuan(Pass& pass, int slot) {
  Engine& e = pass.e;
  Engine::yuan& y = *e.yuanPool[slot];
  if (y.kind != 0) return;
  const Engine::dot* c = pass.Dot(y.point1Name);
  const Engine::dot* q = pass.Dot(y.point2Name);
  const Engine::dot* r = pass.Dot(y.point3Name);
  PlaneEq plane;
  if (!c || !q || !r || !IsDefined(c->defined) || !IsDefined(q->defined) || !IsDefined(r->defined) ||
      Coincide(At(*q), At(*c)) || Coincide(At(*r), At(*c)) || !PlaneThrough(At(*c), At(*q), At(*r), plane)) {
    y.defined = 0;
    return;
  }
  y.defined = 1;
  SetPlane(y, {plane.a, plane.b, plane.c}, plane.d);
  y.radius = PointDistance(At(*c), At(*q));
  // Sample k lies k·angleStep from Q, counter-clockwise about the normal: PointOnYuanStep's point.
  CircleScreenPolygon(e, At(*q), At(*c), {plane.a, plane.b, plane.c}, y.angleStep, true, y);
}

void RecalcYuanzui(Pass& pass, int slot) {
  Engine& e = pass.e;
  Engine::yuanzui& s = *e.yuanzuiPool[slot];
  const Engine::dot* p1 = pass.Dot(s.point1Name);
  const Engine::dot* p2 = pass.Dot(s.point2Name);
  Engine::line* axis = pass.Line(s.axisLineName);
  Engine::yuan* base = pass.Yuan(s.circle1Name);
  Engine::yuan* top = s.kind == skCylinder || s.kind == skFrustum ? pass.Yuan(s.circle2Name) : nullptr;

  const bool ok = p1 && p2 && IsDefined(p1->defined) && IsDefined(p2->defined) &&
                  PointDistance(At(*p1), At(*p2)) > 0.00001f;
  // The top circle exists exactly when its base does.
  for (int* flag : {&s.defined, axis ? &axis->defined : nullptr, base ? &base->defined : nullptr,
                    top ? &top->defined : nullptr})
    if (flag) *flag = ok ? 1 : 0;
  if (!ok) return;

  const Point3 a = At(*p1), b = At(*p2);
  if (axis) {
    SetEnd1(*axis, a);
    SetEnd2(*axis, b);
  }
  const Point3 u{float(double(b.x) - a.x), float(double(b.y) - a.y), float(double(b.z) - a.z)};
  SetTempPlane(e, u, PlaneOffset(u, a));
  s.outlineCase = PointVisibleToMian(e, b.x, b.y, b.z, kTempPlaneSlot) ? 1 : 2;
  // Both circles start in the same direction, so sample k of each lies on one generator.
  if (base) EndCircle(e, *base, a, u, s.radius1);
  if (top) EndCircle(e, *top, b, u, s.radius2);
}

void RecalcQiu(Pass& pass, int slot) {
  Engine& e = pass.e;
  Engine::qiu& q = *e.qiuPool[slot];
  const int centreSlot = pass.names.Dot(q.point1Name);
  const Engine::dot* c = centreSlot >= 0 ? e.dotPool[centreSlot].get() : nullptr;
  const Engine::dot* p = pass.Dot(q.point2Name);
  Engine::line* axis = pass.Line(q.axisLineName);
  const int circleSlot = pass.names.Yuan(q.circleName);
  Engine::yuan* circle = circleSlot >= 0 ? e.yuanPool[circleSlot].get() : nullptr;

  const bool ok = c && p && IsDefined(c->defined) && IsDefined(p->defined) &&
                  PointDistance(At(*c), At(*p)) > 0.00001f;
  for (int* flag : {&q.defined, axis ? &axis->defined : nullptr, circle ? &circle->defined : nullptr})
    if (flag) *flag = ok ? 1 : 0;
  if (!ok) return;

  const Point3 centre = At(*c);
  const float r = PointDistance(centre, At(*p));
  q.radius = r;
  if (axis) {
    SetEnd1(*axis, {centre.x, centre.y, centre.z + r});
    SetEnd2(*axis, {centre.x, centre.y, centre.z - r});
  }
  const Point3 up{0, 0, 1};
  SetTempPlane(e, up, -centre.z);
  if (circle) {
    SetPlane(*circle, up, -centre.z);
    circle->radius = r;
    CircleScreenPolygon(e, {centre.x + r, centre.y, centre.z}, centre, up, circle->angleStep, false, *circle);
    // The drawing starts the outline at the sample farthest on screen from the centre's image.
    RotateYuanPolygon(e, circleSlot, centreSlot);
  }
}

}  // namespace model::recalc
