/*
 * Checks how the engine shares out its fixed tables: ordinary objects fill from slot 0 upward,
 * owned ones fill downward from the top, and the origin, axes and fixed planes sit in reserved
 * high slots outside the counters. The fixture gives a test its own heap engine; the test creates
 * objects or sets counters, then reads the pools directly. The two placing helpers keep one order:
 * ask for the slot, fill it, raise the owned count. The closing tests cover the room left in the
 * tables and the default values of new records.
 */
#include "model/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace model {
namespace {

class EngineTest : public ::testing::Test {
 protected:
  // The engine is large (its tables and log are inline), so it lives on the heap.
  std::unique_ptr<Engine> e = std::make_unique<Engine>();
};

TEST_F(EngineTest, NarrowLiteralsAreGbkBytes) {
  // In GBK the two characters take two bytes apiece, four in all. Under UTF-8 they would take six
  // and this comparison would fail, so it detects a build whose narrow literals have another
  // encoding.
  const std::string origin = "原点";
  EXPECT_EQ(origin, std::string("\xD4\xAD\xB5\xE3"));
}

TEST_F(EngineTest, FixedObjectsSitInReservedSlotsOutsideEveryCount) {
  e->CreateFixedObjects();

  // A fatal check, because the lines below dereference the pointer; a null one ends the test here
  // instead of crashing it.
  ASSERT_NE(e->dotPool[999], nullptr);
  EXPECT_EQ(e->dotPool[999]->name, "原点");
  EXPECT_EQ(e->dotPool[999]->x, 0.0f);
  EXPECT_EQ(e->dotPool[999]->y, 0.0f);
  EXPECT_EQ(e->dotPool[999]->z, 0.0f);
  EXPECT_EQ(e->dotPool[999]->derivation, pdFree);

  struct Axis {
    int slot;
    std::string name;
    float x1, y1, z1, x2, y2, z2;
  };
  // Pools are numbered independently: slot 999 holds the origin among the points and the Z axis
  // among the lines.
  const Axis axes[] = {
      {997, "坐标轴X", -20, 0, 0, 20, 0, 0},
      {998, "坐标轴Y", 0, -40, 0, 0, 40, 0},
      {999, "坐标轴Z", 0, 0, -20, 0, 0, 20},
  };
  for (const Axis& a : axes) {
    SCOPED_TRACE(a.slot);
    const auto& l = e->linePool[a.slot];
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->name, a.name);
    EXPECT_EQ(l->end1Name, "自动");
    EXPECT_EQ(l->end2Name, "自动");
    EXPECT_EQ(l->kind, lkSegment);
    EXPECT_EQ(l->derivation, ldTwoPoints);
    EXPECT_EQ(l->x1, a.x1);
    EXPECT_EQ(l->y1, a.y1);
    EXPECT_EQ(l->z1, a.z1);
    EXPECT_EQ(l->x2, a.x2);
    EXPECT_EQ(l->y2, a.y2);
    EXPECT_EQ(l->z2, a.z2);
  }

