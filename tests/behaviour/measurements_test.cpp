// Measurements on a small figure: what each one previews (value, description, unit, angle
// buttons), the variable it makes, the order 距离 and 夹角 give the selection, and the two
// attribute variables.
#include "behaviour/measurements.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "behaviour/variables.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/reset.h"
#include "platform/core/numtext.h"

namespace {

using behaviour::Measurement;
using model::Engine;

class RecordingEngine : public Engine {
 public:
  std::vector<std::string> messages;
  void Message(const std::string& text) override { messages.push_back(text); }
};

// A(1,0,0), B(0,0,0), C(0,1,0), D(4,4,0), E(0,0,3), F(3,0,0), G(0,4,0), H(1,0,3); the segment
// 线A = BD, the ray 线B = BF, the segments 线C = EH (3 above the ground plane) and 线D = BE; the
// triangle 面A = BFG (sides 3, 4, 5); the circle 圆A about B through F (radius 3); the text box
// 辅A and the button 辅B; "t" as variable 0.
class MeasurementsTest : public ::testing::Test {
 protected:
  MeasurementsTest() : fig(e) {
    e.CreateFixedObjects();
    model::clearqj(e);
    fig.Point("A", 1, 0, 0);
    fig.Point("B", 0, 0, 0);
    fig.Point("C", 0, 1, 0);
    fig.Point("D", 4, 4, 0);
    fig.Point("E", 0, 0, 3);
    fig.Point("F", 3, 0, 0);
    fig.Point("G", 0, 4, 0);
    fig.Point("H", 1, 0, 3);
    fig.Line("线A", "B", "D");
    fig.Line("线B", "B", "F", model::lkRay);
    fig.Line("线C", "E", "H");
    fig.Line("线D", "B", "E");
    fig.Face("面A", {"B", "F", "G"});
    fig.Circle("圆A", "B", "F", "G");
    fig.TextBox("辅A", -1).text = "注释";
    fig.TextBox("辅B", -1).kind = model::dkButton;
    model::RecalcModel(e, 1);
    e.modifiedCount = 0;
  }
  ~MeasurementsTest() override { e.FreeFixedObjects(); }

  void Select(const std::string& names) { EXPECT_TRUE(model::testing::SelectNames(e, names)) << names; }
  void SelectDevice(const std::string& name) {
    e.selCount = 1;
    e.selList[0] = {model::otDevice, model::FindFxbl(e, name)};
  }
  // The selection as "type:name ...".
  std::string Selection() const {
    std::ostringstream out;
    for (int k = 0; k < e.selCount; ++k)
      out << (k ? " " : "") << e.selList[k].type << ':'
          << *model::NameAt(e, e.selList[k].type, e.selList[k].index);
    return out.str();
  }
  static std::string Objects(const behaviour::MeasureSetup& s) {
    std::ostringstream out;
    for (int k = 0; k < 3; ++k)
      if (s.objType[k]) out << (k ? " " : "") << s.objType[k] << ':' << s.objName[k];
    return out.str();
  }

