// Raster rules of the canvas: lines, rectangles, ellipses, pen styles, hatch, exclusive-or, clipping.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/canvas.h"

namespace draw {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Pixels that differ from `background`.
Pixels Changed(const TBitmap& bmp, TColor background) {
  // Sorted (x, y) pairs let a test ask both how many pixels differ and which ones. A pixel painted
  // in `background` itself does not show up, so an empty result also proves that the whole bitmap
  // has that one colour; the filling tests rely on this.
  Pixels out;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      if (bmp.Canvas().Pixel(x, y) != background) out.insert({x, y});
  return out;
}

// A background where neighbouring pixels differ, so that exclusive-or leaves traces everywhere.
void Scribble(TBitmap& bmp) {
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) bmp.Canvas().SetPixel(x, y, RGB(x * 7, y * 5, (x ^ y) * 3));
}

// A copy of the raw pixel words, row after row. Later drawing leaves the copy alone, so two
// snapshots can be compared with ==.
std::vector<uint32_t> Words(const TBitmap& bmp) {
  std::vector<uint32_t> out;
  for (int y = 0; y < bmp.Height(); ++y)
    out.insert(out.end(), bmp.ScanLine(y), bmp.ScanLine(y) + bmp.Width());
  return out;
}

TEST(Line, OmitsItsLastPixelInEveryDirection) {
  // Both directions of each axis, the four diagonals, and slopes where x is the longer axis as
  // well as slopes where y is. From (20, 20) no delta leaves the 40 by 40 bitmap, so clipping
  // plays no part here.
  const std::vector<std::pair<int, int>> deltas = {{10, 0},  {-10, 0},   {0, 10},   {0, -10},
                                                   {10, 10}, {-10, -10}, {10, -10}, {-10, 10},
                                                   {12, 5},  {-5, 12},   {3, -11},  {-11, -4}};
  for (auto [dx, dy] : deltas) {
    SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
    TBitmap bmp(40, 40);
    TCanvas& c = bmp.Canvas();
    c.MoveTo(20, 20);
    c.LineTo(20 + dx, 20 + dy);
    EXPECT_EQ(c.PenPos(), (TPoint{20 + dx, 20 + dy}));
    const Pixels px = Changed(bmp, clWhite);
    EXPECT_TRUE(px.count({20, 20}));
    EXPECT_FALSE(px.count({20 + dx, 20 + dy}));
    // The longer axis sets the pixel count: (12, 5) gives 12 pixels at x = 20..31, and the end at
    // x = 32 is left out.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    ASSERT_EQ(static_cast<int>(px.size()), steps);
    // One pixel per step along the longer axis, each next to the previous one.
    for (int i = 0; i < steps; ++i) {
      // The coordinate that step i must have on the longer axis. For (3, -11) that is y = 20 - i,
      // running from 20 down to 10.
      const int major =
          std::abs(dx) >= std::abs(dy) ? 20 + i * (dx > 0 ? 1 : -1) : 20 + i * (dy > 0 ? 1 : -1);
      int found = 0;
      // Together with the total asserted above, exactly one pixel for each step also rules out
      // stray pixels beyond either end.
      for (auto [x, y] : px) found += (std::abs(dx) >= std::abs(dy) ? x : y) == major;
      EXPECT_EQ(found, 1) << "step " << i;
    }
  }
}

