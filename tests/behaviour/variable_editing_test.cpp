// Variables edited by hand: adding free variables, changing a variable (and the object an attribute
// variable reads), deleting one with the points it translates, the editor's table, and the
// calculated variable with its text box.
#include "behaviour/variable_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "model/engine.h"
#include "model/reset.h"

namespace {

using behaviour::VariableField;
using model::Engine;

class RecordingEngine : public Engine {
 public:
  std::vector<std::string> messages;
  void Message(const std::string& text) override { messages.push_back(text); }
};

class VariableEditingTest : public ::testing::Test {
 protected:
  // "t", the free number "a" = 3, the free string "s", the calculation "c" = a+1; point A(1, 2, 3).
  void SetUp() override {
    e.CreateFixedObjects();
    Fill();
  }
  void Fill() {
    model::clearqj(e);
    fig.Point("A", 1, 2, 3);
    fig.Variable("a", model::vsFree, "3");
    e.vars.items[fig.Variable("s", model::vsFree, "abc")].valueType = model::vtString;
    const int c = fig.Variable("c", model::vsCalculation, "4");
    e.vars.items[c].expression = "a+1";
    e.modifiedCount = 0;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < e.vars.count; ++i) names.push_back(e.vars.items[i].name);
    return names;
  }

  RecordingEngine e;
  model::testing::LoggedFigure fig{e};
};

struct Refused {
  const char* name;
  const char* value;
  const char* message;
  VariableField field;
};

// Each refusal of 添加 names its field, and changes nothing. The name is checked before the
// value, and only its first byte must be a letter.
TEST_F(VariableEditingTest, AddRefusesBadNamesValuesAndTakenNames) {
  const Refused cases[] = {
      {"", "1", "请输入名称", VariableField::name},
      {"1a", "abc", "变量名称不合法，请重新输入。", VariableField::name},
      {"_a", "1", "变量名称不合法，请重新输入。", VariableField::name},
      {"变量", "1", "变量名称不合法，请重新输入。", VariableField::name},
      {"b", "abc", "输入的值有误,请检查", VariableField::value},
      {"b", "", "输入的值有误,请检查", VariableField::value},
      {"t", "abc", "输入的值有误,请检查", VariableField::value},
      {"t", "1", "已经有此名称的变量,请用另外一个名称", VariableField::name},
      {"c", "1", "已经有此名称的变量,请用另外一个名称", VariableField::name},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.value);
    const auto r = behaviour::AddFreeVariable(e, c.name, c.value);
    ASSERT_TRUE(r.has_value());
    EXPECT_STREQ(r->message, c.message);
    EXPECT_EQ(r->field, c.field);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"t", "a", "s", "c"}));
  EXPECT_EQ(e.modifiedCount, 0);
}

// An accepted name only begins with a letter; the new record is a fresh free number whatever the
// slot held before.
TEST_F(VariableEditingTest, AddMakesAFreshFreeNumber) {
  Engine::bl& stale = e.vars.items[4];
  stale.measureKind = model::mkLength;
  stale.obj1Type = model::otLine;
  stale.obj1Name = "线A";
  stale.expression = "a*2";
  stale.description = "old";
  stale.valueType = model::vtString;

  ASSERT_FALSE(behaviour::AddFreeVariable(e, "a b", "-1.5e2").has_value());
  ASSERT_EQ(e.vars.count, 5);
  const Engine::bl& v = e.vars.items[4];
  EXPECT_EQ(v.name, "a b");
  EXPECT_EQ(v.value, "-1.5e2");
  EXPECT_EQ(v.source, model::vsFree);
  EXPECT_EQ(v.valueType, model::vtNumber);
  EXPECT_EQ(v.measureKind, 0);
  EXPECT_EQ(v.obj1Type, 0);
  EXPECT_EQ(v.obj1Name, "");
  EXPECT_EQ(v.expression, "");
  EXPECT_EQ(v.description, "");
  EXPECT_EQ(e.modifiedCount, 1);
}

TEST_F(VariableEditingTest, AddRefusesAFullTable) {
  while (e.vars.count < model::kVariableCapacity) fig.Variable("v" + std::to_string(e.vars.count), model::vsFree);
  const auto r = behaviour::AddFreeVariable(e, "b", "1");
  ASSERT_TRUE(r.has_value());
  EXPECT_STREQ(r->message, "器件用完了");
  EXPECT_EQ(r->field, VariableField::none);
  EXPECT_EQ(e.vars.count, model::kVariableCapacity);
}