  struct Plane {
    int slot;
    std::string name;
    int kind;
    float a, b, c, d;
  };
  // LS面 and XY面 have the same equation, z = 0, so slot, name and kind are what tell them apart.
  const Plane planes[] = {
      {996, "LS面", pkTemporary, 0, 0, 1, 0},
      {997, "XY面", pkCoordinate, 0, 0, 1, 0},
      {998, "XZ面", pkCoordinate, 0, 1, 0, 0},
      {999, "YZ面", pkCoordinate, 1, 0, 0, 0},
  };
  for (const Plane& p : planes) {
    SCOPED_TRACE(p.slot);
    const auto& m = e->mianPool[p.slot];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, p.name);
    EXPECT_EQ(m->kind, p.kind);
    EXPECT_EQ(m->vertexCount, 0);
    EXPECT_EQ(m->a, p.a);
    EXPECT_EQ(m->b, p.b);
    EXPECT_EQ(m->c, p.c);
    EXPECT_EQ(m->d, p.d);
  }

  // Nothing else was made: the ordinary and owned regions are empty.
  EXPECT_EQ(e->dotPool[0], nullptr);
  // Slots 998, 996 and 995 lie just below the reserved ones of their pools, so an object created
  // one slot too low would show here.
  EXPECT_EQ(e->dotPool[998], nullptr);
  EXPECT_EQ(e->linePool[0], nullptr);
  EXPECT_EQ(e->linePool[996], nullptr);
  EXPECT_EQ(e->mianPool[995], nullptr);
  EXPECT_EQ(e->yuanPool[999], nullptr);

  // The counters must stay 0 even though the pools now hold objects, so a loop running up to
  // dotCount, for instance, does not reach the origin in slot 999.
  const int counts[] = {e->dotCount,       e->lineCount,     e->ownedLineCount, e->mianCount, e->yuanCount,
                        e->ownedYuanCount, e->yuanzuiCount,  e->qiuCount,       e->fxblCount, e->cxCount,
                        e->vars.count,     e->buildLogCount, e->selCount};
  for (int c : counts) EXPECT_EQ(c, 0);
}

TEST_F(EngineTest, FreeFixedObjectsEmptiesOnlyTheReservedSlots) {
  e->CreateFixedObjects();
  // An ordinary point set by hand, with its count, to show that freeing the fixed objects leaves
  // slot 0 alone.
  e->dotPool[0] = std::make_unique<Engine::dot>();
  e->dotCount = 1;

  e->FreeFixedObjects();

  EXPECT_EQ(e->dotPool[999], nullptr);
  for (int slot = 997; slot <= 999; ++slot) EXPECT_EQ(e->linePool[slot], nullptr) << slot;
  for (int slot = 996; slot <= 999; ++slot) EXPECT_EQ(e->mianPool[slot], nullptr) << slot;
  EXPECT_NE(e->dotPool[0], nullptr);

  // Creating them again after a free gives the same objects.
  e->CreateFixedObjects();
  ASSERT_NE(e->mianPool[996], nullptr);
  EXPECT_EQ(e->mianPool[996]->kind, pkTemporary);
}

// Places an owned line and an owned circle the way a solid or sphere command does.
int AddOwnedLine(Engine& e) {
  // The slot is asked for while the count still leaves out the new line: with no owned lines the
  // tests expect 996, with one they expect 995.
  const int slot = e.NextOwnedLineSlot();
  e.linePool[slot] = std::make_unique<Engine::line>();
  ++e.ownedLineCount;
  return slot;
}

int AddOwnedCircle(Engine& e) {
  const int slot = e.NextOwnedCircleSlot();
  e.yuanPool[slot] = std::make_unique<Engine::yuan>();
  ++e.ownedYuanCount;
  return slot;
}

TEST_F(EngineTest, OwnedObjectsFillDownwardFromTheirTopSlots) {
  e->CreateFixedObjects();

  // A cylinder: one axis line and two circles.
  EXPECT_EQ(AddOwnedLine(*e), 996);
  // Circles have no reserved slots, so the first owned one takes 999, while owned lines must start
  // below the three axes.
  EXPECT_EQ(AddOwnedCircle(*e), 999);
  EXPECT_EQ(AddOwnedCircle(*e), 998);
  // A sphere next: one line and one circle.
  EXPECT_EQ(AddOwnedLine(*e), 995);
  EXPECT_EQ(AddOwnedCircle(*e), 997);

  // The axes above the owned lines are untouched.
  EXPECT_EQ(e->linePool[997]->name, "坐标轴X");
}

