/*
 * Builds small figures in a fresh engine and checks which objects are reached from a named point,
 * solid, sphere or variable when its dependants are marked. Each test creates objects through the
 * logged figure helper, runs the walk in select or delete mode, then reads the selection list, the
 * deleted flags, the variables, the text boxes or the build log. Objects refer to one another by
 * name, so a figure may name a parent before it is created, or one that never is. The engine is
 * shared within a test, so the selection count is set back to 0 between walks whose results are
 * compared separately.
 */
#include "model/dependants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/lookup.h"
#include "model/reset.h"
#include "../support/logged_figure.h"

namespace model {
namespace {

using testing::LoggedFigure;

using Selection = std::vector<std::pair<int, int>>;  // {type, slot}

class DependantsTest : public ::testing::Test {
 protected:
  // After this set-up the variable list already holds t in slot 0. A test's own variables
  // therefore start at slot 1, and the expected counts include t.
  void SetUp() override {
    e->CreateFixedObjects();
    clearqj(*e);
  }

  // Keeps the order of the selection list, so comparing the result checks the order of the walk as
  // well as its members.
  Selection Selected() const {
    Selection s;
    for (int i = 0; i < e->selCount; ++i) s.push_back({e->selList[i].type, e->selList[i].index});
    return s;
  }

  int Dot(const std::string& name) const { return FindDot(*e, name); }
  int Line(const std::string& name) const { return FindLine(*e, name); }
  int Circle(const std::string& name) const { return FindYuan(*e, name); }

  // The figure of the children example: segment AB, circle about A through B in plane ABC, plane
  // ABC, M the midpoint of A and B, N the midpoint of M and C; and a circle whose third point is A.
  void ChildrenFigure() {
    fig.Point("A", 0, 0, 0);
    fig.Point("B", 1, 0, 0);
    fig.Point("C", 0, 1, 0);
    fig.Line("线A", "A", "B");
    fig.Circle("圆A", "A", "B", "C");
    fig.Circle("圆B", "B", "C", "A");
    fig.Face("面A", {"C", "B", "A"});
    fig.DerivedPoint("M", pdMidpoint, {otPoint, "A"}, {otPoint, "B"});
    fig.DerivedPoint("N", pdMidpoint, {otPoint, "M"}, {otPoint, "C"});
  }

  std::unique_ptr<Engine> e = std::make_unique<Engine>();
  // Holds a reference to the engine, so it has to be declared after e.
  LoggedFigure fig{*e};
};

// Children come out as points, lines, circles, then planes. The full walk goes depth first: N, a
// child of M, is listed straight after M and before the line. 圆B stays out both times, as A is
// only its third point.
TEST_F(DependantsTest, ChildrenAndDescendantsOfAPointInWalkOrder) {
  ChildrenFigure();
  MarkDependants(*e, kMarkSelect, otPoint, "A", false);
  EXPECT_EQ(Selected(), (Selection{{otPoint, Dot("M")}, {otLine, 0}, {otCircle, 0}, {otPlane, 0}}));

  e->selCount = 0;
  MarkDependants(*e, kMarkSelect, otPoint, "A", true);
  EXPECT_EQ(Selected(),
            (Selection{{otPoint, Dot("M")}, {otPoint, Dot("N")}, {otLine, 0}, {otCircle, 0}, {otPlane, 0}}));

  // Selecting again adds nothing twice.
  MarkDependants(*e, kMarkSelect, otPoint, "A", true);
  EXPECT_EQ(e->selCount, 5);
}

TEST_F(DependantsTest, ACircleDoesNotDependOnItsThirdPoint) {
  ChildrenFigure();
  MarkDependants(*e, kMarkSelect, otPoint, "C", false);
  // 圆A and 圆B name C: 圆A as its third point (no child), 圆B as its point on the circle.
  EXPECT_EQ(Selected(), (Selection{{otPoint, Dot("N")}, {otCircle, 1}, {otPlane, 0}}));
}

// The chain runs from A through 线A, P, 线B, 线C and Q to 圆A and the cone, whose axis and base circle
// go with it. 球A rests on C and B only, so it and its own line and circle stay.
TEST_F(DependantsTest, DeleteMarksAChainOfDependantsAndNothingElse) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 0, 0);
  fig.Point("C", 0, 1, 0);
  fig.Line("线A", "A", "B");
  fig.DerivedPoint("P", pdOnObject, {otLine, "线A"});
  fig.Line("线B", "P", "C");
  fig.DerivedLine("线C", ldParallel, "C", {otLine, "线B"});
  fig.DerivedPoint("Q", pdFoot, {otPoint, "B"}, {otLine, "线C"});
  fig.Circle("圆A", "Q", "B", "C");
  fig.Solid("锥A", skCone, "Q", "C");
  fig.Sphere("球A", "C", "B");
  MarkDependants(*e, kMarkDelete, otPoint, "A", true);