TEST(Line, ZeroLengthDrawsNothingAndPolylineJoinsWithoutGaps) {
  TBitmap bmp(20, 20);
  TCanvas& c = bmp.Canvas();
  c.MoveTo(5, 5);
  // Start and end are the same pixel, and the end is left out, so nothing remains to draw.
  c.LineTo(5, 5);
  EXPECT_TRUE(Changed(bmp, clWhite).empty());

  const TPoint path[] = {{2, 2}, {10, 2}, {10, 9}, {3, 9}};
  c.Polyline(path, 4);
  const Pixels px = Changed(bmp, clWhite);
  EXPECT_EQ(px.size(), 8u + 7u + 7u);  // each segment's length, the last point left out
  // A corner is skipped by the segment that ends there and drawn as the first pixel of the next
  // one, so it is present and counted once.
  EXPECT_TRUE(px.count({10, 2}));
  EXPECT_TRUE(px.count({10, 9}));
  EXPECT_FALSE(px.count({3, 9}));
  EXPECT_EQ(c.PenPos(), (TPoint{5, 5}));  // Polyline leaves the pen where it was
}

TEST(Rectangle, CoversLeftTopButNotRightBottom) {
  TBitmap bmp(20, 20);
  TCanvas& c = bmp.Canvas();
  c.Brush.Color = clRed;
  // Sorted, the corners are left 2, top 3, right 12, bottom 10, which covers columns 2..11 and
  // rows 3..9.
  c.Rectangle(12, 10, 2, 3);  // corners in any order
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inBox = x >= 2 && x < 12 && y >= 3 && y < 10;
      const bool edge = x == 2 || x == 11 || y == 3 || y == 9;
      EXPECT_EQ(c.Pixel(x, y), !inBox ? clWhite : edge ? clBlack : clRed) << x << "," << y;
    }
}

TEST(Rectangle, WidePenOutlinesInsideAndClearPenLeavesTheBrush) {
  TBitmap bmp(20, 20);
  TCanvas& c = bmp.Canvas();
  c.Brush.Color = clRed;
  // The box covers columns 2..11 and rows 2..9. An outline three pixels thick, kept inside it,
  // takes columns 2..4 and 9..11 and rows 2..4 and 7..9, leaving the brush columns 5..8 and rows
  // 5..6.
  c.Pen.Width = 3;
  c.Rectangle(2, 2, 12, 10);
  EXPECT_EQ(c.Pixel(4, 4), clBlack);
  EXPECT_EQ(c.Pixel(11, 9), clBlack);
  EXPECT_EQ(c.Pixel(5, 5), clRed);
  EXPECT_EQ(c.Pixel(8, 6), clRed);
  EXPECT_EQ(c.Pixel(9, 6), clBlack);
  // The total equals the box area, so the wide pen has not spilled over the box edge.
  EXPECT_EQ(Changed(bmp, clWhite).size(), 10u * 8u);

  // Without a pen the brush must reach the box edge too, not stop where the outline would have
  // been. Measured against blue, no differing pixel means that everything was filled.
  c.Pen.Style = psClear;
  c.Brush.Color = clBlue;
  c.Rectangle(0, 0, 20, 20);
  EXPECT_EQ(Changed(bmp, clBlue).size(), 0u);
}

TEST(Ellipse, StaysInsideItsBoxTouchingEachSideSymmetrically) {
  // Odd, even, very narrow, flat and single-pixel boxes, since rounding about the centre differs
  // between odd and even sizes.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{7, 7}, {6, 6}, {2, 30}, {25, 9}, {1, 1}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TBitmap bmp(40, 40);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = clRed;
    c.Ellipse(3, 4, 3 + w, 4 + h);
    const Pixels px = Changed(bmp, clWhite);
    // These start values lie outside the 40 by 40 bitmap, so the first pixel found replaces them.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (auto [x, y] : px) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      // Reflection within the box: for w = 7 the columns are 3..9, and x = 3 maps to 3 + (9 - 3) =
      // 9.
      EXPECT_TRUE(px.count({3 + (3 + w - 1 - x), y})) << "mirror of " << x << "," << y;
      EXPECT_TRUE(px.count({x, 4 + (4 + h - 1 - y)})) << "mirror of " << x << "," << y;
    }
    EXPECT_EQ(minX, 3);
    EXPECT_EQ(maxX, 3 + w - 1);
    EXPECT_EQ(minY, 4);
    EXPECT_EQ(maxY, 4 + h - 1);
    // A box only one or two pixels across has no room for rounding, so there its corner belongs to
    // the outline.
    EXPECT_EQ(c.Pixel(3, 4), w > 2 && h > 2 ? clWhite : clBlack);  // corners are cut off
    if (w > 4 && h > 4) {
      EXPECT_EQ(c.Pixel(3 + w / 2, 4 + h / 2), clRed);
    }
  }
}

