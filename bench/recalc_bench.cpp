// Speed of RecalcModel on figures made of blocks of a realistic mix of free and derived objects.
// One block fills 200 log entries: 99 points (30 free), 61 lines, 20 planes, 10 circles, 4 solids
// and a sphere, 10 variables and 5 text boxes bound to them. Ten blocks fill the construction log
// (2000 entries) and the tables about as far as a document can: 990 points, 610 ordinary and 50
// owned lines, 200 planes, 100 ordinary and 70 owned circles, 50 solids and spheres, 99 variables.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/engine.h"
#include "model/recalc.h"
#include "model/reset.h"

namespace {

using model::Engine;

class FigureMaker {
 public:
  explicit FigureMaker(Engine& e) : e_(e) {}

  void Block(int b) {
    const std::string p = "B" + std::to_string(b) + "_";
    auto F = [&](int i) { return p + "F" + std::to_string(i % 30); };
    auto S = [&](int i) { return p + "S" + std::to_string(i % 40); };
    auto Face = [&](int i) { return p + "面" + std::to_string(i % 20); };
    auto C = [&](int i) { return p + "圆" + std::to_string(i % 10); };

    for (int i = 0; i < 30; ++i) Point(F(i), float(b * 7 + i % 5), float(i / 5) * 1.5f, float((i * 7) % 4));
    for (int i = 0; i < 40; ++i) Segment(S(i), F(i), F(i + 1 + i / 30));
    for (int i = 0; i < 20; ++i) Plane(Face(i), {F(i), F(i + 5), F(i + 11)});
    for (int i = 0; i < 10; ++i) Circle(C(i), F(i), F(i + 1), F(i + 2));
    Solid(p + "锥0", model::skCone, F(0), F(1));
    Solid(p + "柱0", model::skCylinder, F(2), F(3));
    Solid(p + "台0", model::skFrustum, F(4), F(5));
    Solid(p + "锥1", model::skCone, F(6), F(7));
    Sphere(p + "球0", F(8), F(9));

    const std::string a = Variable(p + "a", model::vsFree, "1.5");
    const std::string k = Variable(p + "k", model::vsFree, "0.5");
    auto M = [&](int i) { return p + "M" + std::to_string(i % 15); };
    for (int i = 0; i < 15; ++i) Derived(M(i), model::pdMidpoint, {1, F(i)}, {1, F(i + 1)});
    for (int i = 0; i < 10; ++i) Derived(p + "G" + std::to_string(i), model::pdFoot, {1, F(i + 10)}, {2, S(i)});
    for (int i = 0; i < 10; ++i) Derived(p + "X" + std::to_string(i), model::pdIntersection, {2, S(i)}, {2, S(i + 20)});
    for (int i = 0; i < 8; ++i) Derived(p + "L" + std::to_string(i), model::pdOnObject, {2, S(i)}).position = 0.3f;
    for (int i = 0; i < 6; ++i) Derived(p + "O" + std::to_string(i), model::pdOnObject, {4, C(i)}).position = 5;
    for (int i = 0; i < 5; ++i) {
      Engine::dot& t = Derived(p + "T" + std::to_string(i), model::pdTranslated, {1, M(i)});
      t.param1 = "1";
      t.param2 = a;
      t.param3 = "0";
      Engine::dot& r = Derived(p + "R" + std::to_string(i), model::pdRotated, {2, S(i + 5)}, {1, F(i + 20)});
      r.transformMode = 1;
      r.param1 = "30";
      Derived(p + "K" + std::to_string(i), model::pdScaled, {1, F(i)}, {1, M(i + 5)}).param1 = k;
      Derived(p + "W" + std::to_string(i), model::pdMirrored, {3, Face(i)}, {1, F(i + 25)});
    }

    for (int i = 0; i < 8; ++i) DerivedLine(p + "垂" + std::to_string(i), model::ldPerpendicular, M(i), {2, S(i + 10)});
    for (int i = 0; i < 5; ++i) DerivedLine(p + "平" + std::to_string(i), model::ldParallel, F(i + 3), {2, S(i + 1)});
    for (int i = 0; i < 4; ++i) DerivedLine(p + "分" + std::to_string(i), model::ldBisector, F(i), {1, F(i + 4)}, {1, F(i + 9)});
    for (int i = 0; i < 4; ++i) DerivedLine(p + "交" + std::to_string(i), model::ldPlaneIntersection, "", {3, Face(i)}, {3, Face(i + 1)});

    // Measurements shown in text boxes, attributes and a free value; "t" is variable 0.
    for (int i = 0; i < 8 && e_.vars.count < model::kVariableCapacity - 1; ++i) {
      const int v = e_.vars.count;
      const std::string name = Variable(p + "v" + std::to_string(i), i % 2 ? model::vsMeasure : model::vsAttribute, "0");
      Engine::bl& var = e_.vars.items[v];
      var.obj1Type = 1;
      var.obj1Name = M(i);
      var.attribute = "x";
      var.measureKind = model::mkDistance;
      var.obj2Type = 1;
      var.obj2Name = F(i + 7);
      (void)name;
      if (i < 5) TextBox(p + "辅" + std::to_string(i), v);
    }
  }