  EXPECT_EQ(e->selCount, 0);
  // Gives -1 for an empty slot, so an object that is absent from its pool fails both the 0 and the
  // 1 checks.
  auto deleted = [&](const auto& pool, int slot) { return pool[slot] ? int(pool[slot]->deleted) : -1; };
  for (const char* p : {"P", "Q"}) EXPECT_EQ(deleted(e->dotPool, Dot(p)), 1) << p;
  for (const char* p : {"A", "B", "C"}) EXPECT_EQ(deleted(e->dotPool, Dot(p)), 0) << p;  // A is the caller's
  for (const char* l : {"线A", "线B", "线C", "锥A轴"}) EXPECT_EQ(deleted(e->linePool, Line(l)), 1) << l;
  EXPECT_EQ(deleted(e->linePool, Line("球A轴")), 0);
  for (const char* c : {"圆A", "锥A底"}) EXPECT_EQ(deleted(e->yuanPool, Circle(c)), 1) << c;
  EXPECT_EQ(deleted(e->yuanPool, Circle("球A圆")), 0);
  EXPECT_EQ(deleted(e->yuanzuiPool, 0), 1);
  EXPECT_EQ(deleted(e->qiuPool, 0), 0);
}

TEST_F(DependantsTest, OwnedObjectsAreTheChildrenOfSolidsAndSpheres) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 0, 0, 1);
  fig.Solid("锥A", skCone, "A", "B");
  fig.Solid("柱A", skCylinder, "A", "B");
  fig.Sphere("球A", "A", "B");
  struct Case {
    int kind;
    const char* name;
    Selection children;
  } cases[] = {
      {otSolid, "锥A", {{otLine, Line("锥A轴")}, {otCircle, Circle("锥A底")}}},
      {otSolid, "柱A", {{otLine, Line("柱A轴")}, {otCircle, Circle("柱A底")}, {otCircle, Circle("柱A顶")}}},
      {otSphere, "球A", {{otLine, Line("球A轴")}, {otCircle, Circle("球A圆")}}},
  };
  for (const Case& c : cases) {
    e->selCount = 0;
    MarkDependants(*e, kMarkSelect, c.kind, c.name, true);
    EXPECT_EQ(Selected(), c.children) << c.name;
  }
  // A solid that names an object outside the owned region reaches nothing there.
  e->yuanzuiPool[0]->axisLineName = "坐标轴X";
  e->selCount = 0;
  // The cone's former axis line still exists, but the walk follows the name the solid now holds,
  // so only the base circle is left to select.
  MarkDependants(*e, kMarkSelect, otSolid, "锥A", false);
  EXPECT_EQ(Selected(), (Selection{{otCircle, Circle("锥A底")}}));
}

TEST_F(DependantsTest, DeletingAPointRemovesTheVariablesOnItWithTheirTextBoxes) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 0, 0);
  fig.Face("面A", {"B", "B", "B"});
  const int a = fig.PointAttribute("a", "A", "x");
  const int b = fig.Variable("b", vsMeasure);
  e->vars.items[b].obj1Type = otPoint;
  e->vars.items[b].obj1Name = "面A";  // the point is the second object of this one
  e->vars.items[b].obj2Type = otPoint;
  e->vars.items[b].obj2Name = "A";
  const int c = fig.PointAttribute("c", "B", "x");
  fig.TextBox("辅A", a);
  fig.TextBox("辅B", c);
  fig.TextBox("辅C", b);
  fig.TextBox("辅D", -201).kind = dkButton;  // bound to nothing
  // Points built on the variables: T moves by b, U by "b1", which is another name.
  fig.DerivedPoint("T", pdTranslated, {otPoint, "B"}).param2 = "b";
  fig.DerivedPoint("U", pdTranslated, {otPoint, "B"}).param2 = "b1";
  fig.DerivedPoint("V", pdMidpoint, {otPoint, "T"}, {otPoint, "B"});

  // Variable a reads A, and b names A as its second object, so both go, leaving t and c. T moves
  // by b and is deleted, and V follows as a midpoint of T. Boxes 辅A and 辅C go with their
  // variables.
  MarkDependants(*e, kMarkDelete, otPoint, "A", true);
  ASSERT_EQ(e->vars.count, 2);
  EXPECT_EQ(e->vars.items[1].name, "c");
  ASSERT_EQ(e->fxblCount, 2);
  EXPECT_EQ(e->fxblPool[0]->name, "辅B");
  // A binding is 200 plus the variable's slot. With t, a and b ahead of it c stood in slot 3,
  // bound as 203; once a and b are gone it is in slot 1, bound as 201.
  EXPECT_EQ(e->fxblPool[0]->boundVar, 201);  // still c
  EXPECT_EQ(e->fxblPool[1]->name, "辅D");
  // The unbound value must stay as it is when the other bindings are renumbered.
  EXPECT_EQ(e->fxblPool[1]->boundVar, -1);
  EXPECT_FALSE(e->fxblPool[2]);
  // The boxes' log entries went; the later device entries follow their records.
  std::vector<int> deviceSlots;
  for (int i = 0; i < e->buildLogCount; ++i)
    if (e->BuildLog[i].drawType == otDevice) deviceSlots.push_back(e->BuildLog[i].slot);
  // 辅B moved from slot 1 to 0 and 辅D from 3 to 1, so their log entries must name the new slots.
  EXPECT_EQ(deviceSlots, (std::vector<int>{0, 1}));

  EXPECT_EQ(e->dotPool[Dot("T")]->deleted, 1);
  EXPECT_EQ(e->dotPool[Dot("V")]->deleted, 1);
  EXPECT_EQ(e->dotPool[Dot("U")]->deleted, 0);
  EXPECT_EQ(e->dotPool[Dot("B")]->deleted, 0);
}

