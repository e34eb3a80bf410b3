#include "model/visibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "figure_builder.h"

namespace model {
namespace {

using testing::AddDot;
using testing::AddFace;
using testing::MakeEngine;
using testing::SetPlane;

std::string Show(Point3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

TEST(ViewVector, PointsAlongTheProjectionTowardTheViewer) {
  Point3 v;
  ASSERT_TRUE(ViewVector(pjOblique, v));
  EXPECT_NEAR(v.x, 35.35, 0.001);
  EXPECT_EQ(v.y, -100);
  EXPECT_NEAR(v.z, 35.35, 0.001);
  ASSERT_TRUE(ViewVector(pjIsometric, v));
  EXPECT_EQ(v, (Point3{100, 100, 100}));
  EXPECT_FALSE(ViewVector(2, v));
}

// A cube of side 2 with a corner at the origin and its six faces, shown and defined:
// A(0,0,0) B(2,0,0) C(2,2,0) D(0,2,0) below, E F G H above them.
class CubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddDot(*e, "A", 0, 0, 0);
    AddDot(*e, "B", 2, 0, 0);
    AddDot(*e, "C", 2, 2, 0);
    AddDot(*e, "D", 0, 2, 0);
    AddDot(*e, "E", 0, 0, 2);
    AddDot(*e, "F", 2, 0, 2);
    AddDot(*e, "G", 2, 2, 2);
    AddDot(*e, "H", 0, 2, 2);
    AddFace(*e, 0, 0, 1, 0, {"A", "B", "C", "D"});   // bottom
    AddFace(*e, 0, 0, 1, -2, {"E", "F", "G", "H"});  // top
    AddFace(*e, 0, 1, 0, 0, {"A", "B", "F", "E"});   // front
    AddFace(*e, 0, 1, 0, -2, {"D", "C", "G", "H"});  // back
    AddFace(*e, 1, 0, 0, 0, {"A", "D", "H", "E"});   // left
    AddFace(*e, 1, 0, 0, -2, {"B", "C", "G", "F"});  // right
  }
  std::unique_ptr<Engine> e = MakeEngine();
};

TEST_F(CubeTest, HiddenCornerAndInsideInBothProjections) {
  struct Case {
    int projection;
    Point3 p;
    bool visible;
  } cases[] = {
      // Oblique: the viewer looks from +x, -y, +z; the back-left-bottom corner D is hidden behind
      // the front face.
      {pjOblique, {0, 0, 0}, true},
      {pjOblique, {2, 0, 0}, true},
      {pjOblique, {2, 2, 0}, true},
      {pjOblique, {0, 2, 0}, false},
      {pjOblique, {0, 0, 2}, true},
      {pjOblique, {2, 0, 2}, true},
      {pjOblique, {2, 2, 2}, true},
      {pjOblique, {0, 2, 2}, true},
      {pjOblique, {1, 1, 1}, false},        // centre
      {pjOblique, {0.5f, 0.7f, 1.3f}, false},
      {pjOblique, {1, -1, 1}, true},        // in front of the front face
      {pjOblique, {1, 1, 2.5f}, true},      // above the top
      // Isometric: the viewer looks from +x, +y, +z. The far corner A falls on the image of the
      // near corner G, on the outline of the three near faces, so it counts as visible; D lies on
      // the outline of the figure.
      {pjIsometric, {0, 0, 0}, true},
      {pjIsometric, {0, 2, 0}, true},
      {pjIsometric, {2, 2, 2}, true},
      {pjIsometric, {0.5f, 0.7f, 1.3f}, false},
      {pjIsometric, {0.5f, 0.7f, 0.2f}, false},
      {pjIsometric, {3, 3, 3}, true},
  };
  for (const Case& c : cases) {
    e->projection = c.projection;
    EXPECT_EQ(PointVisible(*e, c.p.x, c.p.y, c.p.z), c.visible)
        << "projection " << c.projection << " " << Show(c.p);
  }
}

TEST_F(CubeTest, OnlyShownDefinedFacesHide) {
  const Point3 d{0, 2, 0};  // hidden by the front face (slot 2) in the oblique view
  ASSERT_FALSE(PointVisible(*e, d.x, d.y, d.z));
  EXPECT_FALSE(PointVisibleToMian(*e, d.x, d.y, d.z, 2));

  e->mianPool[2]->filled = 0;  // a transparent face hides like a filled one
  EXPECT_FALSE(PointVisible(*e, d.x, d.y, d.z));
  e->mianPool[2]->filled = 1;
  EXPECT_FALSE(PointVisible(*e, d.x, d.y, d.z));

  e->mianPool[2]->visible = 0;
  EXPECT_TRUE(PointVisible(*e, d.x, d.y, d.z));
  e->mianPool[2]->visible = 1;
  e->mianPool[2]->defined = 0;
  EXPECT_TRUE(PointVisible(*e, d.x, d.y, d.z));
  e->mianPool[2]->defined = 1;

  // Only the ordinary planes up to the count take part.
  e->mianCount = 2;
  EXPECT_TRUE(PointVisible(*e, d.x, d.y, d.z));
}

TEST_F(CubeTest, NoProjectionHidesNothing) {
  e->projection = 3;
  EXPECT_TRUE(PointVisible(*e, 1, 1, 1));
}

TEST(PointVisible, WithoutPlanesEverythingIsVisible) {
  auto e = MakeEngine();
  e->CreateFixedObjects();  // the fixed planes never take part
  for (int projection : {pjOblique, pjIsometric}) {
    e->projection = projection;
    EXPECT_TRUE(PointVisible(*e, 1, 1, -1));
    EXPECT_TRUE(PointVisible(*e, 0, 0, 0));
  }
}

// One square face in the ground plane z = 0, corners A(0,0) B(2,0) C(2,2) D(0,2), oblique view.
class GroundFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddDot(*e, "A", 0, 0, 0);
    AddDot(*e, "B", 2, 0, 0);
    AddDot(*e, "C", 2, 2, 0);
    AddDot(*e, "D", 0, 2, 0);
    AddFace(*e, 0, 0, 1, 0, {"A", "B", "C", "D"});
  }
  // The point `depth` view vectors behind the point c of the ground plane: its view ray meets the
  // plane at c.
  Point3 Behind(Point3 c, float depth) const {
    Point3 v;
    ViewVector(e->projection, v);
    return {c.x - depth * v.x, c.y - depth * v.y, c.z - depth * v.z};
  }
  bool Visible(Point3 p) const { return PointVisibleToMian(*e, p.x, p.y, p.z, 0); }
  std::unique_ptr<Engine> e = MakeEngine();
};

