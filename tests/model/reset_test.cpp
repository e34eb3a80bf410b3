/*
 * Checks that clearqj empties a document's tables and puts its settings back while the fixed
 * objects stay, in its ordinary and its player form, and then checks adding and removing build log
 * entries. The fixture makes the fixed objects and resets once; a test fills the tables or spoils
 * the settings, resets again and inspects what is left. Solids and spheres own lines and circles
 * that share the pools with ordinary ones but have counts of their own, and the owner refers to
 * them by name.
 */
#include "model/reset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lookup.h"
#include "model/names.h"
#include "model/records.h"
#include "recording_engine.h"

namespace model {
namespace {

using testing::AddDot;
using testing::AddNamed;
using testing::MakeEngine;
using testing::RecordingEngine;

// The owned objects of solids and spheres, placed as their commands place them.
std::string AddOwnedCircle(Engine& e) {
  // The slot has to be asked for before the count rises, and NewYuan needs a record already in it.
  // ownedYuanCount rises instead of yuanCount, so ordinary circles keep their own run of slots.
  const int slot = e.NextOwnedCircleSlot();
  e.yuanPool[slot] = std::make_unique<Engine::yuan>();
  EXPECT_TRUE(NewYuan(e, slot));
  ++e.ownedYuanCount;
  return e.yuanPool[slot]->name;
}

// Works as for an owned circle, but places no record first because NewLine makes one. The returned
// name is what the owner stores to refer to the line.
std::string AddOwnedLine(Engine& e) {
  const int slot = e.NextOwnedLineSlot();
  EXPECT_TRUE(NewLine(e, slot));
  ++e.ownedLineCount;
  return e.linePool[slot]->name;
}

// Makes the owner first and then its parts: one line, and one circle for a cone or two for another
// kind. The reference s stays good meanwhile, since the record lives on the heap and the pool
// holds a pointer to it.
void AddSolid(Engine& e, int kind) {
  Engine::yuanzui& s = AddNamed<Engine::yuanzui>(e.yuanzuiPool, e.yuanzuiCount, *NextYuanzuiName(e));
  s.kind = kind;
  s.circle1Name = AddOwnedCircle(e);
  s.axisLineName = AddOwnedLine(e);
  if (kind != skCone) s.circle2Name = AddOwnedCircle(e);
}

void AddSphere(Engine& e) {
  Engine::qiu& q = AddNamed<Engine::qiu>(e.qiuPool, e.qiuCount, *NextQiuName(e));
  q.circleName = AddOwnedCircle(e);
  q.axisLineName = AddOwnedLine(e);
}

// Every slot of a table is empty but the fixed ones.
template <class Pool>
std::vector<int> OccupiedSlots(const Pool& pool) {
  // The scan covers the whole table, not just the counted part, so a record left behind above a
  // zero count still shows.
  std::vector<int> slots;
  for (int i = 0; i < kTableSize; ++i)
    if (pool[i]) slots.push_back(i);
  return slots;
}

class ResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed objects are made once here, and the tests expect later resets to keep them. The
    // reset below already calls the hook, hence the zeroed counter: a test then sees the calls of
    // its own reset alone.
    e->CreateFixedObjects();
    clearqj(*e);
    e->afterResetCalls = 0;
  }

