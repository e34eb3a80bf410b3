// The animation timer's tick on a model without windows: view turns and zooms, and the
// point-animation channels on every carrier in every mode.
#include "behaviour/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "model/geometry.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/reset.h"

namespace behaviour {
namespace {

using model::Engine;
using model::Point3;
using Result = AnimationTickResult;

constexpr double kTwoPi = 2 * std::numbers::pi;

class AnimationTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Engine& e = *engine;
  model::testing::LoggedFigure fig{e};

  void SetUp() override {
    e.CreateFixedObjects();
    model::clearqj(e);
  }
  void TearDown() override { e.FreeFixedObjects(); }

  Engine::dot& Dot(const std::string& name) { return *e.dotPool[static_cast<size_t>(model::FindDot(e, name))]; }
  Point3 At(const std::string& name) {
    const Engine::dot& d = Dot(name);
    return {d.x, d.y, d.z};
  }
  // A channel as the interpreter fills it; the animation starts afresh.
  Engine::AnimChannel& Channel(int kind, const std::string& point, float speed) {
    Engine::AnimChannel& c = e.animChannels[static_cast<size_t>(e.animCount++)];
    c = Engine::AnimChannel{};
    c.kind = kind;
    c.point = model::FindDot(e, point);
    c.speed = speed;
    e.animTicks = 0;
    e.animTimerEnabled = true;
    return c;
  }
  Engine::AnimChannel& OnCarrier(const std::string& point, int type, int slot, float speed, const char* mode) {
    Engine::AnimChannel& c = Channel(3, point, speed);
    c.carrierType = type;
    c.carrier = slot;
    c.mode = mode;
    return c;
  }
};

// --- view animations ---------------------------------------------------------------------------

TEST_F(AnimationTest, EachRotationTurnsAboutItsAxisInItsSense) {
  struct Case {
    int anim;
    Point3 start;
    int moved;  // the coordinate that leaves 0 first (0 x, 1 y, 2 z)
    int sign;   // its sign after one tick
    int still;  // the coordinate on the axis, which keeps its value
  };
  const Case cases[] = {
      {1, {1, 0, 5}, 1, -1, 2}, {2, {1, 0, 5}, 1, +1, 2}, {3, {5, 1, 0}, 2, -1, 0},
      {4, {5, 1, 0}, 2, +1, 0}, {5, {1, 5, 0}, 2, -1, 1}, {6, {1, 5, 0}, 2, +1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    model::clearqj(e);
    fig.Point("P", c.start.x, c.start.y, c.start.z);
    e.viewAnim = c.anim;
    e.rotationStep = 0.05f;
    ASSERT_EQ(AnimationTick(e), Result::kMoved);
    const Point3 p = At("P");
    const float v[] = {p.x, p.y, p.z}, s[] = {c.start.x, c.start.y, c.start.z};
    EXPECT_EQ(v[c.moved] > 0 ? 1 : -1, c.sign);
    EXPECT_NEAR(std::fabs(v[c.moved]), std::sin(0.05), 1e-6);
    EXPECT_EQ(v[c.still], s[c.still]);
    EXPECT_NEAR(model::PointDistance(p, {0, 0, 0}), model::PointDistance(c.start, {0, 0, 0}), 1e-5);
  }
}

TEST_F(AnimationTest, ZRotationMakesOneTurnIn126TicksAndLeavesTheOriginAlone) {
  fig.Point("P", 1, 0, 0);
  e.viewAnim = 1;
  e.rotationStep = 0.05f;
  float lowest = 0;
  for (int i = 0; i < 126; ++i) {
    ASSERT_EQ(AnimationTick(e), Result::kMoved);
    lowest = std::min(lowest, At("P").y);
  }
  EXPECT_NEAR(lowest, -1.0f, 1e-3);
  EXPECT_NEAR(At("P").x, 1.0f, 1e-3);
  EXPECT_NEAR(At("P").y, std::sin(kTwoPi - 6.3), 1e-3);
  const Engine::dot& origin = *e.dotPool[model::kOriginSlot];
  EXPECT_EQ(Point3(origin.x, origin.y, origin.z), Point3(0, 0, 0));
}

TEST_F(AnimationTest, ZoomStopsWhenTheFactorPassesItsLimit) {
  struct Case {
    int anim;
    int ticks;  // ticks that move before the limit
    float factor;
  };
  for (const Case& c : {Case{model::vaZoomIn, 231, 1.01f}, Case{model::vaZoomOut, 229, 0.99f}}) {
    SCOPED_TRACE(c.anim);
    model::clearqj(e);
    fig.Point("P", 1, 2, 3);
    fig.Point("Q", 1, 0, 0);
    fig.Sphere("球", "P", "Q");
    model::RecalcModel(e, 1);
    const float radius = e.qiuPool[0]->radius;
    e.viewAnim = c.anim;
    e.rotationStep = 0.01f;
    e.rotationAngle = 1.0f;
    float expected = 1.0f;
    for (int i = 0; i < c.ticks; ++i) {
      ASSERT_EQ(AnimationTick(e), Result::kMoved) << i;
      expected *= c.factor;
    }
    EXPECT_NEAR(At("P").x / 1.0f, expected, expected * 1e-4);
    EXPECT_NEAR(At("P").z / 3.0f, expected, expected * 1e-4);
    EXPECT_NEAR(e.qiuPool[0]->radius / radius, expected, expected * 1e-4);
    const Point3 before = At("P");
    // The next tick passes the limit and moves nothing.
    EXPECT_EQ(AnimationTick(e), Result::kZoomLimit);
    EXPECT_EQ(At("P"), before);
  }
}

// --- point animations --------------------------------------------------------------------------

// The x of the point after each of `ticks` ticks.
std::vector<float> Xs(Engine& e, const std::string& point, int ticks) {
  std::vector<float> xs;
  for (int i = 0; i < ticks; ++i) {
    AnimationTick(e);
    xs.push_back(e.dotPool[static_cast<size_t>(model::FindDot(e, point))]->x);
  }
  return xs;
}

// A segment from A (0,0,0) to B (1,0,0) is 20 pixels long at scale 20: speed 5 takes 4 ticks.
TEST_F(AnimationTest, EveryModeOnASegment) {
  struct Case {
    const char* mode;
    float speed;
    std::vector<float> xs;
    int kindAtEnd;
  };
  const Case cases[] = {
      {"一次", 5, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 0},
      {"一次", -5, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, 0},
      {"单向", 5, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f}, 3},
      {"单向", -5, {0.75f, 0.5f, 0.25f, 1.0f, 0.75f}, 3},
      {"双向", 5, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f}, 3},
      {"双向", -5, {0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f}, 3},
      {"其它", 5, {0.0f, 0.0f}, 3},  // an unknown mode leaves the point where the first tick put it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.speed));
    model::clearqj(e);
    fig.Point("A", 0, 0, 0);
    fig.Point("B", 1, 0, 0);
    fig.Point("P", 7, 7, 7);  // a free point starts on the segment's start
    fig.Line("AB", "A", "B");
    model::RecalcModel(e, 1);
    Engine::AnimChannel& ch = OnCarrier("P", 2, 0, c.speed, c.mode);
    ch.dirX = 1;
    const std::vector<float> xs = Xs(e, "P", static_cast<int>(c.xs.size()));
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(At("P").y, 0.0f);
    EXPECT_EQ(ch.kind, c.kindAtEnd);
  }
}