TEST(Ellipse, OutlineClosesAroundTheBrush) {
  // No brush pixel touches the outside, for thin and wide pens.
  for (int width : {1, 2, 4}) {
    TBitmap bmp(50, 40);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = clRed;
    c.Pen.Width = width;
    c.Ellipse(5, 5, 45, 22);
    // The scan leaves out the border pixels so that all four neighbours can be read inside the
    // bitmap.
    for (int y = 1; y < 39; ++y)
      for (int x = 1; x < 49; ++x)
        if (c.Pixel(x, y) == clRed) {
          // Only the four side neighbours count; the fill may meet the outside diagonally, as it
          // does past a one-pixel outline that steps diagonally.
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            EXPECT_NE(c.Pixel(x + dx, y + dy), clWhite) << "width " << width << " at " << x << "," << y;
        }
  }
}

struct StyleCase {
  TPenStyle style;
  const char* pattern;  // '1' pen, '0' gap, along a horizontal line from its first pixel
};

// The gaps take the colour of a solid brush and are left alone under a clear brush.
TEST(PenStyle, RepeatsItsPatternWithGapsThatFollowTheBrush) {
  // In pixels, dots are 3 on and 3 off, dashes 18 on and 6 off; the mixed styles use a dash of 9
  // with dots of 3. The longest period is 24, so 48 pixels show two full repeats.
  const StyleCase cases[] = {
      {psSolid, "111111111111111111111111111111111111111111111111"},
      {psDot, "111000111000111000111000111000111000111000111000"},
      {psDash, "111111111111111111000000111111111111111111000000"},
      {psDashDot, "111111111000000111000000111111111000000111000000"},
      {psDashDotDot, "111111111000111000111000111111111000111000111000"},
  };
  for (const StyleCase& sc : cases) {
    for (bool opaque : {true, false}) {
      SCOPED_TRACE(std::string(sc.pattern) + (opaque ? " opaque" : " transparent"));
      TBitmap bmp(60, 3);
      TCanvas& c = bmp.Canvas();
      c.FillRect(0, 0, 60, 3);
      c.Pen.Style = sc.style;
      // The clear brush keeps its yellow colour on purpose: the gaps must follow the style and
      // ignore the colour.
      c.Brush = {clYellow, opaque ? bsSolid : bsClear};
      c.MoveTo(0, 1);
      c.LineTo(48, 1);
      for (int x = 0; x < 48; ++x)
        EXPECT_EQ(c.Pixel(x, 1), sc.pattern[x] == '1' ? clBlack : opaque ? clYellow : clWhite) << x;
      EXPECT_EQ(c.Pixel(48, 1), clWhite);
    }
  }
}