  // A document with some of everything, ordinary objects made before and between the solids.
  void FillDocument() {
    // A failed ASSERT in here leaves this method, not the test that called it. Each object is
    // counted right after it is filled, since the initialisers do not count.
    for (int i = 0; i < 5; ++i) {
      e->dotPool[i] = std::make_unique<Engine::dot>();
      ASSERT_TRUE(NewDot(*e, i));
      ++e->dotCount;
    }
    ASSERT_TRUE(NewLine(*e, 0));
    ++e->lineCount;
    e->yuanPool[0] = std::make_unique<Engine::yuan>();
    ASSERT_TRUE(NewYuan(*e, 0));
    ++e->yuanCount;
    AddSolid(*e, skCylinder);
    AddSolid(*e, skCylinder);
    AddSphere(*e);
    AddSolid(*e, skCone);
    // Six owned circles exist by now, yet this ordinary one goes in slot 1, because yuanCount
    // stands at 1.
    e->yuanPool[1] = std::make_unique<Engine::yuan>();
    ASSERT_TRUE(NewYuan(*e, 1));
    ++e->yuanCount;
    e->mianPool[0] = std::make_unique<Engine::mian>();
    ASSERT_TRUE(NewMian(*e, 0));
    ++e->mianCount;
    e->fxblPool[0] = std::make_unique<Engine::fxbl>();
    ASSERT_TRUE(NewFxbl(*e, 0));
    ++e->fxblCount;
    e->cxPool[2] = std::make_unique<Engine::cx>();
    ASSERT_TRUE(NewCx(*e, 2));
    ++e->cxCount;
    e->vars.items[1].name = *NextBlName(*e);
    e->vars.items[1].valid = 0;
    e->vars.items[1].valueType = vtString;
    e->vars.items[1].evalMark = 1;
    e->vars.count = 2;
    e->vars.items[0].value = "12.5";  // the clock ran
    ASSERT_TRUE(AppendLogEntry(*e, otPoint, 0));
    e->selList[0] = {otPoint, 0};
    e->selCount = 1;
    // The two cylinders, the sphere and the cone have one line each, which makes 4. Their circles
    // are 2 + 2 + 1 + 1 = 6.
    ASSERT_EQ(e->ownedLineCount, 4);
    ASSERT_EQ(e->ownedYuanCount, 6);
  }

  std::unique_ptr<RecordingEngine> e = MakeEngine();
};

TEST_F(ResetTest, EmptiesEveryTableButKeepsTheFixedObjects) {
  FillDocument();
  clearqj(*e);

  // Programs and variables are left out of this list because an ordinary reset ends with two
  // programs and one variable.
  const int counts[] = {e->dotCount,  e->lineCount,      e->ownedLineCount, e->mianCount,
                        e->yuanCount, e->ownedYuanCount, e->yuanzuiCount,   e->qiuCount,
                        e->fxblCount, e->buildLogCount,  e->selCount};
  for (int c : counts) EXPECT_EQ(c, 0);

  EXPECT_EQ(OccupiedSlots(e->dotPool), std::vector<int>{999});
  EXPECT_EQ(OccupiedSlots(e->linePool), (std::vector<int>{997, 998, 999}));
  EXPECT_EQ(OccupiedSlots(e->mianPool), (std::vector<int>{996, 997, 998, 999}));
  EXPECT_TRUE(OccupiedSlots(e->yuanPool).empty());
  EXPECT_TRUE(OccupiedSlots(e->yuanzuiPool).empty());
  EXPECT_TRUE(OccupiedSlots(e->qiuPool).empty());
  EXPECT_TRUE(OccupiedSlots(e->fxblPool).empty());
  EXPECT_EQ(OccupiedSlots(e->cxPool), (std::vector<int>{0, 1}));

  EXPECT_EQ(e->dotPool[999]->name, "原点");
  EXPECT_EQ(e->linePool[997]->name, "坐标轴X");
  EXPECT_EQ(e->linePool[999]->name, "坐标轴Z");
  EXPECT_EQ(e->mianPool[996]->name, "LS面");
  EXPECT_EQ(e->mianPool[999]->name, "YZ面");
}

TEST_F(ResetTest, MakesTheClockVariableAndTheTwoEventProgramsAgain) {
  FillDocument();
  clearqj(*e);

  EXPECT_EQ(e->vars.count, 1);
  const Engine::bl& t = e->vars.items[0];
  EXPECT_EQ(t.name, "t");
  EXPECT_EQ(t.source, vsFree);
  EXPECT_EQ(t.valueType, vtNumber);
  EXPECT_EQ(t.value, "0");
  EXPECT_EQ(FindBl(*e, "t"), 0);
  // This goes through the whole variable table, so items beyond the count must be put back too,
  // such as item 1 with its cleared valid flag and its set mark.
  for (const Engine::bl& v : e->vars.items) {
    EXPECT_EQ(v.valid, 1);
    EXPECT_EQ(v.evalMark, 0);
  }
  EXPECT_EQ(e->vars.items[1].name, "");
  EXPECT_EQ(e->vars.items[1].valueType, vtString);  // a reset keeps the value types

  ASSERT_EQ(e->cxCount, 2);
  const struct {
    const char* name;
    int kind;
  } programs[] = {{"程序A", prClockEvent}, {"程序B", prMoveEvent}};
  for (int i = 0; i < 2; ++i) {
    const Engine::cx& c = *e->cxPool[i];
    EXPECT_EQ(c.name, programs[i].name);
    EXPECT_EQ(c.kind, programs[i].kind);
    // NewCx leaves 10 in this field, so the reset has to set -1 itself for its two programs.
    EXPECT_EQ(c.spareInt, -1);
    EXPECT_EQ(c.textLineCount, 0);
    EXPECT_EQ(c.deviceName, "");
  }

  EXPECT_EQ(NextCxName(*e), "程序C");
  EXPECT_EQ(NextDotName(*e), "A");
  EXPECT_EQ(NextLineName(*e), "线A");
  EXPECT_EQ(NextBlName(*e), "a");
  EXPECT_TRUE(e->messages.empty());
}

