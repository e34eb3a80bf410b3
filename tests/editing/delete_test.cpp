#include "editing/delete.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/lookup.h"
#include "model/reset.h"
#include "../support/logged_figure.h"

namespace editing {
namespace {

using model::Engine;
using model::testing::LoggedFigure;

class DeleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e->CreateFixedObjects();
    model::clearqj(*e);
  }

  void Select(std::vector<std::pair<int, int>> entries) {
    e->selCount = 0;
    for (auto [type, slot] : entries) e->selList[e->selCount++] = {type, slot};
  }

  // The names in a table's ordinary slots, in slot order; an empty slot reads "-".
  template <class Pool>
  static std::vector<std::string> Names(const Pool& pool, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(pool[i] ? pool[i]->name : "-");
    return names;
  }
  // The log as {type, name of the record in the entry's slot}: every entry still points at a
  // record, and at the one it was made for.
  std::vector<std::pair<int, std::string>> Log() const {
    std::vector<std::pair<int, std::string>> log;
    for (int k = 0; k < e->buildLogCount; ++k) {
      const auto& entry = e->BuildLog[k];
      std::string name = "?";
      auto at = [&](const auto& pool) {
        if (const auto* r = model::RecordAt(pool, entry.slot)) name = r->name;
      };
      switch (entry.recalcType) {
        case model::otPoint: at(e->dotPool); break;
        case model::otLine: at(e->linePool); break;
        case model::otPlane: at(e->mianPool); break;
        case model::otCircle: at(e->yuanPool); break;
        case model::otSolid: at(e->yuanzuiPool); break;
        case model::otSphere: at(e->qiuPool); break;
        case model::otDevice: at(e->fxblPool); break;
      }
      log.emplace_back(entry.recalcType, name);
    }
    return log;
  }
  // No record anywhere keeps a deleted mark.
  bool NoMarks() const {
    auto clean = [](const auto& pool) {
      for (const auto& r : pool)
        if (r && r->deleted) return false;
      return true;
    };
    return clean(e->dotPool) && clean(e->linePool) && clean(e->mianPool) && clean(e->yuanPool) &&
           clean(e->yuanzuiPool) && clean(e->qiuPool) && clean(e->fxblPool);
  }

  std::unique_ptr<Engine> e = std::make_unique<Engine>();
  LoggedFigure f{*e};
};

using NameList = std::vector<std::string>;
using LogNames = std::vector<std::pair<int, std::string>>;

// Point A under segment AB, a midpoint M of A and B, a measured variable on A with its text box
// and two solids on A: deleting A takes all of them and leaves B, C, the second text box and the
// log entries of what is left pointing at the right records.
TEST_F(DeleteTest, PointTakesEveryDependantAndTheLogFollowsTheSlots) {
  f.Point("A", 0, 0, 0);
  f.Point("B", 1, 0, 0);
  f.Point("C", 0, 1, 0);
  f.Line("AB", "A", "B");
  f.Line("BC", "B", "C");
  f.DerivedPoint("M", model::pdMidpoint, {model::otPoint, "A"}, {model::otPoint, "B"});
  f.Solid("锥1", model::skCone, "A", "B");
  f.Solid("柱1", model::skCylinder, "B", "C");
  f.Solid("台1", model::skFrustum, "A", "C");
  const int ax = f.PointAttribute("ax", "A", "x");
  const int cx = f.PointAttribute("cx", "C", "x");
  f.TextBox("框A", ax);
  f.TextBox("框C", cx);
  Select({{model::otPoint, model::FindDot(*e, "A")}});
  const int modified = e->modifiedCount;

  ASSERT_TRUE(DeleteSelection(*e));

  EXPECT_EQ(Names(e->dotPool, e->dotCount), (NameList{"B", "C"}));
  EXPECT_EQ(Names(e->linePool, e->lineCount), (NameList{"BC"}));
  EXPECT_EQ(Names(e->yuanzuiPool, e->yuanzuiCount), (NameList{"柱1"}));
  EXPECT_EQ(Names(e->fxblPool, e->fxblCount), (NameList{"框C"}));
  ASSERT_EQ(e->vars.count, 2);
  EXPECT_EQ(e->vars.items[1].name, "cx");
  EXPECT_EQ(e->fxblPool[0]->boundVar, 201);  // still shows cx
  // The cylinder's own line and circles moved up against the tops of their regions and are still
  // found by name; the cone's and frustum's are gone.
  EXPECT_EQ(e->ownedLineCount, 1);
  EXPECT_EQ(e->ownedYuanCount, 2);
  EXPECT_EQ(model::FindLine(*e, "柱1轴"), model::kFirstOwnedLineSlot);
  EXPECT_EQ(model::FindYuan(*e, "柱1底"), model::kFirstOwnedCircleSlot);
  EXPECT_EQ(model::FindYuan(*e, "柱1顶"), model::kFirstOwnedCircleSlot - 1);
  for (const char* gone : {"锥1轴", "锥1底", "台1轴", "台1底", "台1顶"}) {
    EXPECT_LT(model::FindLine(*e, gone), 0) << gone;
    EXPECT_LT(model::FindYuan(*e, gone), 0) << gone;
  }
  EXPECT_EQ(e->linePool[model::kFirstOwnedLineSlot - 1], nullptr);
  EXPECT_EQ(e->yuanPool[model::kFirstOwnedCircleSlot - 2], nullptr);
  EXPECT_EQ(Log(), (LogNames{{model::otPoint, "B"}, {model::otPoint, "C"}, {model::otLine, "BC"},
                             {model::otSolid, "柱1"}, {model::otDevice, "框C"}}));
  EXPECT_EQ(e->selCount, 0);
  EXPECT_EQ(e->modifiedCount, modified + 1);
  EXPECT_TRUE(NoMarks());
}