TEST_F(EngineTest, LineAndCircleRoomCountsBothRegions) {
  struct Case {
    int ordinary, owned, adding;
    bool fits;
  };
  // Lines: ordinary slots 0.. and owned slots 996 downward share 997 slots.
  const Case lines[] = {
      {0, 0, 1, true},   {996, 0, 1, true},  {997, 0, 1, false},  {996, 1, 1, false},
      {0, 996, 1, true}, {0, 997, 1, false}, {500, 495, 2, true}, {500, 496, 2, false},
  };
  // Only the counters are set and the pools stay empty, so the answer has to come from the counts.
  // 500 + 495 + 2 = 997 just fits; 500 + 496 + 2 = 998 does not.
  for (const Case& c : lines) {
    e->lineCount = c.ordinary;
    e->ownedLineCount = c.owned;
    EXPECT_EQ(e->CanAddLines(c.adding), c.fits) << c.ordinary << "+" << c.owned << "+" << c.adding;
  }

  // Circles: ordinary slots 0.. and owned slots 999 downward share all 1000 slots.
  const Case circles[] = {
      {999, 0, 1, true}, {1000, 0, 1, false}, {999, 1, 1, false},
      {0, 999, 1, true}, {998, 0, 2, true},   {998, 1, 2, false},
  };
  // With no fixed circles the limit is the full 1000: 998 + 0 + 2 fits exactly, 998 + 1 + 2 = 1001
  // is refused.
  for (const Case& c : circles) {
    e->yuanCount = c.ordinary;
    e->ownedYuanCount = c.owned;
    EXPECT_EQ(e->CanAddCircles(c.adding), c.fits) << c.ordinary << "+" << c.owned << "+" << c.adding;
  }
}

TEST_F(EngineTest, LogAndSelectionRefuseWhenFull) {
  // The check is tried on both sides of the limit: with 1999 entries one more fits, with 2000 none
  // does.
  e->buildLogCount = 1999;
  EXPECT_TRUE(e->CanAddLogEntry());
  e->buildLogCount = 2000;
  EXPECT_FALSE(e->CanAddLogEntry());

  e->selCount = 999;
  EXPECT_TRUE(e->CanSelectMore());
  e->selCount = 1000;
  EXPECT_FALSE(e->CanSelectMore());
}

TEST_F(EngineTest, NewRecordsStartWithTheirConstantDefaults) {
  // The records are built directly, without an engine, so these values come from the record types
  // themselves.
  const Engine::dot d;
  EXPECT_EQ(d.spareReal1, 6.0f);
  EXPECT_EQ(d.spareReal2, 5.495f);
  EXPECT_EQ(d.position, 0.0f);
  EXPECT_EQ(d.visible, 1);
  EXPECT_EQ(d.defined, 1);
  EXPECT_EQ(d.parent1Type, 0);
  EXPECT_EQ(d.deleted, 0);

  const Engine::line l;
  EXPECT_EQ(l.labelPos, 0.5f);
  EXPECT_EQ(l.spareReal, -6.0f);
  EXPECT_EQ(l.kind, lkSegment);
  EXPECT_EQ(l.derivation, ldTwoPoints);
  EXPECT_EQ(l.startArrow, 0);
  EXPECT_EQ(l.endArrow, 0);

  const Engine::mian m;
  EXPECT_EQ(m.kind, pkCoordinate);
  EXPECT_EQ(m.vertexCount, 0);
  EXPECT_EQ(m.filled, 0);
  EXPECT_EQ(m.defined, 1);

  const Engine::yuan y;
  EXPECT_EQ(y.kind, 0);
  // The f suffix matters: 0.1 as a double differs from the stored float, and this exact comparison
  // would fail.
  EXPECT_EQ(y.angleStep, 0.1f);
  EXPECT_EQ(y.labelPos, 30);

  const Engine::qiu q;
  EXPECT_EQ(q.radius, 3.0f);
  EXPECT_EQ(q.angleStep, 0.05f);

  const Engine::fxbl f;
  EXPECT_EQ(f.kind, dkTextBox);
  EXPECT_EQ(f.boundVar, -1);
  EXPECT_EQ(f.inactive, 0);
  EXPECT_EQ(f.framed, 0);
  EXPECT_EQ(f.visible, 1);

  const auto c = std::make_unique<Engine::cx>();
  EXPECT_EQ(c->kind, prClickEvent);
  EXPECT_EQ(c->spareInt, 10);
  EXPECT_EQ(c->textLineCount, 0);
  EXPECT_TRUE(c->deviceName.empty());
}

}  // namespace
}  // namespace model
