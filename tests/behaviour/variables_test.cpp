#include "behaviour/variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../model/figure_builder.h"
#include "model/geometry.h"

namespace model {
namespace {

using testing::AddDot;
using testing::AddFace;
using testing::SetCircle;

// A small figure built by hand, with "t" as variable 0.
class Variables : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = testing::MakeEngine();
  Engine& e = *engine;

  void SetUp() override { Var("t", vsFree).value = "0"; }

  Engine::bl& Var(const std::string& name, int source) {
    Engine::bl& v = e.vars.items[e.vars.count++];
    v.name = name;
    v.source = source;
    v.valid = 1;
    return v;
  }

  Engine::bl& Measure(int kind, int type1, const std::string& name1, int type2 = 0,
                      const std::string& name2 = "", int type3 = 0, const std::string& name3 = "") {
    Engine::bl& v = Var("m" + std::to_string(e.vars.count), vsMeasure);
    v.measureKind = kind;
    v.obj1Type = type1;
    v.obj1Name = name1;
    v.obj2Type = type2;
    v.obj2Name = name2;
    v.obj3Type = type3;
    v.obj3Name = name3;
    v.value = "old";
    return v;
  }

  Engine::line& Line(const std::string& name, Point3 a, Point3 b) {
    auto l = std::make_unique<Engine::line>();
    l->name = name;
    l->x1 = a.x, l->y1 = a.y, l->z1 = a.z;
    l->x2 = b.x, l->y2 = b.y, l->z2 = b.z;
    e.linePool[e.lineCount] = std::move(l);
    return *e.linePool[e.lineCount++];
  }

  Engine::fxbl& TextBox(int boundVar, const std::string& textTemplate, int kind = dkTextBox) {
    auto f = std::make_unique<Engine::fxbl>();
    f->name = "辅" + std::to_string(e.fxblCount);
    f->kind = kind;
    f->boundVar = boundVar;
    f->textTemplate = textTemplate;
    f->text = "before";
    f->defined = 1;
    e.fxblPool[e.fxblCount] = std::move(f);
    return *e.fxblPool[e.fxblCount++];
  }

  int Index(const Engine::bl& v) const { return static_cast<int>(&v - &e.vars.items[0]); }