TEST_F(GroundFaceTest, WhereTheViewRayMeetsThePlane) {
  struct Case {
    const char* what;
    Point3 meets;
    float depth;
    bool visible;
  } cases[] = {
      {"inside", {1, 1, 0}, 0.01f, false},
      {"inside, far behind", {1, 1, 0}, 50, false},
      {"outside", {3, 1, 0}, 0.01f, true},
      {"on edge AB", {1, 0, 0}, 0.01f, true},
      {"on the closing edge DA", {0, 1, 0}, 0.01f, true},
      {"at a corner", {2, 2, 0}, 0.01f, true},
      {"in front: the plane lies behind the point", {1, 1, 0}, -0.01f, true},
      {"far in front", {1, 1, 0}, -100, true},
  };
  for (int projection : {pjOblique, pjIsometric}) {
    e->projection = projection;
    for (const Case& c : cases) {
      const Point3 p = Behind(c.meets, c.depth);
      EXPECT_EQ(Visible(p), c.visible) << "projection " << projection << ": " << c.what << " " << Show(p);
    }
  }
}

TEST_F(GroundFaceTest, PointsNearThePlaneAreNotHiddenByIt) {
  // Below the face (the oblique viewer looks from above): within 0.05 of the plane the point counts
  // as lying on it.
  EXPECT_TRUE(Visible({1, 1, -0.04f}));
  EXPECT_TRUE(Visible({1, 1, 0.04f}));
  EXPECT_FALSE(Visible({1, 1, -0.06f}));
  // The test uses the equation's value, not the distance: with the normal (0, 0, 10) the band is
  // ten times thinner.
  e->mianPool[0]->c = 10;
  EXPECT_FALSE(Visible({1, 1, -0.006f}));
  EXPECT_TRUE(Visible({1, 1, -0.004f}));
}

