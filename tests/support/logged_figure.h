// Builds figures the way the creating commands leave them: each record in the next slot of its
// table, counted, with its construction-log entry; the axis line and circles of a solid or sphere
// in the owned regions. Coordinates and flags that recomputation derives are left for it.
#pragma once

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/engine.h"
#include "model/lookup.h"
#include "model/reset.h"

namespace model::testing {

// A parent reference: object type and name.
struct Ref {
  int type = 0;
  std::string name;
};

class LoggedFigure {
 public:
  explicit LoggedFigure(Engine& e) : e_(e) {}

  Engine::dot& Point(const std::string& name, float x, float y, float z) {
    Engine::dot& d = Add(e_.dotPool, e_.dotCount, otPoint);
    d.name = name;
    d.x = x;
    d.y = y;
    d.z = z;
    return d;
  }

  Engine::dot& DerivedPoint(const std::string& name, int derivation, Ref p1, Ref p2 = {}, Ref p3 = {}) {
    Engine::dot& d = Point(name, 0, 0, 0);
    d.derivation = derivation;
    d.parent1Type = p1.type;
    d.parent1Name = p1.name;
    d.parent2Type = p2.type;
    d.parent2Name = p2.name;
    d.parent3Type = p3.type;
    d.parent3Name = p3.name;
    return d;
  }

  Engine::line& Line(const std::string& name, const std::string& end1, const std::string& end2,
                     int kind = lkSegment) {
    Engine::line& l = Add(e_.linePool, e_.lineCount, otLine);
    l.name = name;
    l.end1Name = end1;
    l.end2Name = end2;
    l.kind = kind;
    return l;
  }

  Engine::line& DerivedLine(const std::string& name, int derivation, const std::string& end1, Ref p1,
                            Ref p2 = {}) {
    Engine::line& l = Line(name, end1, "", lkLine);
    l.derivation = derivation;
    l.parent1Type = p1.type;
    l.parent1Name = p1.name;
    l.parent2Type = p2.type;
    l.parent2Name = p2.name;
    return l;
  }

  Engine::mian& Face(const std::string& name, std::initializer_list<std::string> vertices) {
    Engine::mian& m = Add(e_.mianPool, e_.mianCount, otPlane);
    m.name = name;
    m.kind = pkPolygon;
    for (const std::string& v : vertices)
      if (m.vertexCount < kMaxPlaneVertices) m.vertexNames[m.vertexCount++] = v;
    return m;
  }

  Engine::yuan& Circle(const std::string& name, const std::string& centre, const std::string& onCircle,
                       const std::string& inPlane) {
    Engine::yuan& y = Add(e_.yuanPool, e_.yuanCount, otCircle);
    y.name = name;
    y.point1Name = centre;
    y.point2Name = onCircle;
    y.point3Name = inPlane;
    return y;
  }

  // A cone, cylinder or frustum with the radii its command gives; its circles are named
  // name + "底" and name + "顶", its axis line name + "轴".
  Engine::yuanzui& Solid(const std::string& name, int kind, const std::string& p1, const std::string& p2) {
    Engine::yuanzui& s = Add(e_.yuanzuiPool, e_.yuanzuiCount, otSolid);
    s.name = name;
    s.kind = kind;
    s.point1Name = p1;
    s.point2Name = p2;
    s.circle1Name = OwnedCircle(name + "底", p1, 0.1f);
    s.axisLineName = OwnedLine(name + "轴");
    if (kind != skCone) {
      s.radius2 = kind == skCylinder ? 3.0f : 1.5f;
      s.circle2Name = OwnedCircle(name + "顶", p2, 0.1f);
    }
    return s;
  }

  // A sphere; its circle is named name + "圆", its line name + "轴".
  Engine::qiu& Sphere(const std::string& name, const std::string& centre, const std::string& onSurface) {
    Engine::qiu& q = Add(e_.qiuPool, e_.qiuCount, otSphere);
    q.name = name;
    q.point1Name = centre;
    q.point2Name = onSurface;
    q.circleName = OwnedCircle(name + "圆", centre, 0.05f);
    q.axisLineName = OwnedLine(name + "轴");
    return q;
  }

  // A variable at the end of the table; returns its index.
  int Variable(const std::string& name, int source, const std::string& value = "0") {
    const int i = e_.vars.count++;
    Engine::bl& v = e_.vars.items[i];
    v = Engine::bl{};
    v.name = name;
    v.source = source;
    v.value = value;
    return i;
  }