TEST(PenStyle, PatternContinuesAlongAPolylineAndWidePensDrawSolid) {
  TBitmap bmp(30, 30);
  TCanvas& c = bmp.Canvas();
  c.Pen.Style = psDot;
  c.Brush.Style = bsClear;
  const TPoint path[] = {{0, 0}, {4, 0}, {4, 10}};
  c.Polyline(path, 3);
  // Steps 0..3 along the top, 4..13 down: on at 0,1,2 6,7,8 12,13.
  const std::string top = "1110", down = "0011100011";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c.Pixel(i, 0) == clBlack, top[i] == '1') << i;
  // The corner (4, 0) is step 4, the first pixel of the second segment, so it is checked here as
  // down[0] and falls in a gap.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(c.Pixel(4, i) == clBlack, down[i] == '1') << i;

  // Each LineTo starts its own pattern.
  c.MoveTo(0, 20);
  c.LineTo(4, 20);
  c.LineTo(8, 20);
  // Had the pattern run on from the first line, this pixel would be step 4 and a gap.
  EXPECT_EQ(c.Pixel(4, 20), clBlack);

  // The style is still psDot, yet at width 2 no gaps may appear.
  c.Pen.Width = 2;
  c.MoveTo(10, 25);
  c.LineTo(28, 25);
  for (int x = 10; x < 28; ++x) EXPECT_EQ(c.Pixel(x, 25), clBlack) << x;

  c.Pen.Style = psClear;
  c.MoveTo(0, 28);
  c.LineTo(20, 28);
  EXPECT_EQ(c.Pixel(5, 28), clWhite);
}

// The hatch draws only its lines: the picture under its gaps shows through.
TEST(Brush, BackwardDiagonalHatchRisesToTheRightEveryEightPixels) {
  TBitmap bmp(24, 16);
  TCanvas& c = bmp.Canvas();
  c.Brush = {clYellow, bsSolid};
  c.FillRect(0, 0, 24, 16);
  c.Brush = {clRed, bsBDiagonal};
  // Columns 2..19 and rows 1..14; the yellow laid down first is what must show between the hatch
  // lines.
  c.FillRect(2, 1, 20, 15);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool inside = x >= 2 && x < 20 && y >= 1 && y < 15;
      // The phase depends on bitmap coordinates, not on the rectangle's corner, so neighbouring
      // hatched areas line up. For example, (2, 5) sums to 7 and (10, 5) to 15, and both lie on a
      // line.
      EXPECT_EQ(c.Pixel(x, y), inside && (x + y) % 8 == 7 ? clRed : clYellow) << x << "," << y;
    }
  // A hatch line runs from lower left to upper right.
  EXPECT_EQ(c.Pixel(10, 5), clRed);
  EXPECT_EQ(c.Pixel(11, 4), clRed);
  // A line falling to the right through (10, 5) would have coloured this pixel.
  EXPECT_EQ(c.Pixel(9, 4), clYellow);
}

using Draw = std::function<void(TCanvas&)>;

// Callers choose the pen's mode and colour and may call `draw` repeatedly on one canvas, so a case
// sets the widths, styles and brushes it needs and leaves mode and colour alone.
struct XorCase {
  const char* name;
  Draw draw;
};

std::vector<XorCase> XorCases() {
  // Static because the lambdas use these arrays without capturing them, after this function has
  // returned. Both paths cross themselves, which makes parts of a stroke or outline overlap.
  static const TPoint star[] = {{30, 2}, {42, 40}, {10, 15}, {50, 15}, {18, 40}};
  static const TPoint zigzag[] = {{5, 5}, {50, 30}, {5, 30}, {50, 5}, {28, 45}};
  return {
      {"line",
       [](TCanvas& c) {
         c.MoveTo(3, 7);
         c.LineTo(55, 38);
       }},
      {"dotted line, opaque gaps",
       [](TCanvas& c) {
         c.Pen.Style = psDot;
         c.MoveTo(50, 3);
         c.LineTo(2, 44);
       }},
      {"wide line",
       [](TCanvas& c) {
         c.Pen.Width = 5;
         c.MoveTo(3, 40);
         c.LineTo(50, 8);
       }},
      {"wide crossing polyline",
       [](TCanvas& c) {
         c.Pen.Width = 4;
         c.Polyline(zigzag, 5);
       }},
      {"rectangle",
       [](TCanvas& c) {
         c.Brush.Color = clBlue;
         c.Rectangle(4, 6, 40, 33);
       }},
      {"wide rectangle",
       [](TCanvas& c) {
         c.Pen.Width = 3;
         c.Brush.Color = clBlue;
         // Eight columns with a pen of 3 on either side leave just columns 7 and 8 for the brush,
         // so the sides come close without meeting.
         c.Rectangle(4, 6, 12, 33);
       }},
      {"dashed rectangle",
       [](TCanvas& c) {
         c.Pen.Style = psDash;
         c.Rectangle(4, 6, 40, 33);
       }},
      {"ellipse",
       [](TCanvas& c) {
         c.Brush.Color = clBlue;
         c.Ellipse(3, 5, 51, 40);
       }},
      {"dotted ellipse",
       [](TCanvas& c) {
         c.Pen.Style = psDot;
         c.Brush.Style = bsClear;
         c.Ellipse(3, 5, 51, 40);
       }},
      {"wide ellipse",
       [](TCanvas& c) {
         c.Pen.Width = 4;
         c.Brush.Color = clBlue;
         c.Ellipse(3, 5, 51, 40);
       }},
      {"polygon",
       [](TCanvas& c) {
         c.Brush.Color = clBlue;
         c.Polygon(star, 5);
       }},
      {"hatched wide polygon",
       [](TCanvas& c) {
         c.Pen.Width = 3;
         c.Brush = {clBlue, bsBDiagonal};
         c.Polygon(star, 5);
       }},
  };
}

