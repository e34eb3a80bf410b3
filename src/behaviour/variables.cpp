#include "behaviour/variables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "behaviour/evaluator.h"
#include "model/geometry.h"
#include "model/lookup.h"
#include "model/records.h"
#include "platform/core/gbk.h"
#include "platform/core/numtext.h"

namespace model {

namespace {

constexpr size_t kMaxTemplateLength = 499;  // bytes of a template that take part in the refresh

// An object that a variable names, found by its type code and name.
struct NamedObject {
  int type = 0;
  int slot = -1;  // -1: absent, or a type that has no table
  int defined = 0;
  int visible = 0;
};

NamedObject FindObject(const Engine& e, int type, const std::string& name) {
  NamedObject o;
  o.type = type;
  auto take = [&o](const auto& pool, int slot) {
    if (slot < 0) return;  // the lookups give only slots that hold a record
    o.slot = slot;
    o.defined = pool[slot]->defined;
    o.visible = pool[slot]->visible;
  };
  switch (type) {
    case otPoint: take(e.dotPool, FindDot(e, name)); break;
    case otLine: take(e.linePool, FindLine(e, name)); break;
    case otPlane: take(e.mianPool, FindMian(e, name)); break;
    case otCircle: take(e.yuanPool, FindYuan(e, name)); break;
    case otSolid: take(e.yuanzuiPool, FindYuanzui(e, name)); break;
    case otSphere: take(e.qiuPool, FindQiu(e, name)); break;
    case otDevice: take(e.fxblPool, FindFxbl(e, name)); break;
    default: break;
  }
  return o;
}

Point3 At(const Engine& e, const NamedObject& o) {
  const Engine::dot& d = *e.dotPool[o.slot];
  return {d.x, d.y, d.z};
}
Point3 End1(const Engine& e, const NamedObject& o) {
  const Engine::line& l = *e.linePool[o.slot];
  return {l.x1, l.y1, l.z1};
}
Point3 End2(const Engine& e, const NamedObject& o) {
  const Engine::line& l = *e.linePool[o.slot];
  return {l.x2, l.y2, l.z2};
}
const Engine::mian& Plane(const Engine& e, const NamedObject& o) { return *e.mianPool[o.slot]; }
const Engine::yuan& Circle(const Engine& e, const NamedObject& o) { return *e.yuanPool[o.slot]; }

// The distance of two points unrounded: lengths and distances between points keep their double
// digits (a length of √32 is 5.65685424949238).
double ExactDistance(Point3 p, Point3 q) {
  const double dx = double(q.x) - p.x, dy = double(q.y) - p.y, dz = double(q.z) - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

float ToDegrees(float radians) {
  return float(static_cast<long double>(radians) * 180 * (1 / std::numbers::pi_v<long double>));
}

std::optional<double> PlanePerimeter(const Engine& e, const Engine::mian& m) {
  const int n = std::clamp(m.vertexCount, 0, kMaxPlaneVertices);
  Point3 v[kMaxPlaneVertices];
  for (int k = 0; k < n; ++k) {
    const int slot = FindDot(e, m.vertexNames[k]);
    if (slot < 0) return std::nullopt;
    v[k] = {e.dotPool[slot]->x, e.dotPool[slot]->y, e.dotPool[slot]->z};
  }
  double sum = 0;
  for (int k = 0; k < n; ++k) sum += ExactDistance(v[k], v[(k + 1) % n]);
  return float(sum);
}

double PlaneArea(const Engine::mian& m) {
  const int n = std::clamp(m.polyCount, 0, kPlanePolyCapacity);
  if (n < 3) return 0;
  auto vertex = [&m](int k) {
    return std::array<double, 3>{m.polyXYZ[3 * k], m.polyXYZ[3 * k + 1], m.polyXYZ[3 * k + 2]};
  };
  // Relative to the first vertex, so that a figure far from the origin loses no digits.
  const auto o = vertex(0);
  double sx = 0, sy = 0, sz = 0;
  for (int k = 1; k + 1 < n; ++k) {
    auto p = vertex(k), q = vertex(k + 1);
    for (int c = 0; c < 3; ++c) p[c] -= o[c], q[c] -= o[c];
    sx += p[1] * q[2] - p[2] * q[1];
    sy += p[2] * q[0] - p[0] * q[2];
    sz += p[0] * q[1] - p[1] * q[0];
  }
  return float(0.5 * std::sqrt(sx * sx + sy * sy + sz * sz));
}

int AppendVariable(Engine& e) {
  if (e.vars.count < 0 || e.vars.count >= kVariableCapacity) return -1;
  const int i = e.vars.count++;
  e.vars.items[static_cast<size_t>(i)] = Engine::bl{};
  NewBl(e, i);
  return i;
}

namespace {

// Whether a measurement of this kind takes objects of these type codes.
bool Fits(int kind, const int (&types)[3]) {
  const int t1 = types[0], t2 = types[1], t3 = types[2];
  const bool pointOrLinePairs =  // point–point, point–line, point–plane, line–line, line–plane, plane–plane
      (t1 == otPoint && (t2 == otPoint || t2 == otLine || t2 == otPlane)) ||
      (t1 == otLine && (t2 == otLine || t2 == otPlane)) || (t1 == otPlane && t2 == otPlane);
  const bool linePlanePairs =
      (t1 == otLine && (t2 == otLine || t2 == otPlane)) || (t1 == otPlane && t2 == otPlane);
  switch (kind) {
    case mkAngleDeg:
    case mkAngleRad: return t1 == otPoint && t2 == otPoint && t3 == otPoint;
    case mkDistance: return pointOrLinePairs;
    case mkLength: return t1 == otLine;
    case mkBetweenDeg:
    case mkBetweenRad: return linePlanePairs;
    case mkPerimeter:
    case mkArea: return t1 == otCircle || t1 == otPlane;
    case mkRadius: return t1 == otCircle;
    case mkVectorLength:
    case mkVectorAlpha:
    case mkVectorBeta:
    case mkVectorGamma:
    case mkVectorAlphaRad:
    case mkVectorBetaRad:
    case mkVectorGammaRad: return t1 == otPoint && t2 == otPoint;
    default: return false;
  }
}

// How many objects a measurement of this kind names.
int ObjectCount(int kind) {
  switch (kind) {
    case mkAngleDeg:
    case mkAngleRad: return 3;
    case mkLength:
    case mkPerimeter:
    case mkArea:
    case mkRadius: return 1;
    default: return 2;
  }
}

// The outcome of a measurement on defined objects: a value, or none when it cannot be computed
// (a vector of no length has no direction).
struct Measured {
  bool ok = true;
  double value = 0;
};

Measured Measure(const Engine& e, int kind, const NamedObject (&o)[3]) {
  switch (kind) {
    case mkAngleDeg:
    case mkAngleRad: {
      const float a = AngleAtVertex(At(e, o[0]), At(e, o[1]), At(e, o[2]));
      return {true, kind == mkAngleDeg ? ToDegrees(a) : a};
    }
    case mkDistance: {
      const int t1 = o[0].type, t2 = o[1].type;
      if (t1 == otPoint && t2 == otPoint) return {true, ExactDistance(At(e, o[0]), At(e, o[1]))};
      if (t1 == otPoint && t2 == otLine)
        return {true, DistPointLine(At(e, o[0]), End1(e, o[1]), End2(e, o[1]))};
      if (t1 == otPoint) {
        const Engine::mian& m = Plane(e, o[1]);
        return {true, DistPointPlane(At(e, o[0]), m.a, m.b, m.c, m.d)};
      }
      if (t1 == otLine && t2 == otLine)
        return {true, DistLineLine(End1(e, o[0]), End2(e, o[0]), End1(e, o[1]), End2(e, o[1]))};
      if (t1 == otLine) {
        const Engine::mian& m = Plane(e, o[1]);
        return {true, DistLinePlane(End1(e, o[0]), End2(e, o[0]), m.a, m.b, m.c, m.d)};
      }
      const Engine::mian &m1 = Plane(e, o[0]), &m2 = Plane(e, o[1]);
      return {true, DistPlanePlane(m1.a, m1.b, m1.c, m1.d, m2.a, m2.b, m2.c, m2.d)};
    }
    case mkLength: return {true, ExactDistance(End1(e, o[0]), End2(e, o[0]))};
    case mkBetweenDeg:
    case mkBetweenRad: {
      float a;
      if (o[0].type == otLine && o[1].type == otLine) {
        a = AngleLineLine(End1(e, o[0]), End2(e, o[0]), End1(e, o[1]), End2(e, o[1]));
      } else if (o[0].type == otLine) {
        const Engine::mian& m = Plane(e, o[1]);
        a = AngleLinePlane(End1(e, o[0]), End2(e, o[0]), m.a, m.b, m.c);
      } else {
        const Engine::mian &m1 = Plane(e, o[0]), &m2 = Plane(e, o[1]);
        a = AnglePlanePlane(m1.a, m1.b, m1.c, m2.a, m2.b, m2.c);
      }
      return {true, kind == mkBetweenDeg ? ToDegrees(a) : a};
    }
    case mkPerimeter:
      if (o[0].type == otCircle) return {true, double(Circle(e, o[0]).radius) * 6.283185307179586};
      if (auto p = PlanePerimeter(e, Plane(e, o[0]))) return {true, *p};
      return {false, 0};
    case mkArea:
      if (o[0].type == otCircle) {
        const double r = Circle(e, o[0]).radius;
        return {true, std::numbers::pi * r * r};
      }
      return {true, PlaneArea(Plane(e, o[0]))};
    case mkRadius: return {true, Circle(e, o[0]).radius};
    default: {  // the vector from obj1 to obj2
      // The modulus is written in single precision; the direction angles divide by it unrounded,
      // so that the vector (1, 1, 0) makes 45 degrees with the x axis.
      const Point3 s = At(e, o[0]), t = At(e, o[1]);
      const double length = ExactDistance(s, t);
      if (kind == mkVectorLength) return {true, float(length)};
      if (length <= 0.00001) return {false, 0};  // no direction
      const double d = kind == mkVectorAlpha || kind == mkVectorAlphaRad  ? double(t.x) - s.x
                       : kind == mkVectorBeta || kind == mkVectorBetaRad ? double(t.y) - s.y
                                                                          : double(t.z) - s.z;
      const float a = float(std::acos(std::clamp(d / length, -1.0, 1.0)));
      const bool degrees = kind == mkVectorAlpha || kind == mkVectorBeta || kind == mkVectorGamma;
      return {true, degrees ? ToDegrees(a) : a};
    }
  }
}

void EvalAttribute(Engine& e, Engine::bl& v) {
  const NamedObject o = FindObject(e, v.obj1Type, v.obj1Name);
  if (o.slot < 0) return;
  if (o.defined != 1) {
    v.valid = 0;
    return;
  }
  if (v.attribute == "v") {
    v.value = core::IntToStr(o.visible);
  } else if (o.type == otPoint && (v.attribute == "x" || v.attribute == "y" || v.attribute == "z")) {
    const Point3 p = At(e, o);
    v.value = core::FormatReal(v.attribute == "x" ? p.x : v.attribute == "y" ? p.y : p.z);
  }
  // Any other attribute (the text of a text box) is set by the program, not computed.
}

void EvalMeasure(Engine& e, Engine::bl& v) {
  const int types[3] = {v.obj1Type, v.obj2Type, v.obj3Type};
  if (!Fits(v.measureKind, types)) return;
  const std::string* names[3] = {&v.obj1Name, &v.obj2Name, &v.obj3Name};
  NamedObject o[3];
  const int n = ObjectCount(v.measureKind);
  for (int k = 0; k < n; ++k) {
    o[k] = FindObject(e, types[k], *names[k]);
    if (o[k].slot < 0) return;
  }
  for (int k = 0; k < n; ++k) {
    if (o[k].defined != 1) {
      v.valid = 0;
      return;
    }
  }
  const Measured m = Measure(e, v.measureKind, o);
  if (!m.ok) {
    v.valid = 0;
    return;
  }
  v.value = core::FormatReal(m.value);
}

// The first `limit` bytes of a text, cut before a GBK character that would not fit whole.
std::string_view CutText(std::string_view s, size_t limit) {
  size_t i = 0;
  while (i < s.size()) {
    const size_t next = i + core::GbkCharLength(s, i);
    if (next > limit) break;
    i = next;
  }
  return s.substr(0, i);
}

// The text a text box bound to variable v shows.
std::string BoundText(const Engine& e, const Engine::bl& v, std::string_view textTemplate) {
  const std::string_view tpl = CutText(textTemplate, kMaxTemplateLength);
  const size_t q = tpl.find('?');  // "?" is never the trail byte of a GBK character
  const std::string_view before = q == std::string_view::npos ? tpl : tpl.substr(0, q);
  const std::string_view after = q == std::string_view::npos ? "" : tpl.substr(q + 1);
  if (!v.valid) return std::string(before) + "无效";

  std::string shown = v.value;
  double number;
  // A value text that is no number is shown as it is, rounded or not.
  if (e.roundValues && ReadNumber(v.value, number)) shown = FormatValue(number, e.valueDecimals);
  return std::string(before) + shown + std::string(after);
}

}  // namespace

void EvalBl(Engine& e, int i) {
  if (i < 0 || i >= std::min(e.vars.count, kVariableCapacity)) return;
  Engine::bl& v = e.vars.items[i];
  v.evalMark = 1;
  v.valid = 1;
  switch (v.source) {
    case vsAttribute: EvalAttribute(e, v); break;
    case vsMeasure: EvalMeasure(e, v); break;
    case vsCalculation: {
      float value;
      if (EvalExpr(e, v.expression, value) == 1) {
        v.value = core::FormatReal(value);
      } else {
        v.valid = 0;  // the previous value text stays
      }
      break;
    }
    default: break;  // a free value stays what the user or a program set
  }
}

void RecalcBl(Engine& e) {
  const int count = std::clamp(e.vars.count, 0, kVariableCapacity);
  for (int i = 0; i < count; ++i)
    if (!e.vars.items[i].evalMark) EvalBl(e, i);

  const int devices = std::clamp(e.fxblCount, 0, kTableSize);
  for (int k = 0; k < devices; ++k) {
    Engine::fxbl* f = e.fxblPool[k].get();
    if (!f || f->kind != dkTextBox) continue;
    const int i = f->boundVar - 200;
    if (i < 0 || i >= count) continue;
    f->text = BoundText(e, e.vars.items[i], f->textTemplate);
  }

  for (int i = 0; i < count; ++i) e.vars.items[i].evalMark = 0;
}

}  // namespace model