TEST_F(AnimationTest, RayRunsToItsOriginAndLineRunsOn) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 0, 0);
  fig.Point("P", 1, 0, 0);
  fig.Point("Q", 0, 0, 0);
  fig.Line("ray", "A", "B", model::lkRay);
  fig.Line("line", "A", "B", model::lkLine);
  model::RecalcModel(e, 1);
  Engine::AnimChannel& ray = OnCarrier("P", 2, 0, -5, "一次");
  ray.dirX = 1;
  Engine::AnimChannel& line = OnCarrier("Q", 2, 1, -10, "单向");
  line.dirX = 1;
  EXPECT_EQ(Xs(e, "P", 4), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
  EXPECT_EQ(ray.kind, 0);
  EXPECT_EQ(At("Q").x, -2.0f);
  EXPECT_EQ(line.kind, 3);
}

TEST_F(AnimationTest, MoveToAPointStopsOnIt) {
  fig.Point("P", 0, 0, 0);
  fig.Point("T", 0, 0.6f, 0.8f);  // 1 from P: 20 pixels
  Engine::AnimChannel& c = Channel(1, "P", 8);
  c.target = model::FindDot(e, "T");
  c.dirY = 0.6f, c.dirZ = 0.8f;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(AnimationTick(e), Result::kMoved);
  EXPECT_NEAR(model::PointDistance(At("P"), At("T")), 0.2f, 1e-6);
  EXPECT_EQ(AnimationTick(e), Result::kMoved);
  EXPECT_EQ(At("P"), At("T"));
  EXPECT_EQ(c.kind, 0);
  // The next tick finds no channel: the timer stops and the waiting program may go on.
  EXPECT_EQ(AnimationTick(e), Result::kEnded);
  EXPECT_FALSE(e.animTimerEnabled);
  EXPECT_EQ(e.animDone, 1);
  EXPECT_EQ(e.animCount, 0);
  EXPECT_EQ(e.animTicks, 3);
}

