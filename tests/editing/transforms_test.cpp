// The transform commands on an engine without windows: where recomputation puts the copies, the
// point-name generator stopping a command half way, and the checks the copying step makes on the
// selection as it finds it.
#include "editing/transforms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/reset.h"

using editing::TransformParams;
using model::Engine;

namespace {

// An engine that keeps the messages it was asked to show.
class RecordingEngine : public Engine {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

class TransformsTest : public ::testing::Test {
 protected:
  // A(1,0,0), B(0,2,0), C(0,0,3), P(1,1,1); the plane 面A through A, B, C; the free variable a.
  TransformsTest() {
    e.CreateFixedObjects();
    model::clearqj(e);
    model::testing::LoggedFigure f(e);
    f.Point("A", 1, 0, 0);
    f.Point("B", 0, 2, 0);
    f.Point("C", 0, 0, 3);
    f.Point("P", 1, 1, 1);
    f.Face("面A", {"A", "B", "C"});
    f.Variable("a", model::vsFree, "180");
    model::RecalcModel(e, 1);
  }

  void Select(const std::string& names) { EXPECT_TRUE(model::testing::SelectNames(e, names)) << names; }

  // The steps of a command around its dialog, the dialog confirmed with `p`.
  bool Run(int kind, const TransformParams& p) {
    if (!editing::TransformFits(e, kind)) return false;
    if (!editing::PutMarkFirst(e, kind)) return false;
    return editing::MakeTransformedCopies(e, kind, p);
  }

  // The coordinates of the selected points, "(x,y,z)" each, rounded to 1e-4.
  std::string SelectedPlaces() const {
    std::string out;
    for (int k = 0; k < e.selCount; ++k) {
      const Engine::dot& d = *e.dotPool[static_cast<size_t>(e.selList[static_cast<size_t>(k)].index)];
      char buf[96];
      auto r = [](float v) { return v > -5e-5f && v < 5e-5f ? 0.0 : double(v); };
      std::snprintf(buf, sizeof buf, "(%.4f,%.4f,%.4f)", r(d.x), r(d.y), r(d.z));
      out += buf;
    }
    return out;
  }

  // Everything a refusal must leave as it was.
  std::string State() const {
    std::ostringstream out;
    out << e.dotCount << " log " << e.buildLogCount << " mod " << e.modifiedCount << " names "
        << e.dotNameCounter << " sel";
    for (int k = 0; k < e.selCount; ++k) out << ' ' << e.selList[k].type << ':' << e.selList[k].index;
    return out.str();
  }

  RecordingEngine e;
};

struct PlaceCase {
  int kind;
  const char* selection;
  const char* centreMark;
  const char* axisMark;
  const char* mirrorMark;
  TransformParams params;
  const char* places;  // of the copies, in selection order
};

}  // namespace

// The copies are recomputed at once, about the marked object or the first selected one.
TEST_F(TransformsTest, CopiesAreComputedAtOnce) {
  using editing::tkMirror, editing::tkRotate, editing::tkScale, editing::tkTranslate;
  const PlaceCase cases[] = {
      {tkTranslate,
       "A 面A B",
       "",
       "",
       "",
       {0, {"1", "-2", "0.5", ""}},
       "(2.0000,-2.0000,0.5000)(1.0000,0.0000,0.5000)"},
      // Length 2 at α = β = 90 degrees, γ from the other two: straight up.
      {tkTranslate, "A", "", "", "", {2, {"2", "90", "90", ""}}, "(1.0000,0.0000,2.0000)"},
      // Length 2 at α = π/3, β = π/2 radians: γ's cosine is √0.75.
      {tkTranslate,
       "A",
       "",
       "",
       "",
       {1, {"2", "1.0471975511965976", "1.5707963267948966", ""}},
       "(2.0000,0.0000,1.7321)"},
      {tkRotate, "坐标轴Z A B", "", "", "", {1, {"180"}}, "(-1.0000,0.0000,0.0000)(0.0000,-2.0000,0.0000)"},
      {tkRotate, "A", "", "坐标轴Z", "", {0, {"3.141592653589793"}}, "(-1.0000,0.0000,0.0000)"},
      {tkRotate, "坐标轴X B", "", "", "", {1, {"a"}}, "(0.0000,-2.0000,0.0000)"},
      {tkScale, "P A", "", "", "", {0, {"2"}}, "(1.0000,-1.0000,-1.0000)"},
      {tkScale, "A B", "原点", "", "", {0, {"-1"}}, "(-1.0000,0.0000,0.0000)(0.0000,-2.0000,0.0000)"},
      {tkMirror, "C", "", "", "XY面", {}, "(0.0000,0.0000,-3.0000)"},
      {tkMirror, "面A P", "", "", "", {}, "(-0.2245,0.3878,0.5918)"},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.selection) + " " + c.params.texts[0]);
    e.centreMark = c.centreMark, e.axisMark = c.axisMark, e.mirrorMark = c.mirrorMark;
    Select(c.selection);
    ASSERT_TRUE(Run(c.kind, c.params));
    EXPECT_EQ(SelectedPlaces(), c.places);
  }
  EXPECT_TRUE(e.messages.empty());
}