TEST(Xor, DrawingTwiceRestoresThePicture) {
  for (const XorCase& xc : XorCases()) {
    SCOPED_TRACE(xc.name);
    TBitmap bmp(60, 50);
    Scribble(bmp);
    const std::vector<uint32_t> before = Words(bmp);
    TCanvas& c = bmp.Canvas();
    c.Pen.Mode = pmXor;
    c.Pen.Color = RGB(0x5A, 0xC3, 0x0F);
    xc.draw(c);
    // Without this check, a case that drew nothing would pass as restored.
    EXPECT_NE(Words(bmp), before);
    xc.draw(c);
    // Combining a pixel twice within one call would also cancel out here, so this alone does not
    // show that overlaps are handled; the next test does.
    EXPECT_EQ(Words(bmp), before);
  }
}

TEST(Xor, TouchesExactlyThePixelsThatCopyDraws) {
  // Every pixel of the primitive is combined once: none cancels where the primitive overlaps itself.
  for (const XorCase& xc : XorCases()) {
    SCOPED_TRACE(xc.name);
    TBitmap copied(60, 50), xored(60, 50);
    const TColor background = RGB(1, 2, 3);  // a colour that no case draws
    for (TBitmap* b : {&copied, &xored}) {
      b->Canvas().Brush.Color = background;
      b->Canvas().FillRect(0, 0, 60, 50);
      // Cases that set no brush colour would otherwise fill with the background and look as if
      // they had drawn nothing.
      b->Canvas().Brush.Color = clWhite;
      b->Canvas().Pen.Color = RGB(0x5A, 0xC3, 0x0F);
    }
    xored.Canvas().Pen.Mode = pmXor;
    xc.draw(copied.Canvas());
    xc.draw(xored.Canvas());
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 60; ++x) {
        const TColor drawn = copied.Canvas().Pixel(x, y);
        // The copied picture tells which colour the pixel was given, by pen or brush. For the pen,
        // (1, 2, 3) combined with (0x5A, 0xC3, 0x0F) must give (0x5B, 0xC1, 0x0C); a second
        // combination would bring the background back and fail.
        ASSERT_EQ(xored.Canvas().Pixel(x, y), drawn == background ? background : background ^ drawn)
            << x << "," << y;
      }
  }
}

using ShiftedDraw = std::function<void(TCanvas&, int ox, int oy)>;

