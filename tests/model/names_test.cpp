#include "model/names.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "model/reset.h"
#include "recording_engine.h"

namespace model {
namespace {

using testing::AddDot;
using testing::MakeEngine;
using testing::RemoveDot;

// One kind of object as the generators see it: how many it holds and how a record is added and
// the last one removed.
struct Kind {
  const char* label;
  std::optional<std::string> (*next)(Engine&);
  int Engine::*counter;
  int limit;
  std::string message;
  std::string lastName;   // the name the generator gives the record that fills the kind
  std::string againName;  // the name given after that record is removed
  std::function<int&(Engine&)> count;
  std::function<void(Engine&, const std::string&)> add;
  std::function<void(Engine&)> removeLast;
};

template <class Record>
Kind TableKind(const char* label, std::optional<std::string> (*next)(Engine&), int Engine::*counter,
               int limit, std::string message, const std::string& lastName,
               std::array<std::unique_ptr<Record>, kTableSize> Engine::*pool, int Engine::*count) {
  return Kind{label,
              next,
              counter,
              limit,
              std::move(message),
              lastName,
              lastName,
              [count](Engine& e) -> int& { return e.*count; },
              [pool, count](Engine& e, const std::string& name) {
                auto r = std::make_unique<Record>();
                r->name = name;
                (e.*pool)[(e.*count)++] = std::move(r);
              },
              [pool, count](Engine& e) { (e.*pool)[--(e.*count)].reset(); }};
}

std::vector<Kind> AllKinds() {
  std::vector<Kind> kinds = {
      TableKind("points", NextDotName, &Engine::dotNameCounter, 994, "点已经用完,不能再用点", "A994",
                &Engine::dotPool, &Engine::dotCount),
      TableKind("lines", NextLineName, &Engine::lineNameCounter, 996, "线已经用完,不能再用线", "线996",
                &Engine::linePool, &Engine::lineCount),
      TableKind("planes", NextMianName, &Engine::mianNameCounter, 996, "面已经用完,不能再用面", "面996",
                &Engine::mianPool, &Engine::mianCount),
      TableKind("circles", NextYuanName, &Engine::yuanNameCounter, 996, "圆已经用完,不能再用圆", "圆996",
                &Engine::yuanPool, &Engine::yuanCount),
      TableKind("solids", NextYuanzuiName, &Engine::yuanzuiNameCounter, 996, "旋转体已经用完,不能再用旋转体",
                "旋转体996", &Engine::yuanzuiPool, &Engine::yuanzuiCount),
      TableKind("spheres", NextQiuName, &Engine::qiuNameCounter, 996, "球已经用完,不能再用球", "球996",
                &Engine::qiuPool, &Engine::qiuCount),
      TableKind("devices", NextFxblName, &Engine::fxblNameCounter, 999, "辅助器件已经用完,不能再用", "辅999",
                &Engine::fxblPool, &Engine::fxblCount),
      // The reset has made programs 0 and 1 already.
      TableKind("programs", NextCxName, &Engine::cxNameCounter, 999, "程序已经用完,不能再用", "程序999",
                &Engine::cxPool, &Engine::cxCount),
  };
  // "t" is variable 0 but not in the name table, so 98 names fill the table, and the walk after a
  // removal starts one table index past the removed name.
  kinds.push_back(Kind{"variables", NextBlName, &Engine::blNameCounter, 99, "变量已经用完,不能再用", "a98",
                       "a99", [](Engine& e) -> int& { return e.vars.count; },
                       [](Engine& e, const std::string& name) { e.vars.items[e.vars.count++].name = name; },
                       [](Engine& e) { e.vars.items[--e.vars.count].name.clear(); }});
  return kinds;
}

TEST(NextNameTest, FillsEachKindToItsLimitThenRefusesOnceUntilOneIsRemoved) {
  for (const Kind& k : AllKinds()) {
    SCOPED_TRACE(k.label);
    auto e = MakeEngine();
    clearqj(*e);

    std::string last;
    while (k.count(*e) < k.limit) {
      const std::optional<std::string> name = k.next(*e);
      ASSERT_TRUE(name.has_value()) << "refused at " << k.count(*e);
      k.add(*e, *name);
      last = *name;
    }
    EXPECT_EQ(last, k.lastName);
    ASSERT_TRUE(e->messages.empty());

    const int counter = e.get()->*k.counter;
    EXPECT_FALSE(k.next(*e).has_value());
    EXPECT_EQ(e->messages, std::vector<std::string>{k.message});
    EXPECT_EQ(e.get()->*k.counter, counter);
    EXPECT_EQ(k.count(*e), k.limit);

    // Deleting the last object makes room again; its name is free for the walk.
    k.removeLast(*e);
    const std::optional<std::string> again = k.next(*e);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, k.againName);
    EXPECT_EQ(e->messages.size(), 1u);
  }
}

// The room check for several points agrees with the generator: n more names while the count stays
// within the limit, else the generator's message and nothing changed.
TEST(DotNamesLeftTest, AgreesWithTheGeneratorsLimit) {
  const struct {
    int count, n;
    bool left;
  } cases[] = {{0, 994, true}, {0, 995, false}, {990, 4, true}, {990, 5, false},
               {994, 0, true}, {994, 1, false}, {0, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " + " << c.n);
    auto e = MakeEngine();
    clearqj(*e);
    e->dotCount = c.count;
    const int counter = e->dotNameCounter;
    EXPECT_EQ(DotNamesLeft(*e, c.n), c.left);
    const std::vector<std::string> messages = {"点已经用完,不能再用点"};
    EXPECT_EQ(e->messages, c.left ? std::vector<std::string>{} : messages);
    EXPECT_EQ(e->dotNameCounter, counter);
  }
}

// Lines and circles share their table with the owned lines and circles of solids and spheres: a
// name is refused when no slot is left between the two regions, below the count limit too.
TEST(NextNameTest, LinesAndCirclesAreRefusedWhenTheirRegionsWouldMeet) {
  struct Case {
    const char* label;
    std::optional<std::string> (*next)(Engine&);
    int Engine::*count;
    int Engine::*owned;
    int ordinary, ownedCount;
    bool given;
    std::string message;
  };
  const Case cases[] = {
      {"lines with room", NextLineName, &Engine::lineCount, &Engine::ownedLineCount, 990, 6, true, ""},
      {"lines meeting", NextLineName, &Engine::lineCount, &Engine::ownedLineCount, 990, 7, false,
       "线已经用完,不能再用线"},
      {"lines all owned", NextLineName, &Engine::lineCount, &Engine::ownedLineCount, 0, 997, false,
       "线已经用完,不能再用线"},
      {"circles with room", NextYuanName, &Engine::yuanCount, &Engine::ownedYuanCount, 995, 4, true, ""},
      {"circles meeting", NextYuanName, &Engine::yuanCount, &Engine::ownedYuanCount, 995, 5, false,
       "圆已经用完,不能再用圆"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto e = MakeEngine();
    e.get()->*c.count = c.ordinary;
    e.get()->*c.owned = c.ownedCount;
    EXPECT_EQ(c.next(*e).has_value(), c.given);
    if (c.given)
      EXPECT_TRUE(e->messages.empty());
    else
      EXPECT_EQ(e->messages, std::vector<std::string>{c.message});
  }
}

// "A" .. "Z" followed by `more`.
std::vector<std::string> Capitals(std::vector<std::string> more = {}) {
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

TEST(NextNameTest, WalkStartsNoHigherThanTheCountAndSkipsNamesInUse) {
  struct Case {
    const char* label;
    std::vector<std::string> points;
    int counter;
    std::string expected;
    int counterAfter;
  };
  const Case cases[] = {
      {"after a reset", {}, -1, "A", 0},
      {"A to E, B deleted", {"A", "C", "D", "E"}, 4, "F", 5},
      {"A to E, D and E deleted", {"A", "B", "C"}, 4, "D", 3},
      {"document counter above the count", {"A", "B"}, 10, "C", 2},
      {"document counter at the int limit", {"A", "B"}, INT_MAX, "C", 2},
      {"document counter below the table", {"A"}, -7, "B", 1},
      {"the 27th point", Capitals(), 25, "A27", 26},
      {"numbered names in use", Capitals({"A28", "A27"}), 25, "A29", 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto e = MakeEngine();
    for (const std::string& name : c.points) AddDot(*e, name);
    e->dotNameCounter = c.counter;
    EXPECT_EQ(NextDotName(*e), c.expected);
    EXPECT_EQ(e->dotNameCounter, c.counterAfter);
  }
}

TEST(NextNameTest, DeletingFromTheMiddleGivesTheFreedNameOnlyWhenTheCountFallsToIt) {
  auto e = MakeEngine();
  for (int i = 0; i < 5; ++i) AddDot(*e, *NextDotName(*e));
  RemoveDot(*e, 1);  // B
  EXPECT_EQ(NextDotName(*e), "F");
  // Down to one point: the walk starts at the table's second name again.
  while (e->dotCount > 1) RemoveDot(*e, e->dotCount - 1);
  EXPECT_EQ(NextDotName(*e), "B");
}

TEST(NextNameTest, VariableNamesSkipTXAndY) {
  auto e = MakeEngine();
  clearqj(*e);
  std::vector<std::string> names;
  for (int i = 0; i < 25; ++i) {
    names.push_back(*NextBlName(*e));
    e->vars.items[e->vars.count++].name = names.back();
  }
  const std::vector<std::string> expected = {"a", "b", "c", "d", "e", "f",   "g",  "h", "i",
                                             "j", "k", "l", "m", "n", "o",   "p",  "q", "r",
                                             "s", "u", "v", "w", "z", "a24", "a25"};
  EXPECT_EQ(names, expected);
}

// A name held only by an owned line or circle is in use: the cylinder's axis took "线A" and its
// circle "圆A", so the next segment and circle skip them.
TEST(NextNameTest, NamesOfOwnedLinesAndCirclesAreSkipped) {
  auto e = MakeEngine();
  clearqj(*e);

  const std::string axis = *NextLineName(*e);
  EXPECT_EQ(axis, "线A");
  e->linePool[e->NextOwnedLineSlot()] = std::make_unique<Engine::line>();
  e->linePool[kFirstOwnedLineSlot]->name = axis;
  ++e->ownedLineCount;

  const std::string circle = *NextYuanName(*e);
  EXPECT_EQ(circle, "圆A");
  e->yuanPool[e->NextOwnedCircleSlot()] = std::make_unique<Engine::yuan>();
  e->yuanPool[kFirstOwnedCircleSlot]->name = circle;
  ++e->ownedYuanCount;

  EXPECT_EQ(NextLineName(*e), "线B");
  EXPECT_EQ(NextYuanName(*e), "圆B");
}

TEST(LabelOfNameTest, SplitsAtTheFirstAsciiDigit) {
  struct Case {
    std::string name, label, subscript;
  };
  const Case cases[] = {
      {"A27", "A", "27"},   {"线27", "线", "27"}, {"线A", "线A", ""},
      {"原点", "原点", ""}, {"a24", "a", "24"},   {"旋转体100", "旋转体", "100"},
      {"P1Q2", "P", "1Q2"}, {"", "", ""},         {"7", "", "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LabelOfName(c.name), c.label) << c.name;
    EXPECT_EQ(SubscriptOfName(c.name), c.subscript) << c.name;
  }
}

}  // namespace
}  // namespace model