TEST_F(GroundFaceTest, KindsOfPlane) {
  const Point3 p = Behind({1, 1, 0}, 0.01f);
  ASSERT_FALSE(Visible(p));
  e->mianPool[0]->kind = pkCoordinate;  // hides nothing
  EXPECT_TRUE(Visible(p));
  e->mianPool[0]->kind = pkTemporary;  // the whole unbounded plane hides
  EXPECT_FALSE(Visible(Behind({50, -70, 0}, 0.01f)));
  EXPECT_TRUE(Visible(Behind({50, -70, 0}, -0.01f)));
}

TEST_F(GroundFaceTest, TemporaryPlaneHidesThroughItsSlotButNotInTheSceneTest) {
  SetPlane(*e, kTempPlaneSlot, pkTemporary, 0, 0, 1, -1, {});  // z = 1
  const Point3 p{100, 100, 0};                                  // below it, far from the face
  EXPECT_FALSE(PointVisibleToMian(*e, p.x, p.y, p.z, kTempPlaneSlot));
  EXPECT_TRUE(PointVisibleToMian(*e, p.x, p.y, 2, kTempPlaneSlot));
  EXPECT_TRUE(PointVisible(*e, p.x, p.y, p.z));
}

TEST_F(GroundFaceTest, FaceSeenEdgeOnHidesNothing) {
  // The plane x = y holds the isometric view vector (100, 100, 100).
  e->projection = pjIsometric;
  AddDot(*e, "P", 0, 0, 0);
  AddDot(*e, "Q", 2, 2, 0);
  AddDot(*e, "R", 2, 2, 2);
  AddDot(*e, "S", 0, 0, 2);
  AddFace(*e, 1, -1, 0, 0, {"P", "Q", "R", "S"});
  for (Point3 p : {Point3{1, 0, 1}, Point3{0, 1, 1}, Point3{-5, 5, 1}})
    EXPECT_TRUE(PointVisibleToMian(*e, p.x, p.y, p.z, 1)) << Show(p);
}

TEST_F(GroundFaceTest, FacesWithoutAnOutline) {
  const Point3 p = Behind({1, 1, 0}, 0.01f);
  // Two vertices: no region.
  e->mianPool[0]->vertexCount = 2;
  EXPECT_TRUE(Visible(p));
  // A vertex point that does not exist, in a face read from a document (no stored polygon yet).
  e->mianPool[0]->vertexCount = 4;
  e->mianPool[0]->vertexNames[3] = "gone";
  e->mianPool[0]->polyCount = 0;
  EXPECT_TRUE(Visible(p));
}

TEST(PointVisibleToMian, SelfCrossingOutlineFollowsTheAlternateRule) {
  // A pentagram in the ground plane: its tips are inside, its centre pentagon is crossed twice by
  // every ray and so lies outside.
  auto e = MakeEngine();
  AddDot(*e, "P1", 0, 2, 0);
  AddDot(*e, "P2", -1.1756f, -1.618f, 0);
  AddDot(*e, "P3", 1.9021f, 0.618f, 0);
  AddDot(*e, "P4", -1.9021f, 0.618f, 0);
  AddDot(*e, "P5", 1.1756f, -1.618f, 0);
  AddFace(*e, 0, 0, 1, 0, {"P1", "P2", "P3", "P4", "P5"});
  Point3 v;
  ViewVector(pjOblique, v);
  auto below = [&](float x, float y) { return Point3{x - 0.01f * v.x, y - 0.01f * v.y, -0.01f * v.z}; };
  const Point3 tip = below(0, 1.5f), centre = below(0, 0);
  EXPECT_FALSE(PointVisibleToMian(*e, tip.x, tip.y, tip.z, 0));
  EXPECT_TRUE(PointVisibleToMian(*e, centre.x, centre.y, centre.z, 0));
}