TEST(Clipping, PartlyVisibleShapesMatchTheSameShapesOnALargerBitmap) {
  // The same drawing on a bitmap 100 pixels larger on each side, shifted by (100, 100), must agree
  // pixel by pixel: clipping skips pixels without moving the line, its pattern or the fill.
  const std::vector<std::pair<const char*, ShiftedDraw>> cases = {
      {"steep line",
       [](TCanvas& c, int ox, int oy) {
         c.MoveTo(ox - 20, oy - 95);
         c.LineTo(ox + 45, oy + 140);
       }},
      {"shallow dash-dot line",
       [](TCanvas& c, int ox, int oy) {
         // Steps that fall outside must still advance the pattern: x = 0 is step 93, which is 3 *
         // 24 + 21 and so lies in the last gap of the period.
         c.Pen.Style = psDashDot;
         c.MoveTo(ox - 93, oy + 30);
         c.LineTo(ox + 131, oy + 3);
       }},
      {"wide line",
       [](TCanvas& c, int ox, int oy) {
         c.Pen.Width = 7;
         c.MoveTo(ox - 60, oy + 70);
         c.LineTo(ox + 90, oy - 30);
       }},
      {"dotted rectangle",
       [](TCanvas& c, int ox, int oy) {
         c.Pen.Style = psDot;
         c.Brush.Color = clBlue;
         c.Rectangle(ox - 30, oy + 10, ox + 20, oy + 80);
       }},
      {"wide ellipse",
       [](TCanvas& c, int ox, int oy) {
         c.Pen.Width = 2;
         c.Brush.Color = clBlue;
         c.Ellipse(ox - 40, oy - 25, ox + 35, oy + 30);
       }},
      {"hatched polygon",
       [](TCanvas& c, int ox, int oy) {
         const TPoint p[] = {{ox - 50, oy + 5}, {ox + 25, oy - 60}, {ox + 70, oy + 44}, {ox + 10, oy + 20}};
         c.Brush = {clBlue, bsBDiagonal};  // the hatch phase (x + y) % 8 is kept by a shift of 200
         c.Polygon(p, 4);
       }},
  };
  for (const auto& [name, draw] : cases) {
    SCOPED_TRACE(name);
    // Each shape fits wholly on the large bitmap, which makes it the unclipped reference. The
    // steep line, for instance, runs from y = 5 to its omitted end at y = 240.
    TBitmap small(50, 40), large(250, 240);
    draw(small.Canvas(), 0, 0);
    draw(large.Canvas(), 100, 100);
    // Two blank bitmaps would agree as well, so at least one visible pixel must have been drawn.
    bool any = false;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x) {
        ASSERT_EQ(small.Canvas().Pixel(x, y), large.Canvas().Pixel(x + 100, y + 100)) << x << "," << y;
        any |= small.Canvas().Pixel(x, y) != clWhite;
      }
    EXPECT_TRUE(any);
  }
}

