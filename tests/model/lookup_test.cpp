#include "model/lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "model/reset.h"
#include "recording_engine.h"

namespace model {
namespace {

using testing::AddDot;
using testing::AddNamed;
using testing::MakeEngine;

TEST(LookupTest, FixedObjectsAreFoundInAnEmptyDocument) {
  auto e = MakeEngine();
  e->CreateFixedObjects();
  clearqj(*e);

  const struct {
    int (*find)(const Engine&, std::string_view);
    const char* name;
    int slot;
  } cases[] = {
      {FindDot, "原点", 999},     {FindLine, "坐标轴X", 997}, {FindLine, "坐标轴Y", 998},
      {FindLine, "坐标轴Z", 999}, {FindMian, "LS面", 996},    {FindMian, "XY面", 997},
      {FindMian, "XZ面", 998},    {FindMian, "YZ面", 999},    {FindBl, "t", 0},
      {FindCx, "程序A", 0},       {FindCx, "程序B", 1},       {FindDot, "A", -1},
      {FindFxbl, "辅A", -1},      {FindYuan, "圆A", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.find(*e, c.name), c.slot) << c.name;
}

TEST(LookupTest, NamesAreComparedByteForByte) {
  auto e = MakeEngine();
  e->CreateFixedObjects();
  AddDot(*e, "A");
  AddDot(*e, "a");
  AddDot(*e, "A2");
  AddDot(*e, "原点");  // an ordinary point comes before the origin

  const struct {
    const char* name;
    int slot;
  } cases[] = {{"A", 0}, {"a", 1}, {"A2", 2}, {"原点", 3}, {"A ", -1}, {"", -1}, {"原", -1}};
  for (const auto& c : cases) EXPECT_EQ(FindDot(*e, c.name), c.slot) << c.name;
}

TEST(LookupTest, OwnedCirclesAndLinesAreFoundOnlyInsideTheirRegions) {
  auto e = MakeEngine();
  e->CreateFixedObjects();
  AddNamed<Engine::yuan>(e->yuanPool, e->yuanCount, "圆A");

  // A record in the top slot that no owned count covers is not compared.
  e->yuanPool[999] = std::make_unique<Engine::yuan>();
  e->yuanPool[999]->name = "圆B";
  EXPECT_EQ(FindYuan(*e, "圆B"), -1);
  e->ownedYuanCount = 1;
  EXPECT_EQ(FindYuan(*e, "圆B"), 999);
  EXPECT_EQ(FindYuan(*e, "圆A"), 0);

  e->linePool[996] = std::make_unique<Engine::line>();
  e->linePool[996]->name = "线A";
  EXPECT_EQ(FindLine(*e, "线A"), -1);
  e->ownedLineCount = 1;
  EXPECT_EQ(FindLine(*e, "线A"), 996);

  // A record past the count is not compared either.
  e->dotPool[0] = std::make_unique<Engine::dot>();
  e->dotPool[0]->name = "P";
  EXPECT_EQ(FindDot(*e, "P"), -1);
}

// The index gives what the Find functions give: first slot in their search order, fixed and owned
// records, names past a count left out.
TEST(LookupTest, NameIndexAgreesWithTheFindFunctions) {
  auto e = MakeEngine();
  e->CreateFixedObjects();
  for (const char* n : {"A", "B", "A", "原点", "C"}) AddDot(*e, n);
  for (const char* n : {"线A", "坐标轴X", "线A"}) AddNamed<Engine::line>(e->linePool, e->lineCount, n);
  AddNamed<Engine::mian>(e->mianPool, e->mianCount, "XY面");
  AddNamed<Engine::yuan>(e->yuanPool, e->yuanCount, "圆A");
  for (int slot : {996, 995}) {
    e->linePool[slot] = std::make_unique<Engine::line>();
    e->linePool[slot]->name = slot == 996 ? "线B" : "线A";
    e->yuanPool[slot + 3] = std::make_unique<Engine::yuan>();
    e->yuanPool[slot + 3]->name = slot == 996 ? "圆B" : "圆A";
  }
  e->ownedLineCount = 2;
  e->ownedYuanCount = 1;  // 圆A in slot 998 lies past the owned count
  e->dotPool[900] = std::make_unique<Engine::dot>();
  e->dotPool[900]->name = "D";  // past the count

  const NameIndex index(*e);
  for (const char* n : {"A", "B", "C", "D", "原点", "", "a"}) EXPECT_EQ(index.Dot(n), FindDot(*e, n)) << n;
  for (const char* n : {"线A", "线B", "坐标轴X", "坐标轴Y", "坐标轴Z", "线C"})
    EXPECT_EQ(index.Line(n), FindLine(*e, n)) << n;
  for (const char* n : {"XY面", "LS面", "YZ面", "面A"}) EXPECT_EQ(index.Mian(n), FindMian(*e, n)) << n;
  for (const char* n : {"圆A", "圆B", "圆C"}) EXPECT_EQ(index.Yuan(n), FindYuan(*e, n)) << n;
  EXPECT_EQ(index.Dot("A"), 0);
  EXPECT_EQ(index.Dot("原点"), 3);
  EXPECT_EQ(index.Dot("D"), -1);
  EXPECT_EQ(index.Line("坐标轴X"), 1);
  EXPECT_EQ(index.Yuan("圆B"), 999);

  // Stale counts reach no further than the table.
  e->dotCount = 1 << 30;
  e->ownedLineCount = 1 << 30;
  const NameIndex stale(*e);
  EXPECT_EQ(stale.Dot("D"), FindDot(*e, "D"));
  EXPECT_EQ(stale.Line("线B"), FindLine(*e, "线B"));
}

}  // namespace
}  // namespace model
