// The scene pass: points, lines, circles and devices in log order, the selection marks, the
// status-bar read-out and selPointXYZ, the tripod, and documents with broken references.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "courseware_figure.h"
#include "scene_fixture.h"
#include "view/frames.h"
#include "view/scene.h"

namespace view {
namespace {

using draw::TColor;
using testing::kBlue;
using testing::kGreen;
using testing::kOrange;
using testing::SavePicture;
using testing::SceneTest;

class ScenePassTest : public SceneTest {
 protected:
  // Rows of the column x that hold colour c.
  int RowsAt(int x, TColor c, int top = 0, int bottom = 600) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      if (Px(x, y) == c) ++n;
    return n;
  }
};

TEST_F(ScenePassTest, FreePointIsOneRingAndAPointOnAParentTwo) {
  model::Engine::dot& free = Point("A", -5, 0, 0);
  model::Engine::dot& onLine = Point("B", 5, 0, 0);
  onLine.parent1Type = model::otLine;  // drawn as dependent; its coordinates are taken as they are
  ReDraw(e);
  // The outer ring's box is (sx - 3 .. sx + 2); the inner ring's left column is sx - 2.
  EXPECT_EQ(Px(300 - 3, 300), kBlue);
  EXPECT_EQ(Px(300 - 2, 300), draw::clWhite);  // hollow inside a single ring
  EXPECT_EQ(Px(500 - 3, 300), kBlue);
  EXPECT_EQ(Px(500 - 2, 300), kBlue);
  (void)free;
}

TEST_F(ScenePassTest, PointBehindAFilledFaceIsDrawnDotted) {
  Point("P", 0, 5, 0);
  float sx = 0, sy = 0;
  Screen(0, 5, 0, sx, sy);
  const int l = static_cast<int>(sx) - 4, t = static_cast<int>(sy) - 4;
  ReDraw(e);
  const int solidRing = Count(main, kBlue, l, t, l + 8, t + 8);

  // A square in the plane y = -5, between the point and the viewer (who looks from -y).
  SquareFace("Q", -5, 5, kOrange);
  Recalc();
  ReDraw(e);
  const int dottedRing = Count(main, kBlue, l, t, l + 8, t + 8);
  EXPECT_GT(dottedRing, 0);
  EXPECT_LT(dottedRing, solidRing);
}

TEST_F(ScenePassTest, LineFormsSetStyleAndWidth) {
  Point("A", -5, 0, 0);
  Point("B", 5, 0, 0);
  model::Engine::line& l = Line("a", "A", "B", model::lfDash, 5, kGreen);
  Recalc();
  ReDraw(e);
  // A dashed pen is always one pixel wide, whatever the width says.
  int thickest = 0;
  for (int x = 310; x < 490; ++x) thickest = std::max(thickest, RowsAt(x, kGreen));
  EXPECT_EQ(thickest, 1);

  // The automatic form with nothing in front: one solid piece at the line's width.
  l.lineForm = model::lfAuto;
  ReDraw(e);
  EXPECT_EQ(RowsAt(400, kGreen), 5);
  EXPECT_EQ(e.lineSegmentCount, 1);
  EXPECT_EQ(main.Canvas().Pen.Width, 1);  // set back after every line
}

TEST_F(ScenePassTest, RaysAndLinesRunAThousandPixelsFromTheFirstPoint) {
  Point("A", 0, 0, 0);
  Point("B", 1, 0, 0);
  model::Engine::line& l = Line("a", "A", "B", model::lfSolid, 1, kGreen, model::lkRay);
  Recalc();
  ReDraw(e);
  EXPECT_EQ(Px(790, 300), kGreen);  // far past B (420, 300)
  EXPECT_NE(Px(390, 300), kGreen);  // nothing behind A
  l.kind = model::lkLine;
  ReDraw(e);
  EXPECT_EQ(Px(10, 300), kGreen);
  EXPECT_EQ(Px(790, 300), kGreen);
  l.kind = model::lkSegment;
  ReDraw(e);
  EXPECT_NE(Px(430, 300), kGreen);
  EXPECT_EQ(Px(410, 300), kGreen);
}

TEST_F(ScenePassTest, StartArrowSitsAtTheSecondDefiningPointAndEndArrowAtTheFirst) {
  Point("A", 0, 0, 0);
  Point("B", 5, 0, 0);
  model::Engine::line& l = Line("a", "A", "B", model::lfSolid, 1, kGreen, model::lkRay);
  l.startArrow = 1;
  Recalc();
  ReDraw(e);
  // Off the line's own row: only the arrowhead's wings, behind B at (500, 300).
  const int nearB = Count(main, kGreen, 485, 294, 505, 299) + Count(main, kGreen, 485, 301, 505, 306);
  const int nearA = Count(main, kGreen, 395, 294, 415, 299) + Count(main, kGreen, 395, 301, 415, 306);
  EXPECT_GT(nearB, 4);
  EXPECT_EQ(nearA, 0);
  EXPECT_EQ(Count(main, kGreen, 700, 290, 800, 299), 0);  // not at the far end of the ray

  l.startArrow = 0;
  l.endArrow = 1;
  ReDraw(e);
  // Pointing back from B to A, its tip at A: wings to the right of A.
  EXPECT_GT(Count(main, kGreen, 400, 294, 415, 299), 4);
  EXPECT_EQ(Count(main, kGreen, 485, 294, 505, 299), 0);
}

TEST_F(ScenePassTest, LineLabelSitsAtItsRatioOfTheUnextendedSegment) {
  Point("A", 0, 0, 0);
  Point("B", 5, 0, 0);
  model::Engine::line& l = Line("a", "A", "B", model::lfSolid, 1, kGreen, model::lkRay);
  l.labelShown = 1;
  l.labelText = "a";
  l.labelFontName = "宋体";
  l.labelFontSize = 10;
  l.labelPos = 0.5f;
  Recalc();
  ReDraw(e);
  EXPECT_EQ(l.labelLeft, 455);  // middle of (400, 300)-(500, 300), plus 5
  EXPECT_EQ(l.labelTop, 305);
  EXPECT_GT(l.labelRight, l.labelLeft);
  EXPECT_GT(Count(main, kGreen, l.labelLeft, l.labelTop, l.labelRight, l.labelBottom), 0);
}

TEST_F(ScenePassTest, CircleIsItsClosedPolygonWithoutLabelForAnIndexOutsideIt) {
  Point("O", 0, 0, 0);
  Point("R", 5, 0, 0);
  Point("N", 0, 0, 5);
  model::Engine::yuan& c = fig.Circle("c", "O", "R", "N");
  Paint(c, kOrange);
  Recalc();
  ASSERT_GT(c.polyCount, 10);
  c.labelShown = 1;
  c.labelText = "c";
  c.labelFontName = "宋体";
  c.labelFontSize = 10;
  c.labelPos = 5000;  // only a document brings such an index
  c.labelLeft = -7;
  ReDraw(e);
  EXPECT_EQ(c.labelLeft, -7);
  EXPECT_EQ(Px(c.screenXY[0], c.screenXY[1]), kOrange);
  EXPECT_EQ(Px(c.screenXY[20], c.screenXY[21]), kOrange);
  c.labelPos = 3;
  ReDraw(e);
  EXPECT_EQ(c.labelLeft, c.screenXY[6] + 5);
}

TEST_F(ScenePassTest, LaterObjectsPaintOverEarlierOnesAndHiddenOnesAreSkipped) {
  Point("A", -5, 0, 0);
  Point("B", 5, 0, 0);
  Line("a", "A", "B", model::lfSolid, 3, kGreen);
  model::Engine::line& b = Line("b", "A", "B", model::lfSolid, 1, kOrange);
  Recalc();
  ReDraw(e);
  EXPECT_EQ(Px(400, 300), kOrange);
  EXPECT_EQ(Px(400, 299), kGreen);
  b.visible = 0;
  ReDraw(e);
  EXPECT_EQ(Px(400, 300), kGreen);
  b.visible = 1;
  b.defined = 0;
  ReDraw(e);
  EXPECT_EQ(Px(400, 300), kGreen);
}

TEST_F(ScenePassTest, ReadOutAndSelectedPointFollowTheLastSelectedFreePoint) {
  Point("A", 1, 2, 3);
  Point("B", 4.5f, 5, 6);
  model::Engine::dot& c = Point("C", 7, 8, 9);
  c.derivation = model::pdMidpoint;
  c.parent1Type = model::otPoint;
  ReDraw(e);
  EXPECT_EQ(e.selPointXYZ, (std::array<float, 3>{-100, -100, 0}));

  struct Case {
    std::vector<int> selected;
    std::string readOut;
    std::array<float, 3> xyz;
  };
  const Case cases[] = {
      {{0, 1}, "X:4.50  Y:5.00  Z:6.00", {4.5f, 5, 6}},
      {{1, 0}, "X:1.00  Y:2.00  Z:3.00", {1, 2, 3}},
      {{0, 2}, "X:1.00  Y:2.00  Z:3.00", {1, 2, 3}},  // the dependent point does not count
      {{2}, "X:7.00  Y:8.00  Z:9.00", {-100, -100, 0}},
  };
  for (const Case& k : cases) {
    e.selCount = 0;
    e.statusReadout = "old";
    for (int slot : k.selected) Select(model::otPoint, slot);
    ReDraw(e);
    EXPECT_EQ(e.statusReadout, k.readOut);
    EXPECT_EQ(e.selPointXYZ, k.xyz);
  }
}

TEST_F(ScenePassTest, ReadOutIsKeptWithoutAPointSelection) {
  Point("A", -5, 0, 0);
  Point("B", 5, 0, 0);
  Line("a", "A", "B", model::lfSolid, 1, kGreen);
  Line("b", "B", "A", model::lfSolid, 1, kGreen);
  Recalc();
  Select(model::otLine, 0);
  Select(model::otLine, 1);
  e.statusReadout = "kept";
  ReDraw(e);
  EXPECT_EQ(e.statusReadout, "kept");
  // Each selected line is marked by red rings at its thirds: (366, 300) and (433, 300).
  EXPECT_EQ(Px(366 - 3, 300), draw::clRed);
  EXPECT_EQ(Px(433 - 3, 300), draw::clRed);
}

TEST_F(ScenePassTest, SelectedFreePointGetsRingsSideMarksAndTheTripod) {
  Point("A", 0, 0, 0);
  Select(model::otPoint, 0);
  ReDraw(e);
  EXPECT_EQ(Px(400 - 5, 300), draw::clRed);  // outer ring, +-5
  // The tripod's x arrow runs 1.5 units (30 pixels) to the right, the z arrow 30 pixels up, the
  // y arrow 3 units at half length up to the right.
  EXPECT_EQ(Px(415, 300), draw::clRed);
  EXPECT_EQ(Px(400, 285), draw::clRed);
  EXPECT_EQ(Px(405, 295), draw::clRed);
  EXPECT_NE(Px(440, 300), draw::clRed);
  // +-4 rings in the side views around each view's origin.
  for (int v = 0; v < 3; ++v) EXPECT_EQ(SidePx(v, 96, 75), draw::clRed) << v;
}

TEST_F(ScenePassTest, SelectedPlaneIsOutlinedAndHatchedInRedLeavingTheGaps) {
  SquareFace("Q", 0, 5, kOrange, /*filled=*/0);
  Recalc();
  Select(model::otPlane, 0);
  ReDraw(e);
  // Inside the square (300..500, 200..400): hatch pixels red, the others left white.
  int hatch = 0, gaps = 0;
  for (int y = 220; y < 380; ++y)
    for (int x = 320; x < 480; ++x) {
      const TColor p = Px(x, y);
      if ((x + y) % 8 == 7) hatch += p == draw::clRed;
      else gaps += p == draw::clWhite;
    }
  EXPECT_EQ(hatch, 160 * 160 / 8);
  EXPECT_EQ(gaps, 160 * 160 * 7 / 8);
  EXPECT_EQ(Px(300, 250), draw::clRed);  // outline
}

TEST_F(ScenePassTest, HiddenSelectedDeviceStillGetsItsFrameAndHandles) {
  model::Engine::fxbl& box = fig.TextBox("T", 0);
  box.boundVar = -1;
  box.text = "abc";
  box.fontName = "宋体";
  box.fontSize = 10;
  box.visible = 0;
  box.left = 100;
  box.top = 100;
  box.right = 200;
  box.bottom = 150;
  Paint(box, kGreen);
  Select(model::otDevice, 0);
  ReDraw(e);
  EXPECT_EQ(Count(main, kGreen, 0, 0, 800, 600), 0);  // not drawn
  EXPECT_EQ(Px(150, 100), kBlue);                       // frame
  EXPECT_EQ(Px(150, 149), kBlue);
  // Handles of +-3 at the corners, white inside a blue outline.
  EXPECT_EQ(Px(197, 147), kBlue);
  EXPECT_EQ(Px(199, 149), draw::clWhite);
  EXPECT_EQ(Px(97, 99), kBlue);
}

TEST_F(ScenePassTest, BrokenReferencesOfADocumentArePassedOver) {
  Point("A", 0, 0, 0);
  model::Engine::yuan& c = fig.Circle("c", "A", "A", "A");
  c.polyCount = 100000;
  model::Engine::mian& m = fig.Face("F", {"A"});
  m.polyCount = 100000;
  // Log entries and selections with slots past their tables, empty slots, counts too large.
  for (int type : {1, 2, 3, 4, 5, 6, 10, 77}) {
    for (int slot : {-1, 5, 999, 1000, 123456}) {
      e.BuildLog[e.buildLogCount++] = {0, type, type, slot};
      e.selList[e.selCount++] = {type, slot};
    }
  }
  e.selList[e.selCount++] = {model::otCircle, 0};
  e.selList[e.selCount++] = {model::otPlane, 0};
  e.lineSegmentCount = 100000;
  ReDraw(e);
  e.buildLogCount = 1 << 30;
  e.selCount = 1 << 30;
  ReDraw(e);
  e.buildLogCount = -5;
  e.selCount = -5;
  ReDraw(e);
  SUCCEED();
}

TEST_F(ScenePassTest, MissingPicturesAreNotDrawn) {
  Point("A", 0, 0, 0);
  Select(model::otPoint, 0);
  e.mainView.bitmap = nullptr;
  e.sideViewXZ.bitmap = nullptr;
  ReDraw(e);
  EXPECT_EQ(Count(main, kBlue, 0, 0, 800, 600), 0);
  EXPECT_EQ(SidePx(svXY, 96, 75), draw::clRed);
  EXPECT_EQ(e.statusReadout, "X:0.00  Y:0.00  Z:0.00");
}

// The typical courseware in both projections: every part shows in its colour, and the pass leaves
// the image the same when repeated. With TAVO_VIEW_PNG_DIR set the pictures are written there.
TEST_F(ScenePassTest, CoursewareFigureDrawsInBothProjections) {
  testing::BuildCourseware(e);
  e.showAxes = 1;
  for (int projection : {model::pjOblique, model::pjIsometric}) {
    e.projection = projection;
    Recalc();
    ReDraw(e);
    const QImage first = main.Image();
    EXPECT_GT(Count(main, draw::RGB(0, 120, 0), 0, 0, 800, 600), 100) << projection;   // cone
    EXPECT_GT(Count(main, draw::RGB(120, 0, 120), 0, 0, 800, 600), 100) << projection;  // sphere
    EXPECT_GT(Count(main, draw::RGB(200, 0, 0), 0, 0, 800, 600), 20) << projection;     // diagonal
    EXPECT_GT(Count(main, draw::RGB(0, 0, 160), 0, 0, 800, 600), 100) << projection;    // points
    Recalc();
    ReDraw(e);
    EXPECT_EQ(main.Image(), first) << projection;
    const std::string base = "courseware_" + std::to_string(projection);
    SavePicture(main, base + ".png");
    for (int v = 0; v < 3; ++v) SavePicture(side[v], base + "_side" + std::to_string(v) + ".png");
  }
}

}  // namespace
}  // namespace view