  // A variable reading attribute `attribute` ("x", "y", "z") of point `point`.
  int PointAttribute(const std::string& name, const std::string& point, const std::string& attribute) {
    const int i = Variable(name, vsAttribute);
    e_.vars.items[i].obj1Type = otPoint;
    e_.vars.items[i].obj1Name = point;
    e_.vars.items[i].attribute = attribute;
    return i;
  }

  // A program with these lines at the end of the table (programs are not logged); returns its
  // index.
  int Program(const std::string& name, const std::vector<std::string>& lines) {
    const int i = e_.cxCount++;
    e_.cxPool[i] = std::make_unique<Engine::cx>();
    Engine::cx& p = *e_.cxPool[i];
    p.name = name;
    for (const std::string& l : lines) p.lines[p.textLineCount++] = l;
    return i;
  }

  // A text box showing variable `var` (boundVar 200 + var), logged as a device.
  Engine::fxbl& TextBox(const std::string& name, int var) {
    Engine::fxbl& f = Add(e_.fxblPool, e_.fxblCount, otDevice);
    f.name = name;
    f.kind = dkTextBox;
    f.boundVar = 200 + var;
    return f;
  }

 private:
  template <class Pool>
  typename Pool::value_type::element_type& Add(Pool& pool, int& count, int type) {
    const int slot = count++;
    pool[slot] = std::make_unique<typename Pool::value_type::element_type>();
    AppendLogEntry(e_, type, slot);
    return *pool[slot];
  }

  std::string OwnedCircle(const std::string& name, const std::string& centre, float step) {
    const int slot = e_.NextOwnedCircleSlot();
    e_.yuanPool[slot] = std::make_unique<Engine::yuan>();
    e_.yuanPool[slot]->name = name;
    e_.yuanPool[slot]->point1Name = centre;
    e_.yuanPool[slot]->angleStep = step;
    ++e_.ownedYuanCount;
    return name;
  }

  std::string OwnedLine(const std::string& name) {
    const int slot = e_.NextOwnedLineSlot();
    e_.linePool[slot] = std::make_unique<Engine::line>();
    e_.linePool[slot]->name = name;
    e_.linePool[slot]->end1Name = "自动";
    e_.linePool[slot]->end2Name = "自动";
    e_.linePool[slot]->lineForm = lfDot;
    ++e_.ownedLineCount;
    return name;
  }

  Engine& e_;
};

// A program's lines into program `index` of `e`.
inline void SetProgramLines(Engine& e, int index, const std::vector<std::string>& lines) {
  Engine::cx& p = *e.cxPool[static_cast<size_t>(index)];
  for (size_t i = 0; i < lines.size(); ++i) p.lines[i] = lines[i];
  p.textLineCount = static_cast<int>(lines.size());
}

// A button `name` over the view's pixels (left, 400) to (left + 80, 440), logged, whose click
// program "程序" + name has these lines; the program's index.
inline int AddButton(Engine& e, const std::string& name, int left, const std::vector<std::string>& lines) {
  const int slot = e.cxCount++;
  e.cxPool[static_cast<size_t>(slot)] = std::make_unique<Engine::cx>();
  Engine::cx& p = *e.cxPool[static_cast<size_t>(slot)];
  p.name = "程序" + name;
  p.deviceName = name;
  SetProgramLines(e, slot, lines);
  Engine::fxbl& b = LoggedFigure(e).TextBox(name, -1);
  b.kind = dkButton;
  b.boundVar = -1;
  b.left = static_cast<float>(left);
  b.right = static_cast<float>(left + 80);
  b.top = 400;
  b.bottom = 440;
  b.programName = p.name;
  return slot;
}

// Makes the selection the objects named in `names` (blank-separated), in that order: points (the
// origin too), lines (the axes too), planes (the coordinate planes too), circles. False when a
// name is not found; it is then left out.
inline bool SelectNames(Engine& e, const std::string& names) {
  std::istringstream in(names);
  std::string n;
  bool all = true;
  e.selCount = 0;
  while (in >> n) {
    Engine::SelEntry s{};
    if (int i = FindDot(e, n); i >= 0) s = {otPoint, i};
    else if (int l = FindLine(e, n); l >= 0) s = {otLine, l};
    else if (int m = FindMian(e, n); m >= 0) s = {otPlane, m};
    else if (int y = FindYuan(e, n); y >= 0) s = {otCircle, y};
    else all = false;
    if (s.type) e.selList[static_cast<size_t>(e.selCount++)] = s;
  }
  return all;
}

}  // namespace model::testing