// A square 1 x 1 in the x-y plane walked at 10 pixels (half a side) a tick.
class PlaneWalk : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    fig.Point("V0", 0, 0, 0);
    fig.Point("V1", 1, 0, 0);
    fig.Point("V2", 1, 1, 0);
    fig.Point("V3", 0, 1, 0);
    fig.Point("P", 5, 5, 5);
    fig.Face("F", {"V0", "V1", "V2", "V3"});
    model::RecalcModel(e, 1);
    ASSERT_EQ(e.mianPool[0]->polyCount, 4);
  }
  // The vertices the point stands on after the ticks that end on one (the first tick puts it on
  // its start vertex and moves it on).
  std::vector<int> Visits(Engine::AnimChannel& c, int ticks) {
    std::vector<int> visits;
    for (int i = 0; i < ticks; ++i) {
      AnimationTick(e);
      for (int v = 0; v < 4; ++v)
        if (At("P") == At("V" + std::to_string(v))) visits.push_back(v);
    }
    return visits;
  }
};

TEST_F(PlaneWalk, EveryModeOnAPlaneOutline) {
  struct Case {
    const char* mode;
    float speed;
    int ticks;
    std::vector<int> visits;
    int kindAtEnd;
  };
  const Case cases[] = {
      {"一次", 10, 9, {1, 2, 3, 0, 0}, 0},  // stops where it began
      {"一次", -10, 9, {3, 2, 1, 0, 0}, 0},
      {"单向", 10, 10, {1, 2, 3, 0, 1}, 3},
      // At the far end the point turns within the tick; at the start it stops on the vertex.
      {"双向", 10, 18, {1, 2, 3, 3, 2, 1, 0, 1}, 3},
      {"双向", -10, 18, {3, 2, 1, 1, 2, 3, 0, 3}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.speed));
    e.animCount = 0;
    Engine::AnimChannel& ch = OnCarrier("P", 3, 0, c.speed, c.mode);
    EXPECT_EQ(Visits(ch, c.ticks), c.visits);
    EXPECT_EQ(ch.kind, c.kindAtEnd);
  }
}

TEST_F(PlaneWalk, APlaneWithUnderTwoVerticesLeavesThePoint) {
  e.mianPool[0]->polyCount = 1;
  Engine::AnimChannel& c = OnCarrier("P", 3, 0, 10, "单向");
  EXPECT_EQ(AnimationTick(e), Result::kMoved);
  EXPECT_EQ(At("P"), Point3(5, 5, 5));
  EXPECT_EQ(c.kind, 3);
}

TEST_F(PlaneWalk, AnOutlineThatLostVerticesIsWalkedFromAVertexItHas) {
  Engine::AnimChannel& c = OnCarrier("P", 3, 0, 10, "单向");
  for (int i = 0; i < 6; ++i) AnimationTick(e);
  ASSERT_EQ(c.vertex, 3);
  e.mianPool[0]->polyCount = 2;  // the plane now has two known vertices
  AnimationTick(e);
  EXPECT_LE(c.vertex, 2);
}

// A circle of radius 1 about the origin in the x-y plane; speed 1000 turns 1 radian a tick.
TEST_F(AnimationTest, EveryModeOnACircle) {
  struct Case {
    const char* mode;
    float speed;
    float start;
    std::vector<double> angles;
    int kindAtEnd;
  };
  const double w = kTwoPi;
  const Case cases[] = {
      {"一次", 1000, 0, {1, 2, 3, 4, 5, 6, 0}, 0},
      {"一次", -1000, static_cast<float>(w), {w - 1, w - 2, w - 3, w - 4, w - 5, w - 6, 0}, 0},
      {"单向", 1000, 0, {1, 2, 3, 4, 5, 6, 7 - w, 8 - w}, 3},
      {"单向", -1000, 0, {w - 1, w - 2}, 3},
      {"双向", 1000, 0, {1, 2, 3, 4, 5, 6, w, w - 1, w - 2, w - 3, w - 4, w - 5, w - 6, 0, 1}, 3},
      {"双向", -1000, 0.5f, {0, 1, 2}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.speed));
    model::clearqj(e);
    fig.Point("O", 0, 0, 0);
    fig.Point("X", 1, 0, 0);
    fig.Point("Y", 0, 1, 0);
    fig.Point("P", 3, 3, 3);
    fig.Circle("圆", "O", "X", "Y");
    model::RecalcModel(e, 1);
    Engine::AnimChannel& ch = OnCarrier("P", 4, 0, c.speed, c.mode);
    ch.angle = c.start;
    for (double expected : c.angles) {
      AnimationTick(e);
      EXPECT_NEAR(ch.angle, expected, 1e-5);
      Point3 on;
      ASSERT_TRUE(model::PointOnYuan(e, 0, ch.angle, on));
      EXPECT_EQ(At("P"), on);
    }
    EXPECT_EQ(ch.kind, c.kindAtEnd);
  }
}