TEST(Clipping, FarCoordinatesFinishAndDrawTheVisiblePart) {
  TBitmap bmp(40, 30);
  TCanvas& c = bmp.Canvas();
  c.MoveTo(-1000000000, -1000000000);
  // Two billion steps long, with only 30 pixels visible: the line has to skip to the visible part
  // rather than walk there.
  c.LineTo(1000000000, 1000000000);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(c.Pixel(i, i), clBlack) << i;
  EXPECT_EQ(Changed(bmp, clWhite).size(), 30u);

  // The length here is 2^32 - 1, more than an int can hold, so the difference needs a wider type.
  c.MoveTo(INT_MIN, 5);
  c.LineTo(INT_MAX, 5);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(c.Pixel(x, 5), clBlack) << x;
  c.MoveTo(12, INT_MAX);
  c.LineTo(12, INT_MIN);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(c.Pixel(12, y), clBlack) << y;

  // For this line it matters only that the call finishes; the rectangle below covers whatever it
  // paints.
  c.Pen.Width = 9;
  c.MoveTo(INT_MIN, INT_MIN);
  c.LineTo(INT_MAX, 1000000000);
  c.Pen.Width = 1;

  c.Brush.Color = clRed;
  c.Rectangle(INT_MIN, -1000000000, INT_MAX, 1000000000);
  EXPECT_TRUE(Changed(bmp, clRed).empty());

  c.Brush.Color = clGreen;
  // The bitmap lies near the centre, far inside the outline, so only the brush is seen.
  c.Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_TRUE(Changed(bmp, clGreen).empty());
  c.Pen.Style = psDot;
  c.Ellipse(-1000000000, 0, 1000000000, 25);  // a long flat outline across the bitmap
  // Entirely off the bitmap, at the lowest coordinates an int can hold.
  c.Ellipse(INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10);
  int pen = 0, gaps = 0;
  for (int x = 0; x < 40; ++x) {
    pen += c.Pixel(x, 0) == clBlack;
    gaps += c.Pixel(x, 0) == clGreen;  // the gaps take the solid brush colour
  }
  // The ellipse is centred on x = 0 and so wide that its top stays in row 0 across the bitmap;
  // each pixel there is either pen or gap.
  EXPECT_EQ(pen + gaps, 40);
  EXPECT_GT(pen, 0);
  EXPECT_GT(gaps, 0);
  EXPECT_EQ(c.Pixel(20, 12), clGreen);

  // No edge is exactly horizontal or vertical, so each one needs real slope arithmetic, with
  // differences of up to 2^32 - 1.
  const TPoint far[] = {
      {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN + 1}, {INT_MAX - 1, INT_MAX}, {INT_MIN + 1, INT_MAX - 1}};
  c.Brush.Color = clYellow;
  c.Pen.Style = psSolid;
  c.Polygon(far, 4);
  EXPECT_TRUE(Changed(bmp, clYellow).empty());

  c.Brush.Color = clBlue;
  // The width and height do not fit an int either, so the rectangle must be clipped before its
  // size is used.
  c.FillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_TRUE(Changed(bmp, clBlue).empty());
  c.SetPixel(INT_MIN, INT_MAX, clRed);
  // Reading outside the bitmap gives clInvalid instead of a pixel colour.
  EXPECT_EQ(c.Pixel(INT_MAX, 3), clInvalid);
  EXPECT_EQ(c.Pixel(-1, 3), clInvalid);
}

TEST(Canvas, EveryDrawingCallCountsAsAChange) {
  TBitmap bmp(10, 10);
  TCanvas& c = bmp.Canvas();
  const std::vector<Draw> calls = {
      [](TCanvas& c) { c.LineTo(5, 5); },
      [](TCanvas& c) { c.Rectangle(1, 1, 4, 4); },
      [](TCanvas& c) { c.Ellipse(1, 1, 4, 4); },
      [](TCanvas& c) { c.FillRect(1, 1, 4, 4); },
      [](TCanvas& c) { c.SetPixel(1, 1, clRed); },
      [](TCanvas& c) {
        const TPoint p[] = {{0, 0}, {5, 0}, {0, 5}};
        c.Polygon(p, 3);
      },
  };
  for (const Draw& d : calls) {
    const uint64_t g = bmp.Generation();
    d(c);
    // Only growth is required, since a call may count more than once.
    EXPECT_GT(bmp.Generation(), g);
  }
  const uint64_t g = bmp.Generation();
  // Moving the pen alters no pixel and must not count as a change.
  c.MoveTo(3, 3);
  EXPECT_EQ(bmp.Generation(), g);
  // Writing through ScanLine bypasses the counter, so the writer has to call Touch afterwards. The
  // exact g + 1 shows that Touch adds one and that the direct write adds nothing.
  bmp.ScanLine(2)[2] = ColorToPixel(clRed);
  bmp.Touch();
  EXPECT_EQ(bmp.Generation(), g + 1);
  // Reading red back shows that ColorToPixel yields the word format that Pixel decodes.
  EXPECT_EQ(c.Pixel(2, 2), clRed);
}

}  // namespace
}  // namespace draw