// The prepared planes look only at the faces whose outline reaches a point's image: over many
// faces of many kinds and points near and far, in both projections, their answer is that of
// testing every plane. With faces far apart the grid of screen cells is coarse; points far out
// are looked up without it.
TEST(HidingPlanes, AnswerAsTestingEveryPlaneDoes) {
  for (bool spread : {false, true}) {
    SCOPED_TRACE(spread ? "faces far apart" : "faces close together");
    std::mt19937 random(31);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto e = MakeEngine();
    auto corner = [&](const std::string& name, Point3 p) { AddDot(*e, name, p.x, p.y, p.z); };
    for (int f = 0; f < 60; ++f) {
      // A parallelogram about a random centre, spanned by two random edges; some large, some nearly
      // edge-on in the isometric view (in a plane holding nearly (1, 1, 1)).
      const float size = f % 10 == 0 ? 60.0f : 1 + 5 * std::fabs(unit(random));
      const float far = spread && f % 12 == 0 ? 3000.0f : 1;
      const Point3 c{unit(random) * 15 * far, unit(random) * 15, unit(random) * 15};
      Point3 u{unit(random), unit(random), unit(random)}, w{unit(random), unit(random), unit(random)};
      if (f % 7 == 0) w = {1 + unit(random) * 1e-4f, 1, 1};
      const Point3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
      const std::string p = "F" + std::to_string(f) + "_";
      corner(p + "0", {c.x - size * (u.x + w.x), c.y - size * (u.y + w.y), c.z - size * (u.z + w.z)});
      corner(p + "1", {c.x + size * (u.x - w.x), c.y + size * (u.y - w.y), c.z + size * (u.z - w.z)});
      corner(p + "2", {c.x + size * (u.x + w.x), c.y + size * (u.y + w.y), c.z + size * (u.z + w.z)});
      corner(p + "3", {c.x - size * (u.x - w.x), c.y - size * (u.y - w.y), c.z - size * (u.z - w.z)});
      const float d = -(n.x * c.x + n.y * c.y + n.z * c.z);
      Engine::mian& m = AddFace(*e, n.x, n.y, n.z, d,
                                {(p + "0").c_str(), (p + "1").c_str(), (p + "2").c_str(), (p + "3").c_str()});
      if (f == 5) m.kind = pkTemporary;   // an unbounded plane in an ordinary slot
      if (f == 6) m.kind = pkCoordinate;  // hides nothing
      if (f == 8) m.visible = 0;
    }
    int hidden = 0, tests = 0;
    for (int projection : {pjOblique, pjIsometric}) {
      e->projection = projection;
      const HidingPlanes planes(*e);
      for (int i = 0; i < 4000; ++i) {
        const float reach = i % 10 == 0 ? 5000.0f : 20;
        const Point3 q{unit(random) * reach, unit(random) * reach, unit(random) * reach};
        bool expected = true;
        for (int slot = 0; slot < e->mianCount; ++slot)
          if (e->mianPool[slot]->visible == 1 && !PointVisibleToMian(*e, q.x, q.y, q.z, slot))
            expected = false;
        ASSERT_EQ(planes.PointVisible(q.x, q.y, q.z), expected)
            << "projection " << projection << ": " << Show(q);
        hidden += !expected;
        ++tests;
      }
    }
    // Both answers were met often.
    EXPECT_GT(hidden, tests / 20);
    EXPECT_LT(hidden, tests - tests / 20);
  }
}

}  // namespace
}  // namespace model