 private:
  struct Ref {
    int type;
    std::string name;
  };

  template <class Pool>
  typename Pool::value_type::element_type& Add(Pool& pool, int& count, int type) {
    const int slot = count++;
    pool[slot] = std::make_unique<typename Pool::value_type::element_type>();
    model::AppendLogEntry(e_, type, slot);
    return *pool[slot];
  }

  Engine::dot& Point(const std::string& name, float x, float y, float z) {
    Engine::dot& d = Add(e_.dotPool, e_.dotCount, model::otPoint);
    d.name = name;
    d.x = x;
    d.y = y;
    d.z = z;
    return d;
  }

  Engine::dot& Derived(const std::string& name, int derivation, Ref p1, Ref p2 = {0, ""}) {
    Engine::dot& d = Point(name, 0, 0, 0);
    d.derivation = derivation;
    d.parent1Type = p1.type;
    d.parent1Name = p1.name;
    d.parent2Type = p2.type;
    d.parent2Name = p2.name;
    return d;
  }

  Engine::line& Segment(const std::string& name, const std::string& a, const std::string& b) {
    Engine::line& l = Add(e_.linePool, e_.lineCount, model::otLine);
    l.name = name;
    l.end1Name = a;
    l.end2Name = b;
    return l;
  }

  void DerivedLine(const std::string& name, int derivation, const std::string& end1, Ref p1, Ref p2 = {0, ""}) {
    Engine::line& l = Segment(name, end1, "");
    l.kind = model::lkLine;
    l.derivation = derivation;
    l.parent1Type = p1.type;
    l.parent1Name = p1.name;
    l.parent2Type = p2.type;
    l.parent2Name = p2.name;
  }

  void Plane(const std::string& name, std::initializer_list<std::string> vertices) {
    Engine::mian& m = Add(e_.mianPool, e_.mianCount, model::otPlane);
    m.name = name;
    m.kind = model::pkPolygon;
    for (const std::string& v : vertices) m.vertexNames[m.vertexCount++] = v;
  }

  void Circle(const std::string& name, const std::string& c, const std::string& q, const std::string& r) {
    Engine::yuan& y = Add(e_.yuanPool, e_.yuanCount, model::otCircle);
    y.name = name;
    y.point1Name = c;
    y.point2Name = q;
    y.point3Name = r;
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
    e_.linePool[slot]->end1Name = e_.linePool[slot]->end2Name = "自动";
    ++e_.ownedLineCount;
    return name;
  }

  void Solid(const std::string& name, int kind, const std::string& a, const std::string& b) {
    Engine::yuanzui& s = Add(e_.yuanzuiPool, e_.yuanzuiCount, model::otSolid);
    s.name = name;
    s.kind = kind;
    s.point1Name = a;
    s.point2Name = b;
    s.circle1Name = OwnedCircle(name + "底", a, 0.1f);
    s.axisLineName = OwnedLine(name + "轴");
    if (kind != model::skCone) {
      s.radius2 = kind == model::skCylinder ? 3.0f : 1.5f;
      s.circle2Name = OwnedCircle(name + "顶", b, 0.1f);
    }
  }

  void Sphere(const std::string& name, const std::string& c, const std::string& q) {
    Engine::qiu& s = Add(e_.qiuPool, e_.qiuCount, model::otSphere);
    s.name = name;
    s.point1Name = c;
    s.point2Name = q;
    s.circleName = OwnedCircle(name + "圆", c, 0.05f);
    s.axisLineName = OwnedLine(name + "轴");
  }

  std::string Variable(const std::string& name, int source, const std::string& value) {
    Engine::bl& v = e_.vars.items[e_.vars.count++];
    v = Engine::bl{};
    v.name = name;
    v.source = source;
    v.value = value;
    return name;
  }

  void TextBox(const std::string& name, int var) {
    Engine::fxbl& f = Add(e_.fxblPool, e_.fxblCount, model::otDevice);
    f.name = name;
    f.boundVar = 200 + var;
    f.textTemplate = "d=?";
  }

  Engine& e_;
};

// Argument: the number of blocks (200 log entries each).
void BM_RecalcModel(benchmark::State& state) {
  auto e = std::make_unique<Engine>();
  e->CreateFixedObjects();
  model::clearqj(*e);
  FigureMaker maker(*e);
  for (int b = 0; b < state.range(0); ++b) maker.Block(b);
  for (auto _ : state) model::RecalcModel(*e, 1);
  state.SetItemsProcessed(state.iterations() * e->buildLogCount);
  state.counters["log"] = e->buildLogCount;
  // Share of the points and lines that the pass found defined: the mix holds both kinds.
  int defined = 0;
  for (int i = 0; i < e->dotCount; ++i) defined += e->dotPool[i]->defined;
  for (int i = 0; i < e->lineCount; ++i) defined += e->linePool[i]->defined;
  state.counters["defined"] = double(defined) / (e->dotCount + e->lineCount);
  state.counters["us_per_100"] = benchmark::Counter(double(state.iterations()) * e->buildLogCount / 100,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  e->FreeFixedObjects();
}
BENCHMARK(BM_RecalcModel)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