TEST_F(DependantsTest, SelectingWalksVariablesWithoutRemovingOrSelectingThem) {
  fig.Point("A", 0, 0, 0);
  fig.PointAttribute("a", "A", "x");
  fig.DerivedPoint("T", pdRotated, {otLine, "线A"}, {otPoint, "A"}).param1 = "a";
  MarkDependants(*e, kMarkSelect, otPoint, "A", false);
  EXPECT_EQ(Selected(), (Selection{{otPoint, Dot("T")}}));  // T names A as its source
  e->selCount = 0;
  MarkBlDependants(*e, kMarkSelect, "a", false);
  EXPECT_EQ(Selected(), (Selection{{otPoint, Dot("T")}}));
  EXPECT_EQ(e->vars.count, 2);
}

// A match in one parameter field is enough, here the third for P and the fourth for R, but the
// whole name must agree, so a1 does not count as a. In the full walk M comes before R although it
// was created later, because P's dependants are finished first.
TEST_F(DependantsTest, PointsWhoseParameterIsExactlyTheVariable) {
  fig.Point("S", 0, 0, 0);
  fig.Variable("a", vsFree);
  fig.DerivedPoint("P", pdTranslated, {otPoint, "S"}).param3 = "a";
  fig.DerivedPoint("Q", pdScaled, {otPoint, "S"}, {otPoint, "S"}).param1 = "a1";
  fig.DerivedPoint("R", pdTranslated, {otPoint, "S"}).param4 = "a";
  fig.DerivedPoint("M", pdMidpoint, {otPoint, "P"}, {otPoint, "S"});
  MarkBlDependants(*e, kMarkSelect, "a", false);
  EXPECT_EQ(Selected(), (Selection{{otPoint, Dot("P")}, {otPoint, Dot("R")}}));
  e->selCount = 0;
  MarkBlDependants(*e, kMarkSelect, "a", true);
  EXPECT_EQ(Selected(), (Selection{{otPoint, Dot("P")}, {otPoint, Dot("M")}, {otPoint, Dot("R")}}));
}

TEST_F(DependantsTest, DeleteBlRemovesOneVariableAndRenumbersTheLaterBindings) {
  fig.Point("A", 0, 0, 0);
  const int a = fig.Variable("a", vsFree, "1");
  const int b = fig.Variable("b", vsFree, "2");
  const int c = fig.Variable("c", vsFree, "3");
  fig.TextBox("辅A", c);
  fig.TextBox("辅B", a);
  e->vars.items[c].evalMark = 1;
  const int log = e->buildLogCount;

  // c drops from slot 3 to 2, so its box goes from 203 to 202, while a in slot 1 keeps 201. The
  // log keeps its length because no box was removed with b.
  DeleteBl(*e, b);  // no box shows b
  ASSERT_EQ(e->vars.count, 3);
  EXPECT_EQ(e->vars.items[2].name, "c");
  EXPECT_EQ(e->vars.items[2].value, "3");
  EXPECT_EQ(e->vars.items[2].evalMark, 1);  // every field moves
  EXPECT_EQ(e->fxblCount, 2);
  EXPECT_EQ(e->buildLogCount, log);
  EXPECT_EQ(e->fxblPool[0]->boundVar, 202);
  EXPECT_EQ(e->fxblPool[1]->boundVar, 201);

  // Slot 0 is t, which cannot be deleted, and 3 equals the count, one past the last variable.
  // These and the other slots outside the list must change nothing.
  for (int i : {0, -1, 3, 100, 1 << 30}) {
    DeleteBl(*e, i);
    EXPECT_EQ(e->vars.count, 3) << i;
    EXPECT_EQ(e->vars.items[0].name, "t");
  }

  DeleteBl(*e, 1);  // a, with its box
  EXPECT_EQ(e->vars.count, 2);
  ASSERT_EQ(e->fxblCount, 1);
  EXPECT_EQ(e->fxblPool[0]->name, "辅A");
  EXPECT_EQ(e->fxblPool[0]->boundVar, 201);
  // Only the box had a log entry to lose; the variable itself takes none away.
  EXPECT_EQ(e->buildLogCount, log - 1);
}