TEST_F(ResetTest, PutsTheDocumentSettingsBackAndCallsTheHookOnce) {
  e->webIntro = "课件";
  e->runState = 1;
  e->nextDeviceX = 110;
  e->nextDeviceY = 40;
  e->projection = pjIsometric;
  e->showAxes = 0;
  e->backColor = 0x123456;
  e->curColor = 0xFF;
  e->foreColor = 0xFF00;
  for (int* counter : {&e->dotNameCounter, &e->lineNameCounter, &e->mianNameCounter, &e->yuanNameCounter,
                       &e->yuanzuiNameCounter, &e->qiuNameCounter, &e->fxblNameCounter, &e->blNameCounter,
                       &e->cxNameCounter})
    *counter = 30;
  e->clockStep = 1;
  e->clockTimerEnabled = true;
  e->animTimerEnabled = true;
  e->animPaused = 1;
  e->animCount = 3;
  e->dragKind = 2;
  e->dragIndex = 5;
  e->centreMark = "A";
  e->mirrorMark = "面A";
  e->axisMark = "线A";
  e->vectorMarkStart = "B";
  e->vectorMarkEnd = "C";
  e->valueDecimals = 5;
  e->pluginCounter = 4;
  e->modifiedCount = 9;
  e->toolMode = 10;
  e->toolState = 2;
  // Settings a reset leaves alone.
  e->originX = 123;
  e->scale = 40;
  e->showLabels = 1;
  e->showPointAuxLines = 0;
  e->labelFontSize = 20;
  e->deviceFontName = "黑体";
  e->curLineWidth = 4;

  clearqj(*e);

  EXPECT_EQ(e->webIntro, "");
  EXPECT_EQ(e->runState, 0);
  EXPECT_EQ(e->nextDeviceX, 10);
  EXPECT_EQ(e->nextDeviceY, 10);
  EXPECT_EQ(e->projection, pjOblique);
  EXPECT_EQ(e->showAxes, 1);
  EXPECT_EQ(e->backColor, 0xFFFFFFu);
  EXPECT_EQ(e->curColor, 0u);
  EXPECT_EQ(e->foreColor, 0u);
  // Set after the two event programs took "程序A" and "程序B", so the program counter too.
  const int counters[] = {e->dotNameCounter,  e->lineNameCounter,    e->mianNameCounter,
                          e->yuanNameCounter, e->yuanzuiNameCounter, e->qiuNameCounter,
                          e->fxblNameCounter, e->blNameCounter,      e->cxNameCounter};
  for (int c : counters) EXPECT_EQ(c, -1);
  EXPECT_EQ(e->clockStep, 0.05f);
  EXPECT_FALSE(e->clockTimerEnabled);
  EXPECT_FALSE(e->animTimerEnabled);
  EXPECT_EQ(e->animPaused, 0);
  EXPECT_EQ(e->animCount, 0);
  EXPECT_EQ(e->dragKind, 0);
  EXPECT_EQ(e->dragIndex, 0);
  EXPECT_EQ(e->centreMark + e->mirrorMark + e->axisMark + e->vectorMarkStart + e->vectorMarkEnd, "");
  EXPECT_EQ(e->valueDecimals, 2);
  EXPECT_EQ(e->pluginCounter, 1);
  EXPECT_EQ(e->modifiedCount, 0);
  EXPECT_EQ(e->toolMode, 0);
  EXPECT_EQ(e->toolState, 0);
  EXPECT_EQ(e->afterResetCalls, 1);

  EXPECT_EQ(e->originX, 123);
  EXPECT_EQ(e->scale, 40.0f);
  EXPECT_EQ(e->showLabels, 1);
  EXPECT_EQ(e->showPointAuxLines, 0);
  EXPECT_EQ(e->labelFontSize, 20);
  EXPECT_EQ(e->deviceFontName, "黑体");
  EXPECT_EQ(e->curLineWidth, 4);
}