  // Evaluates v and gives its value text.
  std::string Eval(Engine::bl& v) {
    EvalBl(e, Index(v));
    EXPECT_EQ(v.evalMark, 1) << v.name;
    return v.value;
  }
};

TEST_F(Variables, MeasurementsOfEveryKind) {
  AddDot(e, "O", 0, 0, 0);
  AddDot(e, "X", 1, 0, 0);
  AddDot(e, "Y", 0, 1, 0);
  AddDot(e, "B", 4, 4, 0);
  AddDot(e, "P", 0, 1, 0);
  AddDot(e, "Q", 0, 0, 3);
  AddDot(e, "V", 1, 1, 0);
  Line("线A", {0, 0, 0}, {4, 4, 0});
  Line("线X", {0, 0, 0}, {1, 0, 0});
  Line("线Y", {0, 0, 0}, {0, 1, 0});
  Line("线H", {0, 0, 2}, {0, 1, 2});  // parallel to the plane z = 0, two above it
  Line("线Z", {0, 0, 0}, {0, 0, 5});
  AddFace(e, 0, 0, 1, 0, {});   // 面0: z = 0
  AddFace(e, 0, 0, 1, -1, {});  // 面1: z = 1
  AddFace(e, 0, 0, 1, 1, {});   // 面2: z = -1
  AddFace(e, 0, 1, 0, 0, {});   // 面3: y = 0
  SetCircle(e, 0, "O", "X", {0, 0, 1}, 3, 0.1f);   // 圆0
  SetCircle(e, 1, "O", "Y", {0, 0, 1}, 2.5f, 0.1f);  // 圆1

  struct Case {
    const char* what;
    int kind, type1;
    const char* name1;
    int type2;
    const char* name2;
    int type3;
    const char* name3;
    const char* expected;
  } cases[] = {
      // Lengths and distances between points keep double digits (√32).
      {"length", mkLength, otLine, "线A", 0, "", 0, "", "5.65685424949238"},
      {"point-point", mkDistance, otPoint, "O", otPoint, "B", 0, "", "5.65685424949238"},
      {"point-line", mkDistance, otPoint, "P", otLine, "线X", 0, "", "1"},
      {"point-plane", mkDistance, otPoint, "Q", otPlane, "面0", 0, "", "3"},
      {"line-line", mkDistance, otLine, "线X", otLine, "线H", 0, "", "2"},
      {"line-plane", mkDistance, otLine, "线H", otPlane, "面0", 0, "", "2"},
      {"plane-plane", mkDistance, otPlane, "面1", otPlane, "面2", 0, "", "2"},
      {"angle in degrees", mkAngleDeg, otPoint, "X", otPoint, "O", otPoint, "Y", "90"},
      {"angle in radians", mkAngleRad, otPoint, "X", otPoint, "O", otPoint, "Y", "1.57079637050629"},
      {"line-line angle", mkBetweenDeg, otLine, "线X", otLine, "线Y", 0, "", "90"},
      {"line-plane angle", mkBetweenDeg, otLine, "线Z", otPlane, "面0", 0, "", "90"},
      {"plane-plane angle", mkBetweenRad, otPlane, "面0", otPlane, "面3", 0, "", "1.57079637050629"},
      {"circle perimeter", mkPerimeter, otCircle, "圆0", 0, "", 0, "", "18.8495559215388"},
      {"circle area: pi r squared", mkArea, otCircle, "圆0", 0, "", 0, "", "28.2743338823081"},
      {"radius", mkRadius, otCircle, "圆1", 0, "", 0, "", "2.5"},
      // The quantities of a vector are single precision.
      {"vector modulus", mkVectorLength, otPoint, "O", otPoint, "V", 0, "", "1.41421353816986"},
      {"alpha", mkVectorAlpha, otPoint, "O", otPoint, "V", 0, "", "45"},
      {"beta", mkVectorBeta, otPoint, "O", otPoint, "V", 0, "", "45"},
      {"gamma", mkVectorGamma, otPoint, "O", otPoint, "V", 0, "", "90"},
      {"gamma in radians", mkVectorGammaRad, otPoint, "O", otPoint, "V", 0, "", "1.57079637050629"},
      {"alpha of the y axis", mkVectorAlphaRad, otPoint, "O", otPoint, "Y", 0, "", "1.57079637050629"},
      {"beta of the y axis", mkVectorBetaRad, otPoint, "O", otPoint, "Y", 0, "", "0"},
  };
  for (const Case& c : cases) {
    Engine::bl& v = Measure(c.kind, c.type1, c.name1, c.type2, c.name2, c.type3, c.name3);
    EXPECT_EQ(Eval(v), c.expected) << c.what;
    EXPECT_EQ(v.valid, 1) << c.what;
  }
}

TEST_F(Variables, PerimeterAndAreaOfPlanes) {
  // A square of side 2, an L-shaped hexagon (a 4×1 and a 1×2 rectangle) and a tilted rectangle.
  const struct {
    const char* name;
    float x, y;
  } corners[] = {{"S1", 0, 0}, {"S2", 2, 0}, {"S3", 2, 2}, {"S4", 0, 2}, {"L1", 0, 0}, {"L2", 4, 0},
                 {"L3", 4, 1}, {"L4", 1, 1}, {"L5", 1, 3}, {"L6", 0, 3}};
  for (const auto& c : corners) AddDot(e, c.name, c.x, c.y, 0);
  AddDot(e, "T1", 0, 0, 0);
  AddDot(e, "T2", 1, 1, 0);
  AddDot(e, "T3", 1, 1, 2);
  AddDot(e, "T4", 0, 0, 2);
  AddFace(e, 0, 0, 1, 0, {"S1", "S2", "S3", "S4"});              // 面0
  AddFace(e, 0, 0, 1, 0, {"L1", "L2", "L3", "L4", "L5", "L6"});  // 面1
  AddFace(e, 1, -1, 0, 0, {"T1", "T2", "T3", "T4"});             // 面2
  AddFace(e, 0, 0, 1, 0, {"S1", "S2"});                          // 面3: no area

  struct Case {
    int kind;
    const char* plane;
    const char* expected;
  } cases[] = {
      {mkPerimeter, "面0", "8"},  // the closing edge included
      {mkArea, "面0", "4"},
      {mkPerimeter, "面1", "14"},
      {mkArea, "面1", "6"},       // the notch of the L is not counted
      {mkArea, "面2", "2.82842707633972"},
      {mkPerimeter, "面3", "4"},
      {mkArea, "面3", "0"},
  };
  for (const Case& c : cases) {
    Engine::bl& v = Measure(c.kind, otPlane, c.plane);
    EXPECT_EQ(Eval(v), c.expected) << c.plane << " kind " << c.kind;
  }

  // A vertex point that no longer exists leaves the perimeter as it was.
  e.mianPool[0]->vertexNames[2] = "gone";
  EXPECT_EQ(Eval(Measure(mkPerimeter, otPlane, "面0")), "old");
}

TEST_F(Variables, MissingAndUndefinedObjects) {
  AddDot(e, "A", 0, 0, 0);
  AddDot(e, "B", 3, 4, 0);
  Engine::line& l = Line("线A", {0, 0, 0}, {3, 4, 0});

  // An object that does not exist: the value stays, and so does validity.
  Engine::bl& missing = Measure(mkDistance, otPoint, "A", otPoint, "Z");
  EXPECT_EQ(Eval(missing), "old");
  EXPECT_EQ(missing.valid, 1);

  // A kind with object types it does not measure: unchanged.
  Engine::bl& wrongTypes = Measure(mkLength, otPoint, "A");
  EXPECT_EQ(Eval(wrongTypes), "old");
  EXPECT_EQ(wrongTypes.valid, 1);
  Engine::bl& reversed = Measure(mkDistance, otLine, "线A", otPoint, "A");
  EXPECT_EQ(Eval(reversed), "old");
  Engine::bl& unknownKind = Measure(2, otPoint, "A", otPoint, "B");
  EXPECT_EQ(Eval(unknownKind), "old");

  // An object that exists but is not defined makes the variable invalid; the value stays.
  Engine::bl& length = Measure(mkLength, otLine, "线A");
  EXPECT_EQ(Eval(length), "5");
  l.defined = 0;
  length.evalMark = 0;
  EXPECT_EQ(Eval(length), "5");
  EXPECT_EQ(length.valid, 0);
  l.defined = 1;
  EXPECT_EQ(Eval(length), "5");
  EXPECT_EQ(length.valid, 1);

  // A vector of no length has no direction.
  Engine::bl& dir = Measure(mkVectorAlpha, otPoint, "A", otPoint, "A");
  EXPECT_EQ(Eval(dir), "old");
  EXPECT_EQ(dir.valid, 0);
}

TEST_F(Variables, Attributes) {
  AddDot(e, "A", 1.5f, -2, 0.1f);
  Engine::line& l = Line("线A", {0, 0, 0}, {1, 0, 0});
  l.visible = 0;
  Engine::fxbl& box = TextBox(-1, "");
  box.defined = 0;

  auto attr = [&](int type, const std::string& name, const std::string& attribute) -> Engine::bl& {
    Engine::bl& v = Var("v" + std::to_string(e.vars.count), vsAttribute);
    v.obj1Type = type;
    v.obj1Name = name;
    v.attribute = attribute;
    v.value = "old";
    return v;
  };
  EXPECT_EQ(Eval(attr(otPoint, "A", "x")), "1.5");
  EXPECT_EQ(Eval(attr(otPoint, "A", "y")), "-2");
  EXPECT_EQ(Eval(attr(otPoint, "A", "z")), "0.100000001490116");
  EXPECT_EQ(Eval(attr(otPoint, "A", "v")), "1");
  EXPECT_EQ(Eval(attr(otLine, "线A", "v")), "0");
  EXPECT_EQ(Eval(attr(otLine, "线A", "x")), "old") << "a line has no coordinate attribute";
  EXPECT_EQ(Eval(attr(otPoint, "Z", "x")), "old");
  EXPECT_EQ(Eval(attr(77, "A", "x")), "old") << "a type without a table";

  // The text of a text box is set by programs; a device counts only while it is defined.
  Engine::bl& text = attr(otDevice, box.name, "t");
  text.valueType = vtString;
  text.value = "你好";
  EXPECT_EQ(Eval(text), "你好");
  EXPECT_EQ(text.valid, 0);
  box.defined = 1;
  EXPECT_EQ(Eval(text), "你好");
  EXPECT_EQ(text.valid, 1);
}

TEST_F(Variables, FreeAndCalculatedVariables) {
  Engine::bl& a = Var("a", vsFree);
  a.value = "2.5";
  a.valid = 0;  // made invalid by a program assignment
  EXPECT_EQ(Eval(a), "2.5");
  EXPECT_EQ(a.valid, 1);

  Engine::bl& c = Var("c", vsCalculation);
  c.expression = "a*2+0.1";
  EXPECT_EQ(Eval(c), "5.09999990463257") << "single precision";

  c.expression = "a/0";
  c.value = "7";
  EXPECT_EQ(Eval(c), "7");
  EXPECT_EQ(c.valid, 0);
}

TEST_F(Variables, RecalcBlEvaluatesDepthFirstOncePerPass) {
  // a = b+1 stands before b = 2: b is evaluated inside a's evaluation and then skipped.
  Engine::bl& a = Var("a", vsCalculation);
  a.expression = "b+1";
  Engine::bl& b = Var("b", vsCalculation);
  b.expression = "2";
  RecalcBl(e);
  EXPECT_EQ(a.value, "3");
  EXPECT_EQ(b.value, "2");
  for (int i = 0; i < e.vars.count; ++i) EXPECT_EQ(e.vars.items[i].evalMark, 0) << i;

  // A cycle ends: b reads a's value text as it stood before the pass.
  a.value = "10";
  b.expression = "a+1";
  RecalcBl(e);
  EXPECT_EQ(b.value, "11");
  EXPECT_EQ(a.value, "12");

  // A variable already computed in this pass keeps its value until the marks are cleared.
  a.evalMark = 1;
  a.value = "100";
  RecalcBl(e);
  EXPECT_EQ(a.value, "100");
  EXPECT_EQ(a.evalMark, 0);
}

TEST_F(Variables, BoundTextBoxesShowTheValue) {
  AddDot(e, "A", 0, 0, 0);
  Engine::line& l = Line("线A", {0, 0, 0}, {4, 4, 0});
  Engine::bl& v = Measure(mkLength, otLine, "线A");
  const int bound = 200 + Index(v);
  Engine::fxbl& box = TextBox(bound, "(a)线A长度=?厘米");

  struct Case {
    uint8_t round;
    int decimals;
    int defined;
    const char* expected;
  } cases[] = {
      {1, 2, 1, "(a)线A长度=5.66厘米"},
      {1, 3, 1, "(a)线A长度=5.657厘米"},
      {1, 0, 1, "(a)线A长度=6厘米"},
      {0, 2, 1, "(a)线A长度=5.65685424949238厘米"},
      {1, 2, 0, "(a)线A长度=无效"},
      {0, 2, 0, "(a)线A长度=无效"},
  };
  for (const Case& c : cases) {
    e.roundValues = c.round;
    e.valueDecimals = c.decimals;
    l.defined = c.defined;
    RecalcBl(e);
    EXPECT_EQ(box.text, c.expected);
  }
}

TEST_F(Variables, TemplatesOfBoundTextBoxes) {
  Engine::bl& v = Var("a", vsFree);
  v.value = "1.234";
  Engine::bl& s = Var("s", vsFree);
  s.value = "文字";
  const int a = 200 + Index(v);
  const std::string longTemplate = std::string(498, 'x') + "汉?";  // "汉" would end at byte 500

  struct Case {
    int boundVar;
    std::string textTemplate;
    int valid;
    std::string expected;
  } cases[] = {
      {a, "a=?", 1, "a=1.23"},
      {a, "a=", 1, "a=1.23"},        // no "?": the value follows the template
      {a, "", 1, "1.23"},
      {a, "?+?", 1, "1.23+?"},       // only the first "?"
      {a, "", 0, "无效"},
      {a, "a=", 0, "a=无效"},
      {a, "a=?米", 0, "a=无效"},
      {200 + Index(s), "s=?", 1, "s=文字"},  // a text that is no number is shown as it is
      {a, longTemplate, 1, std::string(498, 'x') + "1.23"},
  };
  for (const Case& c : cases) {
    Engine::fxbl& box = TextBox(c.boundVar, c.textTemplate);
    v.valid = c.valid;
    v.evalMark = 1;  // computed earlier in this pass: the pass keeps its validity
    RecalcBl(e);
    EXPECT_EQ(box.text, c.expected) << c.textTemplate;
  }
}

TEST_F(Variables, OnlyTextBoxesBoundToAnExistingVariableChange) {
  Var("a", vsFree).value = "1";
  // Unbound, bound past the variable count, past the table, below 200, and a button.
  const int bindings[] = {-1, 200 + e.vars.count, 200 + kVariableCapacity, 199, 9999};
  for (int b : bindings) TextBox(b, "?");
  TextBox(201, "?", dkButton);
  e.fxblPool[e.fxblCount++] = nullptr;  // an empty slot inside the count
  RecalcBl(e);
  for (int k = 0; k + 1 < e.fxblCount; ++k) EXPECT_EQ(e.fxblPool[k]->text, "before") << k;
}

TEST_F(Variables, IndexesAndCountsOutsideTheTableReadNothing) {
  Engine::bl& a = Var("a", vsCalculation);
  a.expression = "1+1";
  for (int i : {-1, e.vars.count, kVariableCapacity, 5000}) EvalBl(e, i);
  EXPECT_EQ(a.evalMark, 0);

  e.vars.count = 5000;  // a damaged count
  e.fxblCount = 5000;
  RecalcBl(e);
  EXPECT_EQ(a.value, "2");
}

}  // namespace
}  // namespace model