  RecordingEngine e;
  model::testing::LoggedFigure fig;
};

// Every measurement: the preview value (as the dialog writes it), the description line, the unit,
// whether 角度/弧度 are offered, the variable's source and kinds, the objects in the order they are
// stored, and lastCommand. 距离 and 夹角 take their pair in either order.
TEST_F(MeasurementsTest, EachMeasurementPreviewsItsValueAndDescribesItsVariable) {
  using enum Measurement;
  constexpr int vsM = model::vsMeasure, vsA = model::vsAttribute;
  struct Case {
    const char* selection;
    Measurement m;
    const char* value;
    const char* description;
    const char* unit;
    bool angle;
    int source, kind, radianKind;
    const char* attribute;
    const char* objects;
    const char* command;
  } cases[] = {
      // Single precision: √32 reads 5.65685415267944, where the variable later has double digits.
      {"线A", Length, "5.65685415267944", "线A长度=", "", false, vsM, 4, 4, "", "2:线A", "度量长度"},
      {"A C", Distance, "1.41421353816986", "A到C的距离=", "", false, vsM, 3, 3, "", "1:A 1:C", "度量距离"},
      {"线B C", Distance, "1", "C到线B的距离=", "", false, vsM, 3, 3, "", "1:C 2:线B", "度量距离"},
      {"面A E", Distance, "3", "E到面A的距离=", "", false, vsM, 3, 3, "", "1:E 3:面A", "度量距离"},
      {"面A 线C", Distance, "3", "线C到面A的距离=", "", false, vsM, 3, 3, "", "2:线C 3:面A", "度量距离"},
      {"线A 线B", Distance, "0", "线A到线B的距离=", "", false, vsM, 3, 3, "", "2:线A 2:线B", "度量距离"},
      {"面A XY面", Distance, "0", "面A到XY面的距离=", "", false, vsM, 3, 3, "", "3:面A 3:XY面", "度量距离"},
      {"圆A", Radius, "3", "圆A半径=", "", false, vsM, 10, 10, "", "4:圆A", ""},
      {"圆A", Perimeter, "18.8495559692383", "圆A周长=", "", false, vsM, 8, 8, "", "4:圆A", ""},
      {"面A", Perimeter, "12", "面A周长=", "", false, vsM, 8, 8, "", "3:面A", ""},
      // π·r·r, not half of it.
      {"圆A", Area, "28.2743339538574", "圆A面积=", "", false, vsM, 9, 9, "", "4:圆A", ""},
      {"面A", Area, "6", "面A面积=", "", false, vsM, 9, 9, "", "3:面A", ""},
      {"A B C", Angle, "90", "∠ABC=", "°", true, vsM, 1, 15, "", "1:A 1:B 1:C", "度量角度"},
      {"面A 线D", Between, "90", "线D-面A夹角=", "°", true, vsM, 6, 16, "", "2:线D 3:面A", "度量夹角"},
      {"线B 线D", Between, "90", "线B-线D夹角=", "°", true, vsM, 6, 16, "", "2:线B 2:线D", "度量夹角"},
      {"面A XZ面", Between, "90", "面A-XZ面夹角=", "°", true, vsM, 6, 16, "", "3:面A 3:XZ面", "度量夹角"},
      {"D", CoordX, "4", "D的X坐标=", "", false, vsA, 0, 0, "x", "1:D", "度量X坐标"},
      {"H", CoordY, "0", "H的Y坐标=", "", false, vsA, 0, 0, "y", "1:H", "度量Y坐标"},
      {"H", CoordZ, "3", "H的Z坐标=", "", false, vsA, 0, 0, "z", "1:H", "度量Z坐标"},
      {"B D", VectorLength, "5.65685415267944", "向量B->D的模=", "", false, vsM, 20, 20, "", "1:B 1:D",
       "度量向量的模"},
      {"B A", VectorAlpha, "0", "向量B->A的辐角α=", "°", true, vsM, 21, 24, "", "1:B 1:A", "度量向量的辐角α"},
      {"B A", VectorBeta, "90", "向量B->A的辐角β=", "°", true, vsM, 22, 25, "", "1:B 1:A", "度量向量的辐角β"},
      {"A B", VectorGamma, "90", "向量A->B的辐角γ=", "°", true, vsM, 23, 26, "", "1:A 1:B",
       "度量向量的辐角γ"},
      {"A B", VectorAlpha, "180", "向量A->B的辐角α=", "°", true, vsM, 21, 24, "", "1:A 1:B",
       "度量向量的辐角α"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Select(c.selection);
    const auto s = behaviour::PrepareMeasurement(e, c.m);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(core::FormatReal(s->value), c.value);
    EXPECT_EQ(s->description, c.description);
    EXPECT_EQ(s->unit, c.unit);
    EXPECT_EQ(s->angle, c.angle);
    EXPECT_EQ(s->source, c.source);
    EXPECT_EQ(s->kind, c.kind);
    EXPECT_EQ(s->radianKind, c.radianKind);
    EXPECT_EQ(s->attribute, c.attribute);
    EXPECT_EQ(Objects(*s), c.objects);
    EXPECT_EQ(s->command, c.command);
    // The selection keeps the order the variable stores.
    EXPECT_EQ(Selection(), c.objects);
  }
}

// A vector of no length has no direction: the preview shows its modulus converted to degrees.
TEST_F(MeasurementsTest, DirectionAngleOfAVanishingVectorConvertsItsModulus) {
  fig.Point("K", 0.00001f, 0, 0);
  model::RecalcModel(e, 1);
  Select("B K");
  const auto s = behaviour::PrepareMeasurement(e, Measurement::VectorAlpha);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->value, model::ToDegrees(0.00001f));
  EXPECT_GT(s->value, 0.0005f);
}

// A selection that does not fit changes nothing, not even the order of its entries.
TEST_F(MeasurementsTest, SelectionsThatDoNotFitAreLeftAlone) {
  using enum Measurement;
  struct Case {
    const char* selection;
    Measurement m;
  } cases[] = {
      {"线B", Length},  // a ray has no length
      {"A", Length},       {"线A 线B", Length}, {"圆A A", Distance}, {"A", Distance},
      {"A B C", Distance}, {"面A", Radius},     {"A", Perimeter},    {"圆A 面A", Area},
      {"A B", Angle},      {"A B 线A", Angle},  {"A 线A", Between},  {"圆A 线A", Between},
      {"线A", CoordX},     {"A B", CoordY},     {"A", VectorLength}, {"A 线A", VectorGamma},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    Select(c.selection);
    const std::string before = Selection();
    EXPECT_FALSE(behaviour::SelectionFits(e, c.m));
    EXPECT_FALSE(behaviour::PrepareMeasurement(e, c.m).has_value());
    EXPECT_EQ(Selection(), before);
  }
  // A device is no object of a measurement.
  SelectDevice("辅A");
  EXPECT_FALSE(behaviour::SelectionFits(e, Measurement::CoordX));
}

// The triangle's perimeter and area in the preview are what the variable computes, so the text box
// shows the same value once the figure is recomputed.
TEST_F(MeasurementsTest, PlanePreviewEqualsTheVariablesValue) {
  fig.Face("面B", {"B", "A", "C"});  // sides 1, 1 and √2
  model::RecalcModel(e, 1);
  for (Measurement m : {Measurement::Perimeter, Measurement::Area}) {
    Select("面B");
    const auto s = behaviour::PrepareMeasurement(e, m);
    ASSERT_TRUE(s.has_value());
    const int i = behaviour::AddMeasuredVariable(e, *s, false, "p", s->description);
    const std::string preview = core::FormatReal(s->value);
    model::EvalBl(e, i);
    EXPECT_EQ(e.vars.items[i].value, preview);
  }
  EXPECT_EQ(e.vars.items[e.vars.count - 2].value, "3.41421365737915");
  EXPECT_EQ(e.vars.items[e.vars.count - 1].value, "0.5");
}

// The variable of a confirmed measurement: 弧度 switches an angle to its radian kind and value, and
// means nothing for other measurements; every field of a reused record is fresh.
TEST_F(MeasurementsTest, MeasuredVariableTakesTheChosenAngleUnit) {
  struct Case {
    const char* selection;
    Measurement m;
    bool radians;
    int kind;
    const char* value;
  } cases[] = {
      {"A B C", Measurement::Angle, false, model::mkAngleDeg, "90"},
      {"A B C", Measurement::Angle, true, model::mkAngleRad, "1.5707963267949"},
      {"B A", Measurement::VectorBeta, true, model::mkVectorBetaRad, "1.5707963267949"},
      {"线A", Measurement::Length, true, model::mkLength, "5.65685415267944"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Select(c.selection);
    const auto s = behaviour::PrepareMeasurement(e, c.m);
    ASSERT_TRUE(s.has_value());
    const int count = e.vars.count, modified = e.modifiedCount;
    e.vars.items[count].expression = "stale";
    e.vars.items[count].valid = 1;
    const int i = behaviour::AddMeasuredVariable(e, *s, c.radians, "m", "说明");
    ASSERT_EQ(i, count);
    EXPECT_EQ(e.vars.count, count + 1);
    EXPECT_EQ(e.modifiedCount, modified + 1);
    const Engine::bl& v = e.vars.items[i];
    EXPECT_EQ(v.measureKind, c.kind);
    EXPECT_EQ(v.value, c.value);
    EXPECT_EQ(v.valueType, model::vtNumber);
    EXPECT_EQ(v.name, "m");
    EXPECT_EQ(v.description, "说明");
    EXPECT_EQ(v.expression, "");
    EXPECT_EQ(v.valid, 0);
  }
}

TEST_F(MeasurementsTest, MeasuredVariableNeverGoesBeyondTheTable) {
  Select("线A");
  const auto s = behaviour::PrepareMeasurement(e, Measurement::Length);
  ASSERT_TRUE(s.has_value());
  e.vars.count = model::kVariableCapacity;
  EXPECT_EQ(behaviour::AddMeasuredVariable(e, *s, false, "m", "x"), -1);
  EXPECT_EQ(e.vars.count, model::kVariableCapacity);
  EXPECT_EQ(e.modifiedCount, 0);
}

// 将是否可见添加为变量 takes any one object; 将注释文本添加为变量 only a text box.
TEST_F(MeasurementsTest, AttributeVariables) {
  fig.Solid("旋转体A", model::skCone, "B", "E");
  fig.Sphere("球A", "B", "F");
  struct Case {
    const char* object;  // a device when it starts with 辅
    bool text;           // 将注释文本添加为变量
    bool made;
    int type;
    int valueType;
    const char* value;
    const char* description;
  } cases[] = {
      {"A", false, true, model::otPoint, model::vtNumber, "1", "A是否可见"},
      {"线B", false, true, model::otLine, model::vtNumber, "1", "线B是否可见"},
      {"面A", false, true, model::otPlane, model::vtNumber, "1", "面A是否可见"},
      {"圆A", false, true, model::otCircle, model::vtNumber, "1", "圆A是否可见"},
      {"旋转体A", false, true, model::otSolid, model::vtNumber, "1", "旋转体A是否可见"},
      {"球A", false, true, model::otSphere, model::vtNumber, "1", "球A是否可见"},
      {"辅B", false, true, model::otDevice, model::vtNumber, "1", "辅B是否可见"},
      {"辅A", true, true, model::otDevice, model::vtString, "注释", "辅A的文字内容"},
      {"辅B", true, false, 0, 0, "", ""},  // a button
      {"A", true, false, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const std::string name = c.object;
    if (name.starts_with("辅")) {
      SelectDevice(name);
    } else if (name == "旋转体A" || name == "球A") {
      e.selCount = 1;
      e.selList[0] = name == "球A" ? Engine::SelEntry{model::otSphere, model::FindQiu(e, name)}
                                   : Engine::SelEntry{model::otSolid, model::FindYuanzui(e, name)};
    } else {
      Select(name);
    }
    const int count = e.vars.count, modified = e.modifiedCount;
    const bool made = c.text ? behaviour::AddTextVariable(e) : behaviour::AddVisibilityVariable(e);
    ASSERT_EQ(made, c.made);
    if (!made) {
      EXPECT_EQ(e.vars.count, count);
      EXPECT_EQ(e.modifiedCount, modified);
      continue;
    }
    ASSERT_EQ(e.vars.count, count + 1);
    EXPECT_EQ(e.modifiedCount, modified + 1);
    const Engine::bl& v = e.vars.items[count];
    EXPECT_EQ(v.source, model::vsAttribute);
    EXPECT_EQ(v.valueType, c.valueType);
    EXPECT_EQ(v.value, c.value);
    EXPECT_EQ(v.attribute, c.text ? "t" : "v");
    EXPECT_EQ(v.obj1Type, c.type);
    EXPECT_EQ(v.obj1Name, name);
    EXPECT_EQ(v.obj2Type, 0);
    EXPECT_EQ(v.description, c.description);
    EXPECT_FALSE(v.name.empty());
    EXPECT_EQ(model::FindBl(e, v.name), count);  // a name no earlier variable has
  }
  // Two objects, or none.
  Select("A B");
  EXPECT_FALSE(behaviour::AddVisibilityVariable(e));
  e.selCount = 0;
  EXPECT_FALSE(behaviour::AddVisibilityVariable(e));
  EXPECT_TRUE(e.messages.empty());
}

TEST_F(MeasurementsTest, AttributeVariableRefusedWhenNoNameIsLeft) {
  while (e.vars.count < 99) fig.Variable("v" + std::to_string(e.vars.count), model::vsFree);
  Select("A");
  EXPECT_FALSE(behaviour::AddVisibilityVariable(e));
  SelectDevice("辅A");
  EXPECT_FALSE(behaviour::AddTextVariable(e));
  EXPECT_EQ(e.vars.count, 99);
  EXPECT_EQ(e.modifiedCount, 0);
  EXPECT_EQ(e.messages, (std::vector<std::string>{"变量已经用完,不能再用", "变量已经用完,不能再用"}));
}

}  // namespace