// The players' reset: the same emptying and settings, but no event programs (every program comes
// from the document) and the tool kept, so a free rotation stays on.
TEST_F(ResetTest, PlayersResetMakesNoProgramsAndKeepsTheTool) {
  FillDocument();
  e->toolMode = tmFreeRotate;
  e->toolState = 2;
  e->showAxes = 0;
  clearqj(*e, kPlayerReset);

  EXPECT_EQ(e->cxCount, 0);
  EXPECT_TRUE(OccupiedSlots(e->cxPool).empty());
  EXPECT_EQ(e->cxNameCounter, -1);
  // With no program left the first name is free again, where an ordinary reset goes on to 程序C.
  EXPECT_EQ(NextCxName(*e), "程序A");
  EXPECT_EQ(e->toolMode, tmFreeRotate);
  EXPECT_EQ(e->toolState, 2);

  EXPECT_EQ(e->dotCount + e->lineCount + e->ownedLineCount + e->yuanCount + e->ownedYuanCount +
                e->yuanzuiCount + e->qiuCount + e->mianCount + e->fxblCount + e->buildLogCount + e->selCount,
            0);
  EXPECT_EQ(OccupiedSlots(e->dotPool), std::vector<int>{999});
  ASSERT_EQ(e->vars.count, 1);
  EXPECT_EQ(e->vars.items[0].name, "t");
  EXPECT_EQ(e->vars.items[0].value, "0");
  EXPECT_EQ(e->showAxes, 1);
  EXPECT_EQ(e->dotPool[kOriginSlot]->visible, 1);
  EXPECT_EQ(e->afterResetCalls, 1);
}

// A document may name owned objects that are not there, or a fixed object; the owner is freed
// all the same, only owned records are freed, and no owned record outlives the reset.
TEST_F(ResetTest, OwnersWithBrokenNamesFreeOnlyTheirOwnedRecords) {
  AddSolid(*e, skFrustum);
  AddSphere(*e);
  e->yuanzuiPool[0]->circle2Name = "圆Q";                                 // not there
  // Freeing whatever this name finds would take away the fixed X axis, so the reset has to tell
  // owned lines from others before it frees one.
  e->qiuPool[0]->axisLineName = "坐标轴X";                                // a fixed line
  AddNamed<Engine::yuanzui>(e->yuanzuiPool, e->yuanzuiCount, "旋转体B");  // names nothing
  // An owned circle that no owner names.
  AddOwnedCircle(*e);

  // Four owned circles and two owned lines exist now. The frustum's second circle, the extra
  // circle and the sphere's line are named by no owner, so following the names is not enough and
  // the owned slots must be cleared as well.
  clearqj(*e);

  EXPECT_EQ(e->ownedLineCount, 0);
  EXPECT_EQ(e->ownedYuanCount, 0);
  EXPECT_EQ(e->yuanzuiCount, 0);
  EXPECT_EQ(e->qiuCount, 0);
  EXPECT_TRUE(OccupiedSlots(e->yuanPool).empty());
  EXPECT_EQ(OccupiedSlots(e->linePool), (std::vector<int>{997, 998, 999}));
  EXPECT_EQ(e->linePool[997]->name, "坐标轴X");
}

// Counts from a broken document never make the reset free a fixed object or read past a table.
TEST_F(ResetTest, OversizedCountsStopAtTheFixedSlots) {
  // A loop that ran up to this count would reach slot 999 and free the origin. The line and plane
  // counts below would run into the axes and the fixed planes in the same way.
  e->dotCount = kTableSize;
  e->lineCount = kTableSize;
  e->mianCount = kTableSize;
  // This count is larger than the table and the next one is negative, so neither can bound a loop
  // as it stands, and both must still end at 0.
  e->ownedLineCount = kTableSize + 5;
  e->ownedYuanCount = -3;
  e->buildLogCount = kLogCapacity + 1;
  clearqj(*e);
  EXPECT_EQ(OccupiedSlots(e->dotPool), std::vector<int>{999});
  EXPECT_EQ(OccupiedSlots(e->linePool), (std::vector<int>{997, 998, 999}));
  EXPECT_EQ(OccupiedSlots(e->mianPool), (std::vector<int>{996, 997, 998, 999}));
  EXPECT_EQ(e->ownedLineCount, 0);
  EXPECT_EQ(e->ownedYuanCount, 0);
  EXPECT_EQ(e->buildLogCount, 0);
}