// Each refusal of 修改 names its field and leaves the variable as it was; a string variable takes
// any text, and a variable keeping its own name is no clash.
TEST_F(VariableEditingTest, ChangeRefusesAndAccepts) {
  struct Case {
    int index;
    const char* name;
    const char* value;
    const char* message;  // nullptr: accepted
    VariableField field;
  };
  const Case cases[] = {
      {1, "", "5", "请输入名称", VariableField::name},
      {1, "9x", "5", "变量名称不合法，请重新输入。", VariableField::name},
      {1, "a", "", "请输入值", VariableField::value},
      {1, "a", "5x", "你输入的值有误", VariableField::value},
      {1, "s", "5", "已经有此名称的变量,请用另外一个名称", VariableField::name},
      {2, "s", "", "请输入值", VariableField::value},
      {1, "a", "5", nullptr, VariableField::none},
      {2, "s", "any text", nullptr, VariableField::none},
      {0, "time", "2", nullptr, VariableField::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + "|" + c.name + "|" + c.value);
    const Engine::bl before = e.vars.items[c.index];
    const int modified = e.modifiedCount;
    const auto r = behaviour::ChangeVariable(e, c.index, c.name, c.value, "说明");
    const Engine::bl& v = e.vars.items[c.index];
    if (c.message) {
      ASSERT_TRUE(r.has_value());
      EXPECT_STREQ(r->message, c.message);
      EXPECT_EQ(r->field, c.field);
      EXPECT_EQ(v.name, before.name);
      EXPECT_EQ(v.value, before.value);
      EXPECT_EQ(v.description, before.description);
      EXPECT_EQ(e.modifiedCount, modified);
    } else {
      EXPECT_FALSE(r.has_value());
      EXPECT_EQ(v.name, c.name);
      EXPECT_EQ(v.value, c.value);
      EXPECT_EQ(v.description, "说明");
      EXPECT_EQ(e.modifiedCount, modified + 1);
    }
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"time", "a", "s", "c"}));
}

// A calculation is not changed by hand, nor is a row that names no variable.
TEST_F(VariableEditingTest, ChangeLeavesCalculationsAndMissingRowsAlone) {
  for (int index : {3, 4, -1}) {
    EXPECT_FALSE(behaviour::ChangeVariable(e, index, "z", "1", "").has_value());
  }
  EXPECT_EQ(e.vars.items[3].name, "c");
  EXPECT_EQ(e.vars.items[3].value, "4");
  EXPECT_EQ(e.vars.count, 4);
  EXPECT_EQ(e.modifiedCount, 0);
}

// An attribute variable writes its new value into its object: a coordinate of a point, or the
// visibility of any object, truncated toward zero and held in the int range.
TEST_F(VariableEditingTest, ChangeWritesAttributesBack) {
  fig.Line("线A", "A", "O");
  fig.TextBox("辅A", 1);
  struct Case {
    int type;
    const char* object;
    const char* attribute;
    const char* value;
    float x, y;    // point A afterwards
    int visible;   // the object's visibility afterwards
  };
  const Case cases[] = {
      {model::otPoint, "A", "x", "3", 3, 2, 1},
      {model::otPoint, "A", "y", "-2.5", 1, -2.5f, 1},
      {model::otPoint, "A", "x", "1e300", 1, 2, 1},  // beyond single precision: left alone
      {model::otPoint, "A", "v", "0", 1, 2, 0},
      {model::otPoint, "A", "v", "0.5", 1, 2, 0},
      {model::otPoint, "A", "v", "-0.9", 1, 2, 0},
      {model::otPoint, "A", "v", "1.5", 1, 2, 1},
      {model::otPoint, "A", "v", "2", 1, 2, 1},
      {model::otPoint, "A", "v", "1e30", 1, 2, 1},
      {model::otPoint, "A", "v", "-1e30", 1, 2, 1},
      {model::otLine, "线A", "v", "0", 1, 2, 0},
      {model::otDevice, "辅A", "v", "0", 1, 2, 0},
      {model::otPoint, "B", "x", "7", 1, 2, 1},  // no such point: nothing written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + "." + c.attribute + "=" + c.value);
    Engine::dot& a = *e.dotPool[0];
    a.x = 1, a.y = 2, a.visible = 1;
    e.linePool[0]->visible = e.fxblPool[0]->visible = 1;
    const int i = fig.Variable("w", model::vsAttribute);
    e.vars.items[i].obj1Type = c.type;
    e.vars.items[i].obj1Name = c.object;
    e.vars.items[i].attribute = c.attribute;

    ASSERT_FALSE(behaviour::ChangeVariable(e, i, "w", c.value, "").has_value());
    EXPECT_EQ(e.vars.items[i].value, c.value);
    EXPECT_EQ(a.x, c.x);
    EXPECT_EQ(a.y, c.y);
    const int visible = c.type == model::otLine     ? e.linePool[0]->visible
                        : c.type == model::otDevice ? e.fxblPool[0]->visible
                                                    : a.visible;
    EXPECT_EQ(visible, c.visible);
    --e.vars.count;
  }
}

