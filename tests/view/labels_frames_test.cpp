// Labels, arrowheads, text boxes and buttons; the main view's coordinate system, the side views'
// frames and point marks, and the axis factor.
#include <gtest/gtest.h>

#include <string>

#include "scene_fixture.h"
#include "view/frames.h"
#include "view/labels.h"
#include "view/scene.h"

namespace view {
namespace {

using draw::TBitmap;
using draw::TPoint;
using testing::kBlue;
using testing::SceneTest;

bool SameImage(const TBitmap& a, const TBitmap& b) { return a.Image() == b.Image(); }

TEST(DrawJtTest, CornersAreTruncatedFromTheTipBackAlongTheShaft) {
  struct Case {
    float x1, y1, x2, y2;
    TPoint corners[4];
  };
  // Exact corners of the first case: (90.34, -2.59), (93, 0), (90.34, 2.59), moved by (100, 100).
  const Case cases[] = {
      {100, 100, 200, 100, {{200, 100}, {190, 97}, {193, 100}, {190, 102}}},
      // Equal tail and tip: drawn as if the shaft pointed right.
      {200, 100, 200, 100, {{200, 100}, {190, 97}, {193, 100}, {190, 102}}},
      // Straight up (screen y down): the wings lie below the tip.
      {100, 200, 100, 100, {{100, 100}, {102, 109}, {100, 107}, {97, 109}}},
  };
  for (const Case& c : cases) {
    TBitmap got(300, 300), want(300, 300);
    for (TBitmap* b : {&got, &want}) {
      b->Canvas().Pen.Color = kBlue;
      b->Canvas().Brush.Color = kBlue;
    }
    DrawJt(got.Canvas(), 10, c.x1, c.y1, c.x2, c.y2);
    want.Canvas().Polygon(c.corners, 4);
    EXPECT_TRUE(SameImage(got, want)) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

class LabelTest : public SceneTest {};

TEST_F(LabelTest, MainTextAndSubscriptSitAtTheirOffsetsAndTheRectangleIsWritten) {
  model::Engine::dot& d = Point("A", 0, 0, 0);
  d.labelText = "A";
  d.labelSub = "1";
  d.labelFontName = "宋体";
  d.labelFontSize = 10;
  DrawLabel(main.Canvas(), LabelOf(d), kBlue, 100.7f, 50.2f);

  // The same texts drawn straight onto a reference picture.
  TBitmap want(800, 600);
  draw::TCanvas& c = want.Canvas();
  c.Brush.Style = draw::bsClear;
  c.Font.Color = kBlue;
  c.Font.Size = 10;
  const int w = c.TextWidth("A"), h = c.TextHeight("A");
  c.TextOut(105, 55, "A");
  c.Font.Size = 7;
  c.TextOut(105 + w + 2, 55 + h / 2, "1");

  EXPECT_EQ(d.labelLeft, 105);
  EXPECT_EQ(d.labelTop, 55);
  EXPECT_EQ(d.labelRight, 105 + w);
  EXPECT_EQ(d.labelBottom, 55 + h);
  EXPECT_TRUE(SameImage(main, want));
}

// Lines break at CR LF, at a lone CR (what a document's "<HC>" becomes) and at a lone LF alike.
TEST_F(LabelTest, TextBoxShowsItsSourceLinesInItsFontAndAFrameOnlyWhenFramed) {
  for (const char* lineBreak : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(lineBreak)));
    model::Engine::fxbl box;
    box.kind = model::dkTextBox;
    box.text = std::string("x+1") + lineBreak + "长度" + lineBreak + "AB";
    box.left = 100;
    box.top = 100;
    box.right = 200;
    box.bottom = 160;
    box.fontName = "宋体";
    box.fontSize = 12;
    Paint(box, kBlue);
    TBitmap got(800, 600);
    DrawDevice(e, got.Canvas(), box);

    TBitmap want(800, 600);
    draw::TCanvas& c = want.Canvas();
    c.Brush.Style = draw::bsClear;
    c.Font.Color = kBlue;
    c.Font.Size = 12;
    const int h = c.TextHeight("x");
    c.TextOut(105, 105, "x+1");
    c.TextOut(105, 105 + h, "长度");
    c.TextOut(105, 105 + 2 * h, "AB");
    EXPECT_TRUE(SameImage(got, want));

    box.framed = 1;
    // Whatever the lines drawn before left in the pen, the frame is a solid thin line.
    got.Canvas().Pen.Style = draw::psDot;
    got.Canvas().Pen.Width = 3;
    DrawDevice(e, got.Canvas(), box);
    c.Pen.Color = kBlue;
    c.Rectangle(100, 100, 200, 160);
    EXPECT_TRUE(SameImage(got, want));
  }
}

TEST_F(LabelTest, ButtonHasATwoPixelFrameAShadowAndItsCaptionAtTheOffset) {
  model::Engine::fxbl b;
  b.kind = model::dkButton;
  b.text = "运行";
  b.left = 10;
  b.top = 10;
  b.right = 110;
  b.bottom = 40;
  b.captionDx = 20;
  b.captionDy = 5;
  b.fontName = "宋体";
  b.fontSize = 10;
  Paint(b, kBlue);
  DrawDevice(e, main.Canvas(), b);

  TBitmap want(800, 600);
  draw::TCanvas& c = want.Canvas();
  c.Pen.Color = kBlue;
  c.Pen.Width = 2;
  c.Brush.Style = draw::bsClear;
  c.Rectangle(10, 10, 110, 40);
  const TPoint shadow[5] = {{13, 40}, {13, 42}, {112, 42}, {112, 13}, {110, 13}};
  c.Polyline(shadow, 5);
  c.Font.Color = kBlue;
  c.Font.Size = 10;
  c.TextOut(30, 15, "运行");
  EXPECT_TRUE(SameImage(main, want));
  EXPECT_EQ(main.Canvas().Pen.Width, 1);
}

TEST(AxisUnitFactorTest, OnlyObliqueYIsDoubled) {
  auto e = std::make_unique<model::Engine>();
  e->projection = model::pjOblique;
  EXPECT_EQ(AxisUnitFactor(*e, 0), 1.0f);
  EXPECT_EQ(AxisUnitFactor(*e, 1), 2.0f);
  EXPECT_EQ(AxisUnitFactor(*e, 2), 1.0f);
  e->projection = model::pjIsometric;
  for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(AxisUnitFactor(*e, axis), 1.0f);
}

class FramesTest : public SceneTest {};

TEST_F(FramesTest, EmptyModelWithoutAxesClearsEveryViewAndDrawsOnlyTheSideFrames) {
  ReDraw(e);
  const draw::TColor back = draw::clWhite, fore = draw::clBlack;
  // The main view: background with a foreground line along the right and bottom edges only.
  EXPECT_EQ(SceneTest::Count(main, fore, 0, 0, 800, 600), 800 + 600 - 1);
  EXPECT_EQ(Px(799, 0), fore);
  EXPECT_EQ(Px(0, 599), fore);
  EXPECT_EQ(Px(0, 0), back);
  EXPECT_EQ(Px(798, 598), back);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(SidePx(v, 20, 75), fore) << v;   // horizontal axis through the origin
    EXPECT_EQ(SidePx(v, 100, 120), fore) << v;  // vertical axis
    EXPECT_EQ(SidePx(v, 20, 30), back) << v;
    EXPECT_EQ(SidePx(v, 199, 10), fore) << v;  // the clear's right edge line
    // The vertical axis letter at (105, 5).
    EXPECT_GT(SceneTest::Count(side[v], fore, 105, 5, 120, 20), 0) << v;
  }
}

TEST_F(FramesTest, ObliqueCoordinateSystemHasItsDottedDiagonalArrowsAndLetters) {
  e.showAxes = 1;
  ReDraw(e);
  const draw::TColor fore = draw::clBlack;
  // The dotted diagonal from (100, 600) to (700, 0), outside the y axis that covers its middle:
  // about half its pixels set.
  int onDiagonal = 0;
  for (int x = 101; x < 259; ++x)
    if (Px(x, 700 - x) == fore) ++onDiagonal;
  EXPECT_GT(onDiagonal, 70);
  EXPECT_LT(onDiagonal, 90);
  // The x axis is solid from 200 to 600 on the origin's row; the z axis goes up to 0.
  EXPECT_EQ(Px(250, 300), fore);
  EXPECT_EQ(Px(251, 300), fore);
  EXPECT_EQ(Px(400, 10), fore);
  // An arrowhead of length 20 at (600, 300) reaches 5 rows off the axis.
  EXPECT_EQ(Px(585, 296), fore);
  // The letter "y" at (545, 165) on an opaque background.
  EXPECT_GT(SceneTest::Count(main, fore, 545, 165, 560, 180), 0);

  e.showAxes = 0;
  ReDraw(e);
  EXPECT_EQ(SceneTest::Count(main, fore, 0, 0, 799, 599), 0);
}

TEST_F(FramesTest, IsometricCoordinateSystemRunsItsAxesDownLeftAndDownRight) {
  e.showAxes = 1;
  e.projection = model::pjIsometric;
  ReDraw(e);
  const draw::TColor fore = draw::clBlack;
  EXPECT_EQ(Px(573, 200), fore);  // x axis from (573, 200) to (226, 400)
  EXPECT_EQ(Px(400, 300), fore);
  EXPECT_EQ(Px(400, 10), fore);   // z axis
  EXPECT_GT(SceneTest::Count(main, fore, 216, 405, 230, 420), 0);  // "x" at (216, 405)
  // No oblique guide: the horizontal through the origin stays clear away from the axes.
  EXPECT_NE(Px(20, 300), fore);
}

// Width in pixels of the mark of colour c in a side view.
int MarkWidth(const TBitmap& bmp, draw::TColor c) {
  int lo = 1000, hi = -1;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      if (bmp.Canvas().Pixel(x, y) == c) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
  return hi < 0 ? 0 : hi - lo + 1;
}

TEST_F(FramesTest, SideMarksAreSizedByTheDepthTowardEachViewer) {
  struct Case {
    float x, y, z;
    int view;
    int width;  // 6: the +-3 box, 4: +-2, 3: the 3-pixel box, 2: +-1
  };
  const Case cases[] = {
      {0, 0, 10.001f, svXY, 6}, {0, 0, 10, svXY, 4},       {0, 0, 0, svXY, 3},
      {0, 0, -10, svXY, 2},     {0, -10.001f, 0, svXZ, 6}, {0, -10, 0, svXZ, 4},
      {0, 0, 0, svXZ, 3},       {0, 10, 0, svXZ, 2},       {11, 0, 0, svYZ, 6},
      {-9.9f, 0, 0, svYZ, 3},   {-10, 0, 0, svYZ, 2},
  };
  for (const Case& c : cases) {
    model::Engine::dot d;
    d.x = c.x;
    d.y = c.y;
    d.z = c.z;
    d.pointForm = model::pfSolid;
    Paint(d, kBlue);
    for (TBitmap& s : side) {
      s.Canvas().Brush = {draw::clWhite, draw::bsSolid};
      s.Canvas().FillRect(0, 0, 200, 150);
    }
    DrawSideViewMarks(e, d);
    EXPECT_EQ(MarkWidth(side[c.view], kBlue), c.width) << c.x << "," << c.y << "," << c.z;
  }
}

TEST_F(FramesTest, SideMarkLiesAtTheMappedPosition) {
  e.sideOriginX1 = 100;
  e.sideOriginY1 = 75;
  model::Engine::dot d;
  d.x = 2;
  d.y = 3;
  d.z = 4;
  d.pointForm = model::pfSolid;
  Paint(d, kBlue);
  DrawSideViewMarks(e, d);
  // Around (110, 60): the box (108, 58)-(112, 62).
  EXPECT_EQ(SceneTest::Count(side[svXY], kBlue, 0, 0, 200, 150),
            SceneTest::Count(side[svXY], kBlue, 108, 58, 112, 62));
  EXPECT_EQ(SidePx(svXY, 110, 60), kBlue);
  // x-z: (110, 55); y-z: (115, 55).
  EXPECT_EQ(SidePx(svXZ, 110, 55), kBlue);
  EXPECT_EQ(SidePx(svYZ, 115, 55), kBlue);
}

}  // namespace
}  // namespace view