// Holds the three log fields that the checks compare. The defaulted == lets two whole logs be
// compared as vectors.
struct Entry {
  int drawType, recalcType, slot;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> LogOf(const Engine& e) {
  std::vector<Entry> entries;
  for (int i = 0; i < e.buildLogCount; ++i)
    entries.push_back({e.BuildLog[i].drawType, e.BuildLog[i].recalcType, e.BuildLog[i].slot});
  return entries;
}

TEST(LogTest, RemovingAnEntryRenumbersTheLaterEntriesOfItsType) {
  auto e = MakeEngine();
  // Removing types 1, 1 with slot 2 drops the fourth entry and closes the gap. The later 1, 1
  // entries go from slots 3 and 4 to 2 and 3, to match a table packed after a deletion. The
  // entries 10, 10 and 1, 2 keep slot 4, since both types must match.
  const Entry start[] = {{1, 1, 0},   {1, 1, 1}, {2, 2, 0}, {1, 1, 2}, {1, 1, 3},
                         {10, 10, 4}, {1, 2, 4}, {1, 1, 4}, {2, 2, 5}};
  for (const Entry& s : start) {
    e->BuildLog[e->buildLogCount] = {99, s.drawType, s.recalcType, s.slot, 5, 6, 7, 8};
    ++e->buildLogCount;
  }

  EXPECT_TRUE(RemoveLogEntry(*e, 1, 1, 2));

  const std::vector<Entry> expected = {{1, 1, 0},   {1, 1, 1}, {2, 2, 0}, {1, 1, 2},
                                       {10, 10, 4}, {1, 2, 4}, {1, 1, 3}, {2, 2, 5}};
  EXPECT_EQ(LogOf(*e), expected);
  // Entries move whole.
  EXPECT_EQ(e->BuildLog[3].reserved, 99);
  EXPECT_EQ(e->BuildLog[3].extra4, 8);

  // No match: nothing changes.
  EXPECT_FALSE(RemoveLogEntry(*e, 1, 1, 9));
  // An entry with drawType 2 and slot 0 exists, but its recalcType is 2, so one matching type is
  // not enough.
  EXPECT_FALSE(RemoveLogEntry(*e, 2, 1, 0));
  EXPECT_EQ(LogOf(*e), expected);

  // The last entry.
  EXPECT_TRUE(RemoveLogEntry(*e, 2, 2, 5));
  EXPECT_EQ(e->buildLogCount, 7);
}

TEST(LogTest, AppendingStopsAtTheCapacity) {
  auto e = MakeEngine();
  e->buildLogCount = kLogCapacity - 1;
  // Appending has to write the entry afresh: reserved and the extra fields checked below go back
  // to 0, and the one type passed in lands in both drawType and recalcType.
  e->BuildLog[kLogCapacity - 1] = {1, 2, 3, 4, 5, 6, 7, 8};  // left over from a removal
  EXPECT_TRUE(AppendLogEntry(*e, otDevice, 12));
  const Engine::LogEntry& last = e->BuildLog[kLogCapacity - 1];
  EXPECT_EQ(
      (std::vector<int>{last.reserved, last.drawType, last.recalcType, last.slot, last.extra1, last.extra4}),
      (std::vector<int>{0, otDevice, otDevice, 12, 0, 0}));
  EXPECT_EQ(e->buildLogCount, kLogCapacity);

  // The capacity must be tested before the write, since the next index would lie past the end of
  // the log.
  EXPECT_FALSE(AppendLogEntry(*e, otPoint, 0));
  EXPECT_EQ(e->buildLogCount, kLogCapacity);
  EXPECT_EQ(e->BuildLog[kLogCapacity - 1].drawType, otDevice);
}

}  // namespace
}  // namespace model
