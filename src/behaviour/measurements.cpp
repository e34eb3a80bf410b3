/*
 * Turns the current selection into a measured value and then into a record of the variable table.
 * PrepareMeasurement checks the selection through SelectionFits, computes the number from the
 * selected records and gathers everything in a MeasureSetup, which AddMeasuredVariable later
 * writes out. The setup holds copies of the object types and names, so that second step no longer
 * reads the selection. The small accessors index the pools with no check of their own, so they may
 * run only after Selected has accepted the entries. The visibility and text variables need no
 * setup and go straight through AddAttributeVariable.
 */
#include "behaviour/measurements.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "behaviour/variables.h"
#include "model/geometry.h"
#include "model/lookup.h"
#include "model/names.h"
#include "model/records.h"
#include "platform/core/numtext.h"

namespace behaviour {

using model::Engine;
using model::Point3;

namespace {

// Exactly `count` objects are selected, each of one of `types` and each with its record.
bool Selected(const Engine& e, int count, std::initializer_list<int> types) {
  // Tested first, so that the loop reads only entries in use and k stays below selCount.
  if (e.selCount != count) return false;
  for (int k = 0; k < count; ++k) {
    const Engine::SelEntry s = e.selList[static_cast<size_t>(k)];
    if (std::find(types.begin(), types.end(), s.type) == types.end()) return false;
    // An entry whose record is gone has no name and is refused here; the accessors below
    // dereference the pool slot without asking again.
    if (!model::NameAt(e, s.type, s.index)) return false;
  }
  return true;
}

const Engine::SelEntry& Entry(const Engine& e, int k) { return e.selList[static_cast<size_t>(k)]; }

// k is the position in the selection, not a pool slot; the entry's index gives the slot. The
// caller must already know that the entry is a point, since the type is not looked at here.
Point3 PointAt(const Engine& e, int k) {
  const Engine::dot& d = *e.dotPool[static_cast<size_t>(Entry(e, k).index)];
  return {d.x, d.y, d.z};
}
const Engine::line& LineAt(const Engine& e, int k) {
  return *e.linePool[static_cast<size_t>(Entry(e, k).index)];
}
const Engine::mian& PlaneAt(const Engine& e, int k) {
  return *e.mianPool[static_cast<size_t>(Entry(e, k).index)];
}
const Engine::yuan& CircleAt(const Engine& e, int k) {
  return *e.yuanPool[static_cast<size_t>(Entry(e, k).index)];
}
// The ends come from the coordinates stored in the line record, not from the points named as its
// ends.
Point3 End1(const Engine::line& l) { return {l.x1, l.y1, l.z1}; }
Point3 End2(const Engine::line& l) { return {l.x2, l.y2, l.z2}; }

// The distance of the two selected objects, the lower kind first (as the exchange leaves them).
float DistanceOfPair(const Engine& e) {
  // Only the ordered pairs have a branch. A line followed by a point would reach the line-plane
  // case and use the point's index in the plane pool, so the exchange in PrepareMeasurement must
  // come first.
  const int t1 = Entry(e, 0).type, t2 = Entry(e, 1).type;
  if (t1 == model::otPoint) {
    const Point3 p = PointAt(e, 0);
    if (t2 == model::otPoint) return model::PointDistance(p, PointAt(e, 1));
    if (t2 == model::otLine) return model::DistPointLine(p, End1(LineAt(e, 1)), End2(LineAt(e, 1)));
    const Engine::mian& m = PlaneAt(e, 1);
    return model::DistPointPlane(p, m.a, m.b, m.c, m.d);
  }
  if (t1 == model::otLine) {
    const Engine::line& l = LineAt(e, 0);
    if (t2 == model::otLine)
      return model::DistLineLine(End1(l), End2(l), End1(LineAt(e, 1)), End2(LineAt(e, 1)));
    const Engine::mian& m = PlaneAt(e, 1);
    return model::DistLinePlane(End1(l), End2(l), m.a, m.b, m.c, m.d);
  }
  const Engine::mian &m1 = PlaneAt(e, 0), &m2 = PlaneAt(e, 1);
  return model::DistPlanePlane(m1.a, m1.b, m1.c, m1.d, m2.a, m2.b, m2.c, m2.d);
}

// The angle between the two selected lines or planes (a line first), in radians.
float AngleOfPair(const Engine& e) {
  // A plane followed by a line would fall through to the plane-plane case and read the wrong pool.
  // The order comes from the exchange by type code, which relies on otLine being less than
  // otPlane.
  const int t1 = Entry(e, 0).type, t2 = Entry(e, 1).type;
  if (t1 == model::otLine && t2 == model::otLine) {
    const Engine::line &l1 = LineAt(e, 0), &l2 = LineAt(e, 1);
    return model::AngleLineLine(End1(l1), End2(l1), End1(l2), End2(l2));
  }
  if (t1 == model::otLine) {
    const Engine::line& l = LineAt(e, 0);
    const Engine::mian& m = PlaneAt(e, 1);
    return model::AngleLinePlane(End1(l), End2(l), m.a, m.b, m.c);
  }
  const Engine::mian &m1 = PlaneAt(e, 0), &m2 = PlaneAt(e, 1);
  return model::AnglePlanePlane(m1.a, m1.b, m1.c, m2.a, m2.b, m2.c);
}

// The direction angle (radians) of the vector from the first to the second selected point with
// axis 0, 1 or 2; a vector of (almost) no length gives its modulus instead.
float DirectionAngle(const Engine& e, int axis) {
  const Point3 s = PointAt(e, 0), t = PointAt(e, 1);
  const float modulus = model::PointDistance(s, t);
  // Returning early avoids a division by zero for coinciding points. The caller still treats the
  // tiny result as radians and converts it to degrees.
  if (modulus <= 0.00001f) return modulus;
  const float d = axis == 0 ? t.x - s.x : axis == 1 ? t.y - s.y : t.z - s.z;
  // Rounding can push the quotient just past 1, where acos would give NaN, hence the clamp. From
  // (0,0,0) to (1,1,0) the modulus is about 1.4142; axis 0 gives acos(0.7071), or 45 degrees, and
  // axis 2 gives acos(0), or 90 degrees.
  return std::acos(std::clamp(d / modulus, -1.0f, 1.0f));
}

// Adds the attribute variable `attribute` of the one selected object (its name given), under the
// next variable name, counting one modification.
bool AddAttributeVariable(Engine& e, int type, const std::string& objName, const std::string& attribute,
                          int valueType, const std::string& value, const std::string& description) {
  // The name is obtained before the append, so running out of names leaves no half-filled variable
  // in the table.
  const std::optional<std::string> name = model::NextBlName(e);
  if (!name) return false;
  const int i = model::AppendVariable(e);
  if (i < 0) return false;
  ++e.modifiedCount;
  Engine::bl& v = e.vars.items[static_cast<size_t>(i)];
  v.source = model::vsAttribute;
  v.valueType = valueType;
  v.value = value;
  v.attribute = attribute;
  v.obj1Type = type;
  v.obj1Name = objName;
  v.name = *name;
  v.description = description;
  return true;
}

}  // namespace

bool SelectionFits(const Engine& e, Measurement m) {
  using enum Measurement;
  switch (m) {
    case Length:
      // The order of the operands matters: LineAt may be called only once Selected has confirmed a
      // line with a record.
      return Selected(e, 1, {model::otLine}) && LineAt(e, 0).kind == model::lkSegment;
    case Distance:
      // Each entry is matched against the list by itself, so mixed pairs pass as well as two of
      // one kind.
      return Selected(e, 2, {model::otPoint, model::otLine, model::otPlane});
    case Radius:
      return Selected(e, 1, {model::otCircle});
    case Perimeter:
    case Area:
      return Selected(e, 1, {model::otCircle, model::otPlane});
    case Angle:
      return Selected(e, 3, {model::otPoint});
    case Between:
      return Selected(e, 2, {model::otLine, model::otPlane});
    case CoordX:
    case CoordY:
    case CoordZ:
      return Selected(e, 1, {model::otPoint});
    case VectorLength:
    case VectorAlpha:
    case VectorBeta:
    case VectorGamma:
      return Selected(e, 2, {model::otPoint});
  }
  return false;
}

std::optional<MeasureSetup> PrepareMeasurement(Engine& e, Measurement m) {
  using enum Measurement;
  // Must precede the exchange, so that a refused selection stays as it was.
  if (!SelectionFits(e, m)) return std::nullopt;
  if (m == Distance || m == Between) {
    const int t1 = e.selList[0].type, t2 = e.selList[1].type;
    // A plane then a line, or a line then a point, is exchanged for 距离; two objects of one kind
    // keep the order of selection, which the description shows.
    const bool exchange = m == Distance
                              ? (t1 != model::otPoint && t2 == model::otPoint) ||
                                    (t1 != model::otPoint && t1 != model::otLine && t2 == model::otLine)
                              : t2 < t1;
    if (exchange) std::swap(e.selList[0], e.selList[1]);
  }

  MeasureSetup s;
  s.what = m;
  // SelectionFits has limited selCount to between 1 and 3, which fits the arrays of the setup.
  // Places not filled keep type 0 and an empty name. This runs after the exchange, so names and
  // types follow the new order.
  for (int k = 0; k < e.selCount; ++k) {
    s.objType[k] = Entry(e, k).type;
    s.objName[k] = *model::NameAt(e, Entry(e, k).type, Entry(e, k).index);
  }
  const std::string &n1 = s.objName[0], &n2 = s.objName[1], &n3 = s.objName[2];
  auto kinds = [&s](int degrees, int radians) {
    s.kind = degrees;
    s.radianKind = radians;
  };
  // The function receives radians but the setup stores degrees; MeasuredValueText converts back
  // when radians are chosen.
  auto angle = [&s](float radians) {
    s.value = model::ToDegrees(radians);
    s.angle = true;
    s.unit = "°";
  };
  switch (m) {
    case Length:
      s.value = model::PointDistance(End1(LineAt(e, 0)), End2(LineAt(e, 0)));
      s.description = n1 + "长度=";
      kinds(model::mkLength, model::mkLength);
      s.command = "度量长度";
      break;
    case Distance:
      s.value = DistanceOfPair(e);
      s.description = n1 + "到" + n2 + "的距离=";
      kinds(model::mkDistance, model::mkDistance);
      s.command = "度量距离";
      break;
    case Radius:
      s.value = CircleAt(e, 0).radius;
      s.description = n1 + "半径=";
      kinds(model::mkRadius, model::mkRadius);
      break;
    case Perimeter:
      if (s.objType[0] == model::otCircle) {
        // Computed in double and narrowed once at the end: radius 2 gives about 12.56637.
        s.value = static_cast<float>(double(CircleAt(e, 0).radius) * 2 * std::numbers::pi);
      } else {
        // A plane for which no perimeter is returned measures 0; the measurement itself still
        // succeeds.
        s.value = static_cast<float>(model::PlanePerimeter(e, PlaneAt(e, 0)).value_or(0));
      }
      s.description = n1 + "周长=";
      kinds(model::mkPerimeter, model::mkPerimeter);
      break;
    case Area:
      if (s.objType[0] == model::otCircle) {
        const double r = CircleAt(e, 0).radius;
        s.value = static_cast<float>(std::numbers::pi * r * r);
      } else {
        s.value = static_cast<float>(model::PlaneArea(PlaneAt(e, 0)));
      }
      s.description = n1 + "面积=";
      kinds(model::mkArea, model::mkArea);
      break;
    case Angle:
      // The points are passed in the order of selection, the same order in which the description
      // joins their names.
      angle(model::AngleAtVertex(PointAt(e, 0), PointAt(e, 1), PointAt(e, 2)));
      s.description = "∠" + n1 + n2 + n3 + "=";
      kinds(model::mkAngleDeg, model::mkAngleRad);
      s.command = "度量角度";
      break;
    case Between:
      angle(AngleOfPair(e));
      s.description = n1 + "-" + n2 + "夹角=";
      kinds(model::mkBetweenDeg, model::mkBetweenRad);
      s.command = "度量夹角";
      break;
    case CoordX:
    case CoordY:
    case CoordZ: {
      const Point3 p = PointAt(e, 0);
      const char* axis = m == CoordX ? "X" : m == CoordY ? "Y" : "Z";
      s.value = m == CoordX ? p.x : m == CoordY ? p.y : p.z;
      s.description = n1 + "的" + axis + "坐标=";
      // The source matters later: RunAssignment leaves vsMeasure variables alone, but an
      // assignment to an attribute variable x, y or z moves the point. No measure kind is set, so
      // both kinds stay 0.
      s.source = model::vsAttribute;
      s.attribute = m == CoordX ? "x" : m == CoordY ? "y" : "z";
      s.command = std::string("度量") + axis + "坐标";
      break;
    }
    case VectorLength:
      s.value = model::PointDistance(PointAt(e, 0), PointAt(e, 1));
      s.description = "向量" + n1 + "->" + n2 + "的模=";
      kinds(model::mkVectorLength, model::mkVectorLength);
      s.command = "度量向量的模";
      break;
    case VectorAlpha:
    case VectorBeta:
    case VectorGamma: {
      const int axis = m == VectorAlpha ? 0 : m == VectorBeta ? 1 : 2;
      const char* letter = axis == 0 ? "α" : axis == 1 ? "β" : "γ";
      angle(DirectionAngle(e, axis));
      s.description = "向量" + n1 + "->" + n2 + "的辐角" + letter + "=";
      // Adding the axis requires the three kind codes to be consecutive in the order α, β, γ, in
      // both the degree and the radian series; γ is the base plus 2.
      kinds(model::mkVectorAlpha + axis, model::mkVectorAlphaRad + axis);
      s.command = std::string("度量向量的辐角") + letter;
      break;
    }
  }
  return s;
}

double AngleInRadians(float degrees) { return double(degrees) * std::numbers::pi / 180; }

std::string MeasuredValueText(const MeasureSetup& s, bool radians) {
  // Both conditions are needed: a length ignores the radians flag, while an angle of 45 becomes
  // about 0.7854.
  return core::FormatReal(s.angle && radians ? AngleInRadians(s.value) : double(s.value));
}

int AddMeasuredVariable(Engine& e, const MeasureSetup& s, bool radians, const std::string& name,
                        const std::string& description) {
  // The append comes before any other change, so a full table leaves modifiedCount untouched. The
  // name is used as given, with no test here for a duplicate.
  const int i = model::AppendVariable(e);
  if (i < 0) return -1;
  Engine::bl& v = e.vars.items[static_cast<size_t>(i)];
  v.source = s.source;
  v.valueType = model::vtNumber;
  v.value = MeasuredValueText(s, radians);
  // Uses the same condition as MeasuredValueText; the two must agree, because the kind records
  // which unit the value text is in.
  v.measureKind = s.angle && radians ? s.radianKind : s.kind;
  v.attribute = s.attribute;
  v.obj1Type = s.objType[0], v.obj1Name = s.objName[0];
  v.obj2Type = s.objType[1], v.obj2Name = s.objName[1];
  v.obj3Type = s.objType[2], v.obj3Name = s.objName[2];
  v.name = name;
  v.description = description;
  ++e.modifiedCount;
  return i;
}

bool AddVisibilityVariable(Engine& e) {
  if (e.selCount != 1) return false;
  const Engine::SelEntry s = e.selList[0];
  const std::string* name = model::NameAt(e, s.type, s.index);
  if (!name) return false;
  const std::string objName = *name;
  // The value starts as "1" without reading the record's flag. A later assignment to this variable
  // writes its truncated value into the object's visible field, so 0 hides it.
  return AddAttributeVariable(e, s.type, objName, "v", model::vtNumber, "1", objName + "是否可见");
}

bool AddTextVariable(Engine& e) {
  if (e.selCount != 1 || e.selList[0].type != model::otDevice) return false;
  const Engine::fxbl* d = model::RecordAt(e.fxblPool, e.selList[0].index);
  // Other kinds of device share this pool, so the type otDevice alone does not prove a text box.
  if (!d || d->kind != model::dkTextBox) return false;
  const std::string boxName = d->name, text = d->text;
  // With vtString and an otDevice owner, 字符串赋值 updates the text of the box along with the
  // variable.
  return AddAttributeVariable(e, model::otDevice, boxName, "t", model::vtString, text,
                              boxName + "的文字内容");
}

}  // namespace behaviour