// 删除: the variable goes with its text box, later boxes keep showing their own variables, and the
// points it translates become the selection for the delete command.
TEST_F(VariableEditingTest, RemoveSelectsTheTranslatedPoints) {
  Engine::dot& b = fig.DerivedPoint("B", model::pdTranslated, {model::otPoint, "A"});
  b.param1 = "0", b.param2 = "a", b.param3 = "0";
  Engine::dot& c = fig.DerivedPoint("C", model::pdTranslated, {model::otPoint, "A"});
  c.param1 = c.param2 = c.param3 = "1";
  fig.TextBox("辅A", 1);  // shows a
  fig.TextBox("辅B", 2);  // shows s
  e.selList[0] = {model::otPoint, 0};
  e.selCount = 1;

  ASSERT_TRUE(behaviour::RemoveVariable(e, 1));
  EXPECT_EQ(Names(), (std::vector<std::string>{"t", "s", "c"}));
  ASSERT_EQ(e.fxblCount, 1);
  EXPECT_EQ(e.fxblPool[0]->name, "辅B");
  EXPECT_EQ(e.fxblPool[0]->boundVar, 201);
  ASSERT_EQ(e.selCount, 1);
  EXPECT_EQ(e.selList[0].type, model::otPoint);
  EXPECT_EQ(e.selList[0].index, 1);
  EXPECT_EQ(e.modifiedCount, 1);
}

// Nothing happens for "t", a row beyond the table, or while an animation runs.
TEST_F(VariableEditingTest, RemoveRefusesTimeMissingRowsAndRunningAnimations) {
  struct Case {
    int index;
    bool animating;
  };
  for (const Case c : {Case{0, false}, Case{-1, false}, Case{4, false}, Case{1, true}}) {
    SCOPED_TRACE(c.index);
    e.animTimerEnabled = c.animating;
    EXPECT_FALSE(behaviour::RemoveVariable(e, c.index));
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"t", "a", "s", "c"}));
  EXPECT_EQ(e.modifiedCount, 0);
}

TEST_F(VariableEditingTest, TableListsEveryVariable) {
  e.vars.items[1].description = "边长";
  const auto rows = behaviour::VariableTable(e);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::array<std::string, 6>{"编号", "名称", "说明", "值", "变量类型", "值类型"}));
  EXPECT_EQ(rows[1], (std::array<std::string, 6>{"0", "t", "", "0", "0", "0"}));
  EXPECT_EQ(rows[2], (std::array<std::string, 6>{"1", "a", "边长", "3", "0", "0"}));
  EXPECT_EQ(rows[3], (std::array<std::string, 6>{"2", "s", "", "abc", "0", "1"}));
  EXPECT_EQ(rows[4], (std::array<std::string, 6>{"3", "c", "", "4", "3", "0"}));
}

// A calculation is evaluated at once; one that cannot be evaluated shows its label and "无效".
TEST_F(VariableEditingTest, CalculationShowsItsValueAtOnce) {
  struct Case {
    const char* expression;
    const char* shown;
  };
  for (const Case c : {Case{"a*2", "b=a*2=6.00"}, Case{"q+1", "b=q+1=无效"}}) {
    SCOPED_TRACE(c.expression);
    Fill();
    const std::string label = std::string("b=") + c.expression + "=";
    const int i = behaviour::AddCalculation(e, "b", c.expression, label + "?", label + "数值");
    ASSERT_EQ(i, 4);
    const Engine::bl& v = e.vars.items[4];
    EXPECT_EQ(v.name, "b");
    EXPECT_EQ(v.source, model::vsCalculation);
    EXPECT_EQ(v.valueType, model::vtNumber);
    EXPECT_EQ(v.expression, c.expression);
    EXPECT_EQ(v.description, c.expression);
    EXPECT_EQ(e.lastCommand, "计算");
    ASSERT_EQ(e.fxblCount, 1);
    EXPECT_EQ(e.fxblPool[0]->boundVar, 204);
    EXPECT_EQ(e.fxblPool[0]->textTemplate, label + "?");
    EXPECT_EQ(e.fxblPool[0]->text, c.shown);
    EXPECT_EQ(e.modifiedCount, 1);
  }
}

// Full tables: 计算 gets no name (and makes nothing) when a text box, its log entry or a variable
// has no room; each refusal says so once and leaves the name counter.
TEST_F(VariableEditingTest, CalculationNeedsRoom) {
  struct Case {
    const char* what;
    int variables, devices, logEntries;
    const char* message;
  };
  const Case cases[] = {
      {"variables", 99, 0, 0, "变量已经用完,不能再用"},
      {"devices", 4, 999, 0, "辅助器件已经用完,不能再用"},
      {"log", 4, 0, model::kLogCapacity, "器件用完了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill();
    e.messages.clear();
    while (e.vars.count < c.variables) fig.Variable("v" + std::to_string(e.vars.count), model::vsFree);
    e.fxblCount = c.devices;
    const int log = e.buildLogCount;
    if (c.logEntries) e.buildLogCount = c.logEntries;
    const int counter = e.blNameCounter;
    EXPECT_FALSE(behaviour::PrepareCalculation(e).has_value());
    EXPECT_EQ(e.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(e.blNameCounter, counter);
    if (c.variables < model::kVariableCapacity && c.devices + c.logEntries > 0) {
      EXPECT_EQ(behaviour::AddCalculation(e, "b", "1", "?", ""), -1);
      EXPECT_EQ(e.vars.count, c.variables);
    }
    e.fxblCount = 0;
    e.buildLogCount = log;
  }
  Fill();
  EXPECT_EQ(behaviour::PrepareCalculation(e), "b");
}

}  // namespace
