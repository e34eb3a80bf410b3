// Text on a canvas: placement inside its cell, background modes, metrics and clipping.
#include <gtest/gtest.h>

#include "../../support/gui_environment.h"
#include <climits>
#include <memory>
#include <string>

#include "platform/draw/canvas.h"

namespace draw {
namespace {

struct Box {
  int left, top, right, bottom;
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Counts pixels of `colour` inside and outside `box`.
std::pair<int, int> CountColour(const TBitmap& bmp, TColor colour, const Box& box) {
  int in = 0, out = 0;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      if (bmp.Canvas().Pixel(x, y) == colour) (box.Holds(x, y) ? in : out)++;
  return {in, out};
}

TEST(Text, GlyphsStayInsideTheirCell) {
  for (const char* name : {"宋体", "SimSun", "Times New Roman"}) {
    for (const std::string text : {"Typeset AB 12", "立体几何 x+y=1"}) {
      SCOPED_TRACE(std::string(name == std::string("宋体") ? "Song" : name) + " / " +
                   std::to_string(text.size()));
      TBitmap bmp(220, 50);
      TCanvas& c = bmp.Canvas();
      c.Font.Name = name;
      c.Font.Size = 12;
      c.Font.Color = clRed;
      c.Brush.Style = bsClear;
      c.TextOut(7, 9, text);
      const int w = c.TextWidth(text), h = c.TextHeight(text);
      const auto [in, out] = CountColour(bmp, clRed, {7, 9, 7 + w, 9 + h});
      EXPECT_GT(in, 20);
      EXPECT_EQ(out, 0);
      // Glyphs are drawn without antialiasing: only the background and the font colour remain.
      EXPECT_EQ(CountColour(bmp, clWhite, {0, 0, 220, 50}).first + in, 220 * 50);
    }
  }
}

TEST(Text, MetricsFollowThePointSizeAtNinetySixDpi) {
  TBitmap bmp(10, 10);
  TCanvas& c = bmp.Canvas();
  c.Font.Size = 12;                  // 16 pixels
  EXPECT_EQ(c.TextWidth("立"), 16);  // a Chinese character is one em wide
  EXPECT_EQ(c.TextWidth("立体几何"), 64);
  EXPECT_EQ(c.TextWidth("立体几何"), 2 * c.TextWidth("立体"));
  EXPECT_GE(c.TextHeight("x"), 16);
  EXPECT_EQ(c.TextHeight("x"), c.TextHeight("立体"));
  EXPECT_EQ(c.TextWidth(""), 0);

  c.Font.Size = 9;  // the default: 12 pixels
  EXPECT_EQ(c.TextWidth("何"), 12);
  const int plain = c.TextWidth("Wide text");
  c.Font.Style = fsBold;
  EXPECT_GE(c.TextWidth("Wide text"), plain);
  EXPECT_GT(c.TextWidth("\xC1\xA2"), 0);  // "立" spelled out in GBK bytes
}

TEST(Text, OpaqueBackgroundFillsTheCellWithTheBrush) {
  TBitmap bmp(120, 40);
  TCanvas& c = bmp.Canvas();
  c.Brush.Color = clYellow;
  c.Font.Color = clBlue;
  c.TextOut(10, 5, "平面ABC");
  const int w = c.TextWidth("平面ABC"), h = c.TextHeight("平面ABC");
  const Box cell{10, 5, 10 + w, 5 + h};
  const auto [yellowIn, yellowOut] = CountColour(bmp, clYellow, cell);
  const auto [blueIn, blueOut] = CountColour(bmp, clBlue, cell);
  EXPECT_EQ(yellowIn + blueIn, w * h);
  EXPECT_GT(blueIn, 20);
  EXPECT_EQ(yellowOut + blueOut, 0);

  // A clear brush draws the glyphs only.
  TBitmap plain(120, 40);
  TCanvas& p = plain.Canvas();
  p.Font.Color = clBlue;
  p.Brush = {clYellow, bsClear};
  p.TextOut(10, 5, "平面ABC");
  EXPECT_EQ(CountColour(plain, clYellow, cell).first, 0);
  EXPECT_EQ(CountColour(plain, clBlue, cell).first, blueIn);
}

TEST(Text, TextRectClipsToItsRectangle) {
  TBitmap bmp(120, 40);
  TCanvas& c = bmp.Canvas();
  c.Font.Size = 20;
  c.Font.Color = clRed;
  c.Brush.Style = bsClear;
  const Box clip{15, 12, 40, 22};
  c.TextRect({clip.left, clip.top, clip.right, clip.bottom}, 10, 5, "立体几何");
  const auto [in, out] = CountColour(bmp, clRed, clip);
  EXPECT_GT(in, 0);
  EXPECT_EQ(out, 0);
}

TEST(Text, FarOutsideOrPartlyOutsideIsClipped) {
  TBitmap bmp(60, 30);
  TCanvas& c = bmp.Canvas();
  c.Font.Color = clRed;
  const uint64_t g = bmp.Generation();
  for (int x : {INT_MIN, -1000000000, 1000000000, INT_MAX})
    for (int y : {INT_MIN, 0, INT_MAX}) c.TextOut(x, y, "立体几何");
  c.TextRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MIN, 3, "立体几何");
  EXPECT_GT(bmp.Generation(), g);
  EXPECT_EQ(CountColour(bmp, clWhite, {0, 0, 60, 30}).first, 60 * 30);

  c.Brush.Style = bsClear;
  c.TextOut(-20, -6, "立体几何");
  EXPECT_GT(CountColour(bmp, clRed, {0, 0, 60, 30}).first, 0);
}

}  // namespace
}  // namespace draw