// 平移 by the marked vector from A to B.
TEST_F(TransformsTest, TranslationByTheMarkedVector) {
  e.vectorMarkStart = "A", e.vectorMarkEnd = "B";
  Select("C P");
  ASSERT_TRUE(Run(editing::tkTranslate, {3, {"9", "9", "9", "9"}}));
  EXPECT_EQ(SelectedPlaces(), "(-1.0000,2.0000,3.0000)(0.0000,3.0000,1.0000)");
}

// The generator at its limit: the copies before it stay and finish the command, the refused one
// and the later ones are not made.
TEST_F(TransformsTest, NameGeneratorStopsTheLaterCopies) {
  const int points = e.dotCount;
  Select("A B C");
  e.dotCount = 993;
  const int log = e.buildLogCount;
  ASSERT_TRUE(Run(editing::tkTranslate, {0, {"1", "0", "0", ""}}));
  ASSERT_EQ(e.messages, std::vector<std::string>{"点已经用完,不能再用点"});
  EXPECT_EQ(e.dotCount, 994);
  EXPECT_EQ(e.buildLogCount, log + 1);
  EXPECT_EQ(e.modifiedCount, 1);
  ASSERT_EQ(e.selCount, 1);
  EXPECT_EQ(e.selList[0].index, 993);
  EXPECT_EQ(e.dotPool[993]->parent1Name, "A");
  EXPECT_EQ(SelectedPlaces(), "(2.0000,0.0000,0.0000)");
  e.dotCount = points;
}

namespace {
struct CheckCase {
  const char* what;
  int kind;
  const char* selection;
  TransformParams params;
  void (*prepare)(Engine&);
  const char* message;  // "" for a silent refusal
};
}  // namespace

// The copying step checks the selection it finds (the dialog came between it and the first
// check): a reference of the wrong kind in front, nothing to copy, missing vector points and the
// room for every copy. A refusal changes nothing.
TEST_F(TransformsTest, CopyingRefusesASelectionThatNoLongerFits) {
  using editing::tkMirror, editing::tkRotate, editing::tkScale, editing::tkTranslate;
  const CheckCase cases[] = {
      {"scale about a plane", tkScale, "面A A", {0, {"2"}}, nullptr, ""},
      {"rotate about a point", tkRotate, "A B", {1, {"30"}}, nullptr, ""},
      {"mirror in a line", tkMirror, "坐标轴X A", {}, nullptr, ""},
      // The marked object was never put in front: the first entry is taken, and checked.
      {"mark not in front", tkScale, "面A A", {0, {"2"}}, [](Engine& e) { e.centreMark = "P"; }, ""},
      {"nothing after the centre", tkScale, "P 面A", {0, {"2"}}, nullptr, ""},
      {"no point at all", tkTranslate, "面A", {0, {"1", "1", "1", ""}}, nullptr, ""},
      {"vector start missing",
       tkTranslate,
       "A",
       {3, {}},
       [](Engine& e) { e.vectorMarkStart = "Q", e.vectorMarkEnd = "B"; },
       ""},
      {"vector end missing",
       tkTranslate,
       "A",
       {3, {}},
       [](Engine& e) { e.vectorMarkStart = "A", e.vectorMarkEnd = ""; },
       ""},
      {"log full for the second copy",
       tkTranslate,
       "A B",
       {0, {"1", "1", "1", ""}},
       [](Engine& e) { e.buildLogCount = model::kLogCapacity - 1; },
       "器件用完了"},
      // Room below the generator's limit for four copies, in the table for nine of the ten.
      {"point table full for the last copy",
       tkMirror,
       "XY面 A B C P A B C P A B",
       {},
       [](Engine& e) { e.dotCount = 990; },
       "器件用完了"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int points = e.dotCount, log = e.buildLogCount;
    Select(c.selection);
    if (c.prepare) c.prepare(e);
    const std::string before = State();
    e.messages.clear();
    EXPECT_FALSE(editing::MakeTransformedCopies(e, c.kind, c.params));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(e.messages, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    e.dotCount = points, e.buildLogCount = log;
    e.centreMark.clear(), e.vectorMarkStart.clear(), e.vectorMarkEnd.clear();
  }
}