TEST_F(DeleteTest, SegmentLeavesItsEndsAndTheirMidpoint) {
  f.Point("A", 0, 0, 0);
  f.Point("B", 1, 0, 0);
  f.Line("AB", "A", "B");
  f.DerivedPoint("M", model::pdMidpoint, {model::otPoint, "A"}, {model::otPoint, "B"});
  Select({{model::otLine, 0}});
  ASSERT_TRUE(DeleteSelection(*e));
  EXPECT_EQ(Names(e->dotPool, e->dotCount), (NameList{"A", "B", "M"}));
  EXPECT_EQ(e->lineCount, 0);
  EXPECT_EQ(Log(), (LogNames{{1, "A"}, {1, "B"}, {1, "M"}}));
}

// Deleting the first of two solids: the second's own line and circles move up and it finds them.
TEST_F(DeleteTest, FirstSolidGoesAndTheSecondKeepsItsOwnObjects) {
  f.Point("A", 0, 0, 0);
  f.Point("B", 0, 0, 2);
  f.Point("C", 3, 0, 0);
  f.Point("D", 3, 0, 2);
  f.Solid("柱1", model::skCylinder, "A", "B");
  f.Sphere("球1", "C", "D");
  f.Solid("锥2", model::skCone, "C", "D");
  Select({{model::otSolid, 0}});
  ASSERT_TRUE(DeleteSelection(*e));
  EXPECT_EQ(Names(e->yuanzuiPool, e->yuanzuiCount), (NameList{"锥2"}));
  EXPECT_EQ(Names(e->qiuPool, e->qiuCount), (NameList{"球1"}));
  EXPECT_EQ(e->ownedLineCount, 2);
  EXPECT_EQ(e->ownedYuanCount, 2);
  EXPECT_EQ(model::FindLine(*e, "球1轴"), model::kFirstOwnedLineSlot);
  EXPECT_EQ(model::FindLine(*e, "锥2轴"), model::kFirstOwnedLineSlot - 1);
  EXPECT_EQ(model::FindYuan(*e, "球1圆"), model::kFirstOwnedCircleSlot);
  EXPECT_EQ(model::FindYuan(*e, "锥2底"), model::kFirstOwnedCircleSlot - 1);
  EXPECT_EQ(Names(e->dotPool, e->dotCount), (NameList{"A", "B", "C", "D"}));
}

