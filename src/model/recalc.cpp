// The recomputation walk and the recomputation of points.
#include "model/recalc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "behaviour/variables.h"
#include "model/geometry.h"
#include "model/lookup.h"
#include "model/projection.h"
#include "model/recalc_steps.h"
#include "model/records.h"
#include "platform/core/numtext.h"
#include "platform/core/pixels.h"

namespace model {

namespace {

using namespace recalc;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// --- Transform parameters ---------------------------------------------------------------------

enum class Param { kValue, kNotFound, kInvalid };

// A parameter text is a number or the name of one variable. A variable not computed yet in this
// pass is computed now, from the objects as recomputed so far. A variable that is not valid, or
// whose value is no number, gives kInvalid.
Param ParameterValue(Engine& e, const std::string& text, double& v) {
  if (IsFloatText(text)) return ReadNumber(text, v) ? Param::kValue : Param::kInvalid;
  const int i = FindBl(e, text);
  if (i < 0) return Param::kNotFound;
  if (e.vars.items[i].evalMark == 0) EvalBl(e, i);
  const Engine::bl& var = e.vars.items[i];
  // A value text is a number, or one of the words NAN and INF that the formatter writes.
  const bool number = ReadNumber(var.value, v) || core::ParseReal(var.value, v);
  return var.valid == 1 && number ? Param::kValue : Param::kInvalid;
}

// --- Points on a carrier ----------------------------------------------------------------------

struct Pixel {
  float x = 0, y = 0;
};

Pixel Screen(const Engine& e, Point3 p) {
  Pixel s;
  ProjectToScreen(e, e.projection, p.x, p.y, p.z, s.x, s.y);
  return s;
}

float Distance(Pixel a, Pixel b) { return ScreenDistance(a.x, a.y, b.x, b.y); }

// The carrier line's parameter of a point that the animation has moved, from where the point is
// drawn: its distance from the first end over the line's length, both on screen. A ray is taken
// 500 pixels beyond its first end, a line 500 pixels either way. A point off the drawn object, or
// on a line whose ends fall on one pixel (no length to divide by), keeps its position.
void PositionOnLine(const Engine& e, Engine::dot& p, const Engine::line& l) {
  const Pixel at = Screen(e, At(p));
  Pixel e1 = Screen(e, End1(l)), e2 = Screen(e, End2(l));
  const float d = Distance(e1, at), phi = DirectionAngle(e1.x, e1.y, at.x, at.y);
  const float len = Distance(e1, e2), lambda = DirectionAngle(e1.x, e1.y, e2.x, e2.y);
  if (l.kind == lkRay || l.kind == lkLine) {
    const double dx = 500 * std::cos(double(lambda)), dy = -500 * std::sin(double(lambda));
    e2 = {float(e1.x + dx), float(e1.y + dy)};
    if (l.kind == lkLine) e1 = {float(e1.x - dx), float(e1.y - dy)};
  }
  const float g = Distance(e1, at), h = Distance(at, e2), n = Distance(e1, e2);
  if (!(n > 0 && 30 / n > g + h - n) || !(len > 0)) return;
  float position = d / len;
  const double turn = std::fabs(double(phi) - lambda);
  if (turn > 0.2 && kTwoPi - turn > 0.2) position = l.kind == lkLine ? -position : 0;  // behind end 1
  p.position = position;
}

// The sample of the carrier circle's polygon at which the moved point is drawn: the first pair of
// neighbouring samples that the point lies between. The polygon taken is the one whose sample k is
// PointOnYuanStep's point k, so the point is placed back where it was found. Ordinary circles keep
// that polygon; the circles of solids and spheres are drawn from a turned one, so theirs is
// computed afresh.
void PositionOnCircle(const Engine& e, Engine::dot& p, int slot) {
  const Engine::yuan& y = *e.yuanPool[slot];
  Engine::yuan unturned;
  const Engine::yuan* polygon = &y;
  if (slot >= e.yuanCount) {
    YuanScreenPolygon(e, slot, unturned);
    polygon = &unturned;
  }
  const Pixel at = Screen(e, At(p));
  const int n = std::clamp(polygon->polyCount, 0, kCirclePolyCapacity);
  const auto& xy = polygon->screenXY;
  for (int t = 0; t + 1 < n; ++t) {
    const Pixel v{float(xy[2 * t]), float(xy[2 * t + 1])}, w{float(xy[2 * t + 2]), float(xy[2 * t + 3])};
    if (Distance(v, at) + Distance(w, at) - Distance(v, w) < 2.0f) {
      p.position = float(t);
      return;
    }
  }
}

void RecalcOnObject(Pass& pass, Engine::dot& p) {
  Engine& e = pass.e;
  if (p.parent1Type == otLine) {
    const int slot = pass.names.Line(p.parent1Name);
    if (slot < 0) return;
    const Engine::line& l = *e.linePool[slot];
    if (p.animated == 1) {
      PositionOnLine(e, p, l);
    } else if (IsDefined(l.defined)) {
      Place(p, PointOnLine(e, slot, p.position));
      p.defined = 1;
    } else {
      p.defined = 0;
    }
  } else if (p.parent1Type == otCircle) {
    const int slot = pass.names.Yuan(p.parent1Name);
    if (slot < 0) return;
    Point3 q;
    if (p.animated == 1) {
      PositionOnCircle(e, p, slot);
    } else if (!IsDefined(e.yuanPool[slot]->defined)) {
      p.defined = 0;
    } else if (PointOnYuanStep(e, slot, core::TruncToInt(p.position), q)) {
      Place(p, q);
      p.defined = 1;
    }
  }
}

// --- Derived points ---------------------------------------------------------------------------

void RecalcMidpoint(Pass& pass, Engine::dot& p) {
  const Engine::dot* a = pass.Dot(p.parent1Name);
  const Engine::dot* b = pass.Dot(p.parent2Name);
  if (!a || !b) return;
  p.defined = IsDefined(a->defined) && IsDefined(b->defined) ? 1 : 0;
  if (p.defined) Place(p, {(a->x + b->x) * 0.5f, (a->y + b->y) * 0.5f, (a->z + b->z) * 0.5f});
}

// Where a line meets a polygon face: defined only when the crossing lies within the line's kind
// of object and inside the face (so the coordinate planes give none). A line parallel to the
// plane has no crossing.
void CrossLinePlane(Engine& e, Engine::dot& p, const Engine::line& l, int planeSlot) {
  const Engine::mian& m = *e.mianPool[planeSlot];
  const double ux = double(l.x2) - l.x1, uy = double(l.y2) - l.y1, uz = double(l.z2) - l.z1;
  const double den = m.a * ux + m.b * uy + m.c * uz;
  if (den == 0) {
    p.defined = 0;
    return;
  }
  const double t = -(double(m.a) * l.x1 + double(m.b) * l.y1 + double(m.c) * l.z1 + m.d) / den;
  const Point3 x{float(l.x1 + t * ux), float(l.y1 + t * uy), float(l.z1 + t * uz)};
  Place(p, x);
  p.defined = PointInLineExtent(l.kind, x, End1(l), End2(l)) && PointInMian(e, x, planeSlot) ? 1 : 0;
}

void RecalcIntersection(Pass& pass, Engine::dot& p) {
  Engine& e = pass.e;
  if (p.parent1Type != otLine) return;
  const Engine::line* l = pass.Line(p.parent1Name);
  if (p.parent2Type == otLine) {
    const Engine::line* k = pass.Line(p.parent2Name);
    if (!l || !k) return;
    Point3 x;
    p.defined = IsDefined(l->defined) && IsDefined(k->defined) &&
                        CrossLines3D(l->kind, End1(*l), End2(*l), k->kind, End1(*k), End2(*k), x)
                    ? 1
                    : 0;
    if (p.defined) Place(p, x);
  } else if (p.parent2Type == otPlane) {
    const int planeSlot = pass.names.Mian(p.parent2Name);
    if (!l || planeSlot < 0) return;
    if (IsDefined(l->defined) && IsDefined(e.mianPool[planeSlot]->defined))
      CrossLinePlane(e, p, *l, planeSlot);
    else
      p.defined = 0;
  }
}

void RecalcFoot(Pass& pass, Engine::dot& p) {
  const Engine::dot* source = pass.Dot(p.parent1Name);
  Point3 foot = At(p);
  bool ok;
  if (p.parent2Type == otLine) {
    const Engine::line* l = pass.Line(p.parent2Name);
    if (!source || !l) return;
    ok = IsDefined(source->defined) && IsDefined(l->defined) &&
         FootOnLine(At(*source), End1(*l), End2(*l), foot);
  } else if (p.parent2Type == otPlane) {
    const Engine::mian* m = pass.Mian(p.parent2Name);
    if (!source || !m) return;
    ok = IsDefined(source->defined) && IsDefined(m->defined) && FootOnPlane(At(*source), *m, foot);
  } else {
    return;
  }
  p.defined = ok ? 1 : 0;
  if (ok) Place(p, foot);
}

Point3 Shifted(Point3 s, double dx, double dy, double dz) {
  return {float(s.x + dx), float(s.y + dy), float(s.z + dz)};
}

void RecalcTranslated(Pass& pass, Engine::dot& p) {
  Engine& e = pass.e;
  const Engine::dot* source = pass.Dot(p.parent1Name);
  if (!source) return;
  if (!IsDefined(source->defined)) {
    p.defined = 0;
    return;
  }
  const Point3 s = At(*source);
  const std::array<const std::string*, 4> params{&p.param1, &p.param2, &p.param3, &p.param4};
  switch (p.transformMode) {
    case 0: {  // shifts along x, y, z; a name of no variable leaves that coordinate
      p.defined = 1;
      float* coords[3] = {&p.x, &p.y, &p.z};
      const float from[3] = {s.x, s.y, s.z};
      for (int k = 0; k < 3; ++k) {
        double v;
        const Param r = ParameterValue(e, *params[k], v);
        if (r == Param::kValue) *coords[k] = float(from[k] + v);
        if (r == Param::kInvalid) p.defined = 0;
      }
      break;
    }
    case 1:
    case 2: {  // a length and the direction cosines of the angles to the axes, in radians or degrees
      double length;
      bool ok = ParameterValue(e, p.param1, length) == Param::kValue;
      std::array<double, 3> cosine{0, 0, 0};
      int missing = -1;  // the first empty angle, which the other two give
      for (int k = 0; k < 3; ++k) {
        const std::string& text = *params[k + 1];
        if (text.empty()) {
          if (missing < 0) missing = k;
          continue;
        }
        double v;
        if (ParameterValue(e, text, v) != Param::kValue) {
          ok = false;
          continue;
        }
        cosine[k] = p.transformMode == 2 ? std::cos(v * kPi * (1.0 / 180)) : std::cos(v);
      }
      if (ok && missing >= 0) {
        const double o1 = cosine[missing == 0 ? 1 : 0], o2 = cosine[missing == 2 ? 1 : 2];
        const double radicand = 1 - o1 * o1 - o2 * o2;
        ok = radicand >= 0;
        if (ok) cosine[missing] = std::sqrt(radicand);
      }
      p.defined = ok ? 1 : 0;
      if (ok) Place(p, Shifted(s, length * cosine[0], length * cosine[1], length * cosine[2]));
      break;
    }
    case 3: {  // the marked vector from parent 2 to parent 3
      const Engine::dot* v1 = pass.Dot(p.parent2Name);
      const Engine::dot* v2 = pass.Dot(p.parent3Name);
      if (!v1 || !v2) return;
      p.defined = IsDefined(v1->defined) && IsDefined(v2->defined) ? 1 : 0;
      if (p.defined)
        Place(p, Shifted(s, double(v2->x) - v1->x, double(v2->y) - v1->y, double(v2->z) - v1->z));
      break;
    }
    default:
      p.defined = 1;
      break;
  }
}

void RecalcRotated(Pass& pass, Engine::dot& p) {
  Engine& e = pass.e;
  double theta;
  const Param r = ParameterValue(e, p.param1, theta);
  if (r == Param::kInvalid) {
    p.defined = 0;
    return;
  }
  const Engine::line* axis = pass.Line(p.parent1Name);
  const Engine::dot* source = pass.Dot(p.parent2Name);
  if (r == Param::kNotFound || !axis || !source) return;
  if (p.transformMode == 1) theta = theta * kPi * (1.0 / 180);
  p.defined = IsDefined(axis->defined) && IsDefined(source->defined) ? 1 : 0;
  if (!p.defined) return;
  const Point3 e1 = End1(*axis), e2 = End2(*axis);
  const Point3 n{float(double(e2.x) - e1.x), float(double(e2.y) - e1.y), float(double(e2.z) - e1.z)};
  Place(p, RotateAboutAxis(At(*source), e1, n, float(theta)));
}

void RecalcScaled(Pass& pass, Engine::dot& p) {
  Engine& e = pass.e;
  const Engine::dot* centre = pass.Dot(p.parent1Name);
  const Engine::dot* source = pass.Dot(p.parent2Name);
  if (!centre || !source) return;
  if (!IsDefined(centre->defined) || !IsDefined(source->defined)) {
    p.defined = 0;
    return;
  }
  double k;
  p.defined = 1;
  if (ParameterValue(e, p.param1, k) != Param::kValue) {
    p.defined = 0;
    k = 0;
  }
  const Point3 c = At(*centre);
  Place(p, Shifted(c, (double(source->x) - c.x) * k, (double(source->y) - c.y) * k,
                   (double(source->z) - c.z) * k));
}

void RecalcMirrored(Pass& pass, Engine::dot& p) {
  const Engine::mian* m = pass.Mian(p.parent1Name);
  const Engine::dot* source = pass.Dot(p.parent2Name);
  if (!m || !source) return;
  Point3 f;
  p.defined = IsDefined(m->defined) && IsDefined(source->defined) && FootOnPlane(At(*source), *m, f) ? 1 : 0;
  if (p.defined)
    Place(p, Shifted(f, double(f.x) - source->x, double(f.y) - source->y, double(f.z) - source->z));
}

void RecalcPoint(Pass& pass, Engine::dot& p) {
  switch (p.derivation) {
    case pdOnObject:
      RecalcOnObject(pass, p);
      break;
    case pdMidpoint:
      RecalcMidpoint(pass, p);
      break;
    case pdIntersection:
      RecalcIntersection(pass, p);
      break;
    case pdFoot:
      RecalcFoot(pass, p);
      break;
    case pdTranslated:
      RecalcTranslated(pass, p);
      break;
    case pdRotated:
      RecalcRotated(pass, p);
      break;
    case pdScaled:
      RecalcScaled(pass, p);
      break;
    case pdMirrored:
      RecalcMirrored(pass, p);
      break;
    default:
      break;  // free points stay where they are
  }
}

// Whether the slot holds an ordinary record of a table with `count` of them.
template <class Pool>
bool Ordinary(const Pool& pool, int count, int slot) {
  return slot >= 0 && slot < std::min(count, static_cast<int>(pool.size())) && pool[slot];
}

}  // namespace

void RecalcModel(Engine& e, int flag) {
  Pass pass(e);
  if (Engine::dot* origin = e.dotPool[kOriginSlot].get()) Place(*origin, {0, 0, 0});
  const int n = std::clamp(e.buildLogCount, 0, kLogCapacity);
  for (int i = 0; i < n; ++i) {
    const int slot = e.BuildLog[i].slot;
    switch (e.BuildLog[i].recalcType) {
      case otPoint:
        if (flag != 0 && Ordinary(e.dotPool, e.dotCount, slot)) {
          RecalcPoint(pass, *e.dotPool[slot]);
          e.dotPool[slot]->animated = 0;
        }
        break;
      case otLine:
        if (Ordinary(e.linePool, e.lineCount, slot)) RecalcLine(pass, slot);
        break;
      case otPlane:
        if (Ordinary(e.mianPool, e.mianCount, slot)) RecalcMian(pass, slot);
        break;
      case otCircle:
        if (Ordinary(e.yuanPool, e.yuanCount, slot)) RecalcYuan(pass, slot);
        break;
      case otSolid:
        if (Ordinary(e.yuanzuiPool, e.yuanzuiCount, slot)) RecalcYuanzui(pass, slot);
        break;
      case otSphere:
        if (Ordinary(e.qiuPool, e.qiuCount, slot)) RecalcQiu(pass, slot);
        break;
      default:
        break;  // devices and other entries have nothing to recompute
    }
  }
  RecalcBl(e);
}

}  // namespace model
