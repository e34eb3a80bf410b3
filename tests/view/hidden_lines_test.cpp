// Lines in the automatic form split into the pieces the viewer sees (solid) and the pieces a face
// hides (dotted).
#include "view/hidden_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "scene_fixture.h"

namespace view {
namespace {

using model::pjIsometric;
using testing::kBlue;
using testing::SceneTest;

constexpr int kSeen = 0, kHidden = 2;

// An expected piece: its screen ends (within a pixel) and its style.
struct Piece {
  int x1, y1, x2, y2;
  int style;
};

class HiddenLinesTest : public SceneTest {
 protected:
  // The upright square x 0..5, z 0..5 in the plane y = 0; oblique, it covers columns 400..500 and
  // rows 200..300.
  void UprightSquare() {
    Point("甲", 0, 0, 0);
    Point("乙", 5, 0, 0);
    Point("丙", 5, 0, 5);
    Point("丁", 0, 0, 5);
    Face("面", {"甲", "乙", "丙", "丁"}, kBlue, /*filled=*/0);
  }

  // Adds the line `name` between two new points and splits it.
  void Split(const std::string& name, float x1, float y1, float z1, float x2, float y2, float z2,
             int kind = model::lkSegment) {
    Point(name + "1", x1, y1, z1);
    Point(name + "2", x2, y2, z2);
    SplitLine(name + "1", name + "2", kind);
  }
  void SplitLine(const std::string& a, const std::string& b, int kind = model::lkSegment) {
    Line(a + b, a, b, model::lfAuto, 1, kBlue, kind);
    Recalc();
    DrawLineHidden(e, e.lineCount - 1);
  }

  std::vector<Piece> Pieces() const {
    std::vector<Piece> out;
    for (int i = 0; i < e.lineSegmentCount; ++i) {
      const auto& s = e.lineSegments[i];
      out.push_back({s.x1, s.y1, s.x2, s.y2, s.style});
    }
    return out;
  }

  void ExpectPieces(const std::vector<Piece>& want) const {
    const std::vector<Piece> got = Pieces();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].style, want[i].style);
      EXPECT_LE(std::abs(got[i].x1 - want[i].x1), 1) << got[i].x1;
      EXPECT_LE(std::abs(got[i].y1 - want[i].y1), 1) << got[i].y1;
      EXPECT_LE(std::abs(got[i].x2 - want[i].x2), 1) << got[i].x2;
      EXPECT_LE(std::abs(got[i].y2 - want[i].y2), 1) << got[i].y2;
    }
  }

  void Screen(float x, float y, float z, int& sx, int& sy) const {
    float fx, fy;
    SceneTest::Screen(x, y, z, fx, fy);
    sx = static_cast<int>(fx);
    sy = static_cast<int>(fy);
  }
};

TEST_F(HiddenLinesTest, LineWithNoFaceIsOneSolidPiece) {
  Split("线", -3, 4, 2.5f, 8, 4, 2.5f);
  int x1, y1, x2, y2;
  Screen(-3, 4, 2.5f, x1, y1);
  Screen(8, 4, 2.5f, x2, y2);
  ExpectPieces({{x1, y1, x2, y2, kSeen}});
}

// A horizontal line at depth y across the square's image, which it crosses at columns 400 and
// 500: behind the square (y = 4) its middle is dotted, in front (y = -4) it is solid throughout.
TEST_F(HiddenLinesTest, LineIsDottedWhereAFaceHidesIt) {
  struct Case {
    float y;
    int middle;
  };
  UprightSquare();
  for (const Case c : {Case{4, kHidden}, Case{-4, kSeen}}) {
    SCOPED_TRACE(c.y);
    Split(c.y > 0 ? "后" : "前", -3, c.y, 2.5f, 8, c.y, 2.5f);
    int x1, y1, x2, y2;
    Screen(-3, c.y, 2.5f, x1, y1);
    Screen(8, c.y, 2.5f, x2, y2);
    ExpectPieces({{x1, y1, 400, y1, kSeen}, {400, y1, 500, y1, c.middle}, {500, y1, x2, y2, kSeen}});
  }
}

TEST_F(HiddenLinesTest, LineThroughAFaceIsDottedBehindIt) {
  UprightSquare();
  Split("线", 2.5f, -3, 2.5f, 2.5f, 3, 2.5f);
  int x1, y1, x2, y2;
  Screen(2.5f, -3, 2.5f, x1, y1);
  Screen(2.5f, 3, 2.5f, x2, y2);
  ExpectPieces({{x1, y1, 450, 250, kSeen}, {450, 250, x2, y2, kHidden}});
}

TEST_F(HiddenLinesTest, LineInTheFaceOrSharingACornerIsNotSplitThere) {
  UprightSquare();
  SplitLine("甲", "丙");  // the diagonal
  ExpectPieces({{400, 300, 500, 200, kSeen}});

  // From a corner out to the right, in front of the face: the face's edges through the shared
  // corner do not split it.
  Point("外", 9, -1, 0);
  SplitLine("乙", "外");
  ASSERT_EQ(e.lineSegmentCount, 1);
  EXPECT_EQ(e.lineSegments[0].style, kSeen);
}

TEST_F(HiddenLinesTest, RaysAndLinesRunFiftyUnitsPastTheirPoints) {
  struct Case {
    int kind;
    float fromX, toX;
  };
  for (const Case c : {Case{model::lkRay, 0, 52}, Case{model::lkLine, -50, 52}}) {
    SCOPED_TRACE(c.kind);
    Split(c.kind == model::lkRay ? "射线" : "直线", 0, 0, -3, 2, 0, -3, c.kind);
    int x1, y1, x2, y2;
    Screen(c.fromX, 0, -3, x1, y1);
    Screen(c.toX, 0, -3, x2, y2);
    ExpectPieces({{x1, y1, x2, y2, kSeen}});
  }
}

// Lines whose direction makes the split formula's denominator vanish. Their split points come
// from where their image crosses the face's edges.
//
// A line parallel to the z axis (oblique): the vertical line at x 2.5 behind the square (y = 3).
TEST_F(HiddenLinesTest, VerticalLineSplitsAtTheFaceEdges) {
  UprightSquare();
  Split("线", 2.5f, 3, -3, 2.5f, 3, 8);
  int x1, y1, x2, y2;
  Screen(2.5f, 3, -3, x1, y1);
  Screen(2.5f, 3, 8, x2, y2);
  ExpectPieces({{x1, y1, x1, 300, kSeen}, {x1, 300, x1, 200, kHidden}, {x1, 200, x2, y2, kSeen}});
}

// A base diagonal, along (1, 1, 0), in the isometric projection runs straight down the screen.
// The face in the plane x + y = 4 covers rows 260..340 at column 434; the diagonal from (-2, 0, 2)
// to (4, 6, 2) enters its image behind it, pierces it at (1, 3, 2) (row 300) and leaves in front.
TEST_F(HiddenLinesTest, IsometricBaseDiagonalSplitsAtTheFaceEdges) {
  e.projection = pjIsometric;
  Point("甲", 4, 0, 0);
  Point("乙", 0, 4, 0);
  Point("丙", 0, 4, 4);
  Point("丁", 4, 0, 4);
  Face("面", {"甲", "乙", "丙", "丁"}, kBlue);
  Split("线", -2, 0, 2, 4, 6, 2);
  ExpectPieces({{434, 240, 434, 260, kSeen},
                {434, 260, 434, 300, kHidden},
                {434, 300, 434, 340, kSeen},
                {434, 340, 434, 360, kSeen}});
}

}  // namespace
}  // namespace view