// Two selected text boxes, the first bound to a variable on point P that is selected before
// them: the marking pass removes the first box with its variable and the second moves down one
// slot; it must still be the one deleted, and the unselected box after it stays.
TEST_F(DeleteTest, SelectedDevicesAreFoundByNameAfterTheMarkingMovesThem) {
  f.Point("P", 0, 0, 0);
  const int px = f.PointAttribute("px", "P", "x");
  f.TextBox("框1", px);
  f.TextBox("框2", 0);
  f.TextBox("框3", 0);
  Select({{model::otPoint, 0}, {model::otDevice, 0}, {model::otDevice, 1}});
  ASSERT_TRUE(DeleteSelection(*e));
  EXPECT_EQ(Names(e->fxblPool, e->fxblCount), (NameList{"框3"}));
  EXPECT_EQ(Log(), (LogNames{{model::otDevice, "框3"}}));
}

TEST_F(DeleteTest, TwoIndependentPointsGoTogether) {
  f.Point("A", 0, 0, 0);
  f.Point("B", 1, 0, 0);
  f.Point("C", 2, 0, 0);
  Select({{model::otPoint, 2}, {model::otPoint, 0}});
  ASSERT_TRUE(DeleteSelection(*e));
  EXPECT_EQ(Names(e->dotPool, e->dotCount), (NameList{"B"}));
  EXPECT_EQ(Log(), (LogNames{{1, "B"}}));
}

// Fixed and owned objects are never packed away: selected, they lose their dependants but stay,
// and keep no mark that a later delete would trip over.
TEST_F(DeleteTest, FixedAndOwnedObjectsStayUnmarked) {
  f.Point("A", 0, 0, 0);
  f.Point("B", 0, 0, 2);
  f.Solid("锥1", model::skCone, "A", "B");
  f.DerivedPoint("Q", model::pdOnObject, {model::otLine, "坐标轴X"});
  Select({{model::otPoint, model::kOriginSlot},
          {model::otLine, model::kAxisXSlot},
          {model::otPlane, model::FindMian(*e, "XY面")},
          {model::otLine, model::FindLine(*e, "锥1轴")},
          {model::otCircle, model::FindYuan(*e, "锥1底")}});
  ASSERT_TRUE(DeleteSelection(*e));
  EXPECT_EQ(Names(e->dotPool, e->dotCount), (NameList{"A", "B"}));
  EXPECT_GE(model::FindLine(*e, "锥1轴"), 0);
  EXPECT_GE(model::FindYuan(*e, "锥1底"), 0);
  EXPECT_NE(e->dotPool[model::kOriginSlot], nullptr);
  EXPECT_TRUE(NoMarks());

  // A later delete of B removes the solid and its own objects, nothing more.
  Select({{model::otPoint, 1}});
  ASSERT_TRUE(DeleteSelection(*e));
  EXPECT_EQ(Names(e->dotPool, e->dotCount), (NameList{"A"}));
  EXPECT_EQ(e->ownedLineCount, 0);
  EXPECT_EQ(e->ownedYuanCount, 0);
  EXPECT_NE(e->linePool[model::kAxisXSlot], nullptr);
}

TEST_F(DeleteTest, NothingHappensWhileTheAnimationTimerRuns) {
  f.Point("A", 0, 0, 0);
  Select({{model::otPoint, 0}});
  e->animTimerEnabled = true;
  const int modified = e->modifiedCount;
  EXPECT_FALSE(DeleteSelection(*e));
  EXPECT_EQ(e->dotCount, 1);
  EXPECT_EQ(e->selCount, 1);
  EXPECT_EQ(e->modifiedCount, modified);
}

// A point bound to a segment built on it: the walk ends and both go.
TEST_F(DeleteTest, CycleOfDependantsEnds) {
  f.Point("A", 0, 0, 0);
  f.Point("B", 1, 0, 0);
  f.Line("AB", "A", "B");
  f.DerivedPoint("C", model::pdOnObject, {model::otLine, "AB"});
  e->dotPool[0]->derivation = model::pdOnObject;
  e->dotPool[0]->parent1Type = model::otLine;
  e->dotPool[0]->parent1Name = "AB";
  Select({{model::otPoint, 1}});
  ASSERT_TRUE(DeleteSelection(*e));
  EXPECT_EQ(e->dotCount, 0);
  EXPECT_EQ(e->lineCount, 0);
  EXPECT_EQ(e->buildLogCount, 0);
}

}  // namespace
}  // namespace editing
