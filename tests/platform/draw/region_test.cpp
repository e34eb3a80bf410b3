// Polygon regions: the even-odd rule, its edge ties, and filling that agrees with the point test.
#include "platform/draw/region.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/draw/canvas.h"

namespace draw {
namespace {

// Fills `region` on a fresh bitmap and checks every pixel against Contains.
void ExpectFillMatchesContains(const TRegion& region, int w, int h) {
  TBitmap bmp(w, h);
  bmp.Canvas().FillRegion(region, {clRed, bsSolid});
  int inside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(bmp.Canvas().Pixel(x, y) == clRed, region.Contains(x, y)) << x << "," << y;
      inside += region.Contains(x, y);
    }
  EXPECT_GT(inside, 0);
}

const std::vector<TPoint> kPentagram = {{50, 5}, {78, 90}, {5, 37}, {95, 37}, {22, 90}};

TEST(Region, PentagramLeavesItsCentreOutAndKeepsItsPoints) {
  const TRegion star(kPentagram);
  EXPECT_FALSE(star.Contains(50, 50));  // the centre is covered twice
  EXPECT_TRUE(star.Contains(50, 15));   // top point
  EXPECT_TRUE(star.Contains(15, 39));   // left point
  EXPECT_TRUE(star.Contains(75, 82));   // lower right point
  EXPECT_FALSE(star.Contains(50, 95));
  EXPECT_FALSE(star.Contains(-1, 37));
  ExpectFillMatchesContains(star, 100, 100);
}

TEST(Region, FillingAgreesWithContainsForAssortedShapes) {
  const std::vector<std::vector<TPoint>> shapes = {
      {{3, 4}, {40, 9}, {22, 37}},                                                   // triangle
      {{10, 10}, {30, 10}, {30, 30}, {10, 30}},                                      // square
      {{2, 2}, {45, 38}, {45, 2}, {2, 38}},                                          // bow tie
      {{-20, -5}, {30, 60}, {55, 3}, {20, 20}},                                      // partly outside
      {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {15, 15}, {25, 15}, {25, 25}, {15, 25}},  // with a hole edge
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.size());
    ExpectFillMatchesContains(TRegion(s), 50, 40);
  }
}

TEST(Region, SquareHoldsItsLeftAndTopButNotItsRightAndBottom) {
  const TRegion sq(std::vector<TPoint>{{2, 3}, {8, 3}, {8, 7}, {2, 7}});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(sq.Contains(x, y), x >= 2 && x < 8 && y >= 3 && y < 7) << x << "," << y;
  EXPECT_EQ(sq.Bounds(), (TRect{2, 3, 8, 7}));
}

TEST(Region, PolygonsSharingEdgesShareNoPixels) {
  // Eight triangles around (17, 13) tile the square (0,0)-(32,24), with edges through vertices,
  // diagonals and rows through corners: every pixel of the square is in exactly one of them.
  const std::vector<TPoint> rim = {{0, 0}, {11, 0}, {32, 0}, {32, 9}, {32, 24}, {20, 24}, {0, 24}, {0, 13}};
  const TPoint centre{17, 13};
  std::vector<TRegion> parts;
  for (size_t i = 0; i < rim.size(); ++i)
    parts.emplace_back(std::vector<TPoint>{centre, rim[i], rim[(i + 1) % rim.size()]});
  for (int y = -2; y < 27; ++y)
    for (int x = -2; x < 35; ++x) {
      int count = 0;
      for (const TRegion& p : parts) count += p.Contains(x, y);
      EXPECT_EQ(count, x >= 0 && x < 32 && y >= 0 && y < 24 ? 1 : 0) << x << "," << y;
    }
}

TEST(Region, FewerThanThreePointsHoldNothing) {
  const std::vector<TPoint> two = {{0, 0}, {10, 10}};
  TBitmap bmp(12, 12);
  for (int n : {0, 1, 2}) {
    const TRegion r(two.data(), n);
    EXPECT_FALSE(r.Contains(0, 0));
    EXPECT_FALSE(r.Contains(5, 5));
    bmp.Canvas().FillRegion(r, {clRed, bsSolid});
  }
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(bmp.Canvas().Pixel(x, y), clWhite);
}

TEST(Region, ExtremeVerticesNeitherOverflowNorMisjudge) {
  // The long edge runs from the top right to the bottom left, crossing the bitmap near x + y = 19.
  const TRegion huge(std::vector<TPoint>{{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MIN + 40, INT_MAX}});
  EXPECT_TRUE(huge.Contains(0, 0));
  EXPECT_FALSE(huge.Contains(30, 30));
  EXPECT_TRUE(huge.Contains(-1000000000, 1000000000));
  EXPECT_FALSE(huge.Contains(1000000000, 1000000000));
  EXPECT_FALSE(huge.Contains(INT_MAX, INT_MAX));
  EXPECT_TRUE(huge.Contains(INT_MIN, INT_MIN));
  ExpectFillMatchesContains(huge, 30, 20);
}

TEST(Region, CanvasPolygonFillsByTheSameRule) {
  const TRegion star(kPentagram);
  TBitmap bmp(100, 100);
  TCanvas& c = bmp.Canvas();
  c.Pen.Style = psClear;
  c.Brush.Color = clRed;
  c.Polygon(kPentagram.data(), static_cast<int>(kPentagram.size()));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(c.Pixel(x, y) == clRed, star.Contains(x, y)) << x << "," << y;

  // With a pen, the outline through the same vertices encloses the fill: no brush pixel lies beside a
  // pixel outside the star that the outline missed.
  TBitmap outlined(100, 100);
  TCanvas& o = outlined.Canvas();
  o.Brush.Color = clRed;
  o.Polygon(kPentagram.data(), static_cast<int>(kPentagram.size()));
  for (int y = 1; y < 99; ++y)
    for (int x = 1; x < 99; ++x) {
      if (o.Pixel(x, y) != clRed) continue;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        EXPECT_FALSE(o.Pixel(x + dx, y + dy) == clWhite && !star.Contains(x + dx, y + dy)) << x << "," << y;
    }
}

}  // namespace
}  // namespace draw