// A point bound to a line or circle built on that point makes the dependants a cycle.
TEST_F(DependantsTest, CyclesEnd) {
  fig.Point("B", 1, 0, 0);
  fig.DerivedPoint("P", pdOnObject, {otLine, "线A"});
  fig.Line("线A", "P", "B");
  fig.DerivedPoint("Q", pdOnObject, {otCircle, "圆A"});
  fig.Circle("圆A", "Q", "B", "P");
  // And through a variable: R moves by the variable that reads R.
  fig.PointAttribute("r", "R", "x");
  fig.DerivedPoint("R", pdTranslated, {otPoint, "B"}).param1 = "r";

  // The starting point is selected too, once, because the walk comes back to it through 线A. 圆A is
  // not reached, as P is only its third point.
  MarkDependants(*e, kMarkSelect, otPoint, "P", true);
  EXPECT_EQ(Selected(), (Selection{{otLine, 0}, {otPoint, Dot("P")}}));
  e->selCount = 0;
  MarkDependants(*e, kMarkSelect, otPoint, "Q", true);
  EXPECT_EQ(Selected(), (Selection{{otCircle, 0}, {otPoint, Dot("Q")}}));
  e->selCount = 0;
  MarkDependants(*e, kMarkSelect, otPoint, "R", true);
  // The variable r links R to itself but is not selected, so R stands alone.
  EXPECT_EQ(Selected(), (Selection{{otPoint, Dot("R")}}));

  // B reaches P through 线A, Q through 圆A, and R directly as its source.
  MarkDependants(*e, kMarkDelete, otPoint, "B", true);
  for (const char* p : {"P", "Q", "R"}) EXPECT_EQ(e->dotPool[Dot(p)]->deleted, 1) << p;
  EXPECT_EQ(e->vars.count, 1);  // r went with R
}

// Each point is the midpoint of the one before and A. From P0 the walk must therefore go 900
// generations deep, while from A all 900 are direct children.
TEST_F(DependantsTest, LongChainsAndAFullSelection) {
  fig.Point("A", 0, 0, 0);
  fig.Point("P0", 1, 0, 0);
  const int n = 900;
  for (int i = 1; i <= n; ++i)
    fig.DerivedPoint("P" + std::to_string(i), pdMidpoint, {otPoint, "P" + std::to_string(i - 1)}, {otPoint, "A"});
  MarkDependants(*e, kMarkSelect, otPoint, "P0", true);
  EXPECT_EQ(e->selCount, n);
  MarkDependants(*e, kMarkDelete, otPoint, "P0", true);
  EXPECT_EQ(e->dotPool[Dot("P900")]->deleted, 1);

  // Every dependant of A: the selection stops at its capacity.
  e->selCount = 0;
  // The points were marked deleted just above, yet they keep their slots and a selecting walk
  // still reaches them.
  MarkDependants(*e, kMarkSelect, otPoint, "A", false);
  EXPECT_EQ(e->selCount, n);
  // Leaves two free places behind filler lines that match none of the points. P1 and P2 take them,
  // and the other 898 are dropped without writing past the end of the list.
  e->selCount = kSelectionCapacity - 2;
  for (int i = 0; i < kSelectionCapacity - 2; ++i) e->selList[i] = {otLine, i};
  MarkDependants(*e, kMarkSelect, otPoint, "A", false);
  EXPECT_EQ(e->selCount, kSelectionCapacity);
  EXPECT_EQ(e->selList[kSelectionCapacity - 1].index, Dot("P2"));
}

TEST_F(DependantsTest, AnEmptyNameHasNoDependants) {
  fig.Point("A", 0, 0, 0);
  fig.Line("线A", "A", "");  // an unnamed end, and parents that are all empty
  // If names were simply compared, a nameless object would match the nameless end of 线A; all three
  // walks must select nothing.
  MarkDependants(*e, kMarkSelect, otPoint, "", true);
  MarkDependants(*e, kMarkSelect, otLine, "", true);
  MarkBlDependants(*e, kMarkSelect, "", true);
  EXPECT_EQ(e->selCount, 0);
}

}  // namespace
}  // namespace model