TEST_F(AnimationTest, APausedAnimationDoesNothing) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 0, 0);
  fig.Point("P", 0, 0, 0);
  fig.Line("AB", "A", "B");
  model::RecalcModel(e, 1);
  OnCarrier("P", 2, 0, 5, "单向").dirX = 1;
  AnimationTick(e);
  e.animPaused = 1;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(AnimationTick(e), Result::kNothing);
  EXPECT_EQ(At("P").x, 0.25f);
  EXPECT_EQ(e.animTicks, 1);
  EXPECT_TRUE(e.animTimerEnabled);
  e.animPaused = 0;
  AnimationTick(e);
  EXPECT_EQ(At("P").x, 0.5f);
}

TEST_F(AnimationTest, ChannelsRunTogetherEachAtItsSpeed) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 0, 0);
  fig.Point("P", 0, 0, 0);
  fig.Point("Q", 0, 0, 0);
  fig.Point("T", 0, 9, 0);
  fig.Line("AB", "A", "B");
  model::RecalcModel(e, 1);
  OnCarrier("P", 2, 0, 5, "一次").dirX = 1;
  OnCarrier("Q", 2, 0, 10, "一次").dirX = 1;
  // A second channel on P works on where the first one left it.
  Engine::AnimChannel& up = Channel(1, "P", 2);
  up.target = model::FindDot(e, "T");
  up.dirY = 1;
  AnimationTick(e);
  EXPECT_EQ(At("Q").x, 0.5f);
  EXPECT_EQ(At("P"), Point3(0.25f, 0.1f, 0));
  AnimationTick(e);
  EXPECT_EQ(At("Q").x, 1.0f);
  EXPECT_EQ(At("P"), Point3(0.5f, 0.2f, 0));
  EXPECT_EQ(e.animChannels[1].kind, 0);
  EXPECT_EQ(e.animChannels[0].kind, 3);
}

TEST_F(AnimationTest, AMissingSegmentEndStopsTheTickBeforeAnyRecompute) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 0, 0);
  fig.Point("P", 0, 0, 0);
  fig.Point("Q", 0, 0, 0);
  Engine::line& l = fig.Line("AB", "A", "B");
  model::RecalcModel(e, 1);
  OnCarrier("Q", 2, 0, 5, "单向").dirX = 1;
  OnCarrier("P", 2, 0, 5, "单向").dirX = 1;
  AnimationTick(e);
  l.end2Name = "gone";
  EXPECT_EQ(AnimationTick(e), Result::kNothing);
  EXPECT_EQ(e.animTicks, 1);
  EXPECT_EQ(At("P").x, 0.25f);
  EXPECT_TRUE(e.animTimerEnabled);
}

TEST_F(AnimationTest, ChannelsWhoseObjectsAreGoneEnd) {
  fig.Point("A", 0, 0, 0);
  fig.Point("B", 1, 0, 0);
  fig.Point("P", 0, 0, 0);
  fig.Line("AB", "A", "B");
  model::RecalcModel(e, 1);
  struct Case {
    int kind, point, target, type, carrier;
  };
  const int p = model::FindDot(e, "P");
  const Case gone[] = {
      {1, 3, 0, 0, 0},      // the moving point's slot is past dotCount
      {1, p, 500, 0, 0},    // the target's slot holds nothing
      {3, p, 0, 2, 1},      // a line past lineCount
      {3, p, 0, 3, 0},      // no plane
      {3, p, 0, 4, 0},      // no circle
      {3, p, 0, 2, 990},    // an owned line slot that is not in use
      {3, model::kOriginSlot, 0, 2, 0},  // the origin never moves
  };
  for (const Case& c : gone) {
    SCOPED_TRACE(c.point * 1000 + c.carrier);
    e.animCount = 0;
    Engine::AnimChannel& ch = OnCarrier("P", c.type, c.carrier, 5, "单向");
    ch.kind = c.kind;
    ch.point = c.point;
    ch.target = c.target;
    EXPECT_EQ(AnimationTick(e), Result::kEnded);
    EXPECT_EQ(ch.kind, 0);
    EXPECT_EQ(e.animDone, 1);
    EXPECT_FALSE(e.animTimerEnabled);
  }
}

}  // namespace
}  // namespace behaviour
