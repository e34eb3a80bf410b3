// Text on a canvas: placement inside its cell, background modes, metrics and clipping.
#include <gtest/gtest.h>

#include "../../support/gui_environment.h"
#include <climits>
#include <memory>
#include <string>

#include "platform/draw/canvas.h"
#include "platform/core/gbk.h"

#include <QFontMetrics>
#include <QPainter>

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

// What Qt itself draws for a text: the font, the cell or clip, the brush, the glyphs without
// antialiasing. The canvas copies inks it rendered once; it must leave exactly these pixels.
void DrawWithQt(QImage& image, const TFont& f, const TBrush& brush, int x, int y, const std::string& gbk,
                const TRect* clip) {
  QFont font(QString::fromStdU16String(core::GbkToUtf16(f.Name)));
  font.setPixelSize(FontPixelHeight(f));
  font.setBold((f.Style & fsBold) != 0);
  font.setItalic((f.Style & fsItalic) != 0);
  font.setUnderline((f.Style & fsUnderline) != 0);
  font.setStrikeOut((f.Style & fsStrikeOut) != 0);
  font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(font);
  const QString text = QString::fromStdU16String(core::GbkToUtf16(gbk));
  QRect area(x, y, metrics.horizontalAdvance(text), metrics.height());
  if (clip) area = QRect(clip->Left, clip->Top, clip->Right - clip->Left, clip->Bottom - clip->Top);
  area = area.intersected(image.rect());
  if (area.isEmpty()) return;
  QPainter painter(&image);
  if (brush.Style == bsSolid)
    painter.fillRect(area, QColor(GetRValue(brush.Color), GetGValue(brush.Color), GetBValue(brush.Color)));
  painter.setClipRect(area);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(QColor(GetRValue(f.Color), GetGValue(f.Color), GetBValue(f.Color)));
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

TEST(Text, RepeatedTextsInkTheSamePixelsAsQtDrawsThem) {
  struct Case {
    const char* font;
    int size;
    int style;
    const char* text;
    int x, y;
    bool clip, solid;
    int height = 0;  // the font's pixel height when set
  };
  const Case cases[] = {
      {"宋体", 12, 0, "AB=sqrt(x)", 5, 5, false, false},
      {"宋体", 9, fsBold, "立体几何 面ABC", 3, 20, false, true},
      {"Times New Roman", 16, fsItalic, "lim x→∞ f(x)", -7, 10, false, false},
      {"Times New Roman", 7, 0, "x_1", 60, -3, true, false},
      {"Times New Roman", 20, fsUnderline | fsStrikeOut, "Σ δy/δx", 100, 30, true, true},
      {"SimSun", 30, fsBold | fsItalic, "∫ △ABC≌△DEF", 150, 70, false, false},
      {"宋体", 12, 0, "", 10, 10, false, true},
      {"宋体", 12, 0, "edge", 195, 88, false, true},
      // Glyphs far larger than the cell's neighbourhood shown, and heights past the largest size.
      {"宋体", 0, 0, "{", -60, -400, false, false, 982},
      {"宋体", 0, 0, "{", 100, -500, false, false, 1000},
      {"宋体", 0, 0, "{", 100, -500, false, false, 1780},
      {"Times New Roman", 0, fsItalic, "∫f", -150, -300, false, false, 700},
      {"SimSun", 0, fsUnderline | fsStrikeOut, "{x}", -20, -60, false, false, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    for (int round = 0; round < 2; ++round) {  // the first draw renders the ink, the second reuses it
      TBitmap bmp(220, 100);
      TCanvas& canvas = bmp.Canvas();
      canvas.Font.Name = c.font;
      canvas.Font.Size = c.size;
      canvas.Font.Height = c.height;
      canvas.Font.Style = c.style;
      canvas.Font.Color = RGB(200, 10, 30);
      canvas.Brush.Style = c.solid ? bsSolid : bsClear;
      canvas.Brush.Color = RGB(1, 220, 3);
      const TRect clip{c.x + 2, c.y + 3, c.x + 40, c.y + 12};
      QImage expected = bmp.Image().copy();
      DrawWithQt(expected, canvas.Font, canvas.Brush, c.x, c.y, c.text, c.clip ? &clip : nullptr);
      if (c.clip) canvas.TextRect(clip, c.x, c.y, c.text);
      else canvas.TextOut(c.x, c.y, c.text);
      EXPECT_EQ(bmp.Image(), expected) << "round " << round;
    }
  }
}

// A text is rendered once for each font that draws differently: sizes and heights that give the
// same pixel height (every height past the largest included) share the render, and the empty text
// (whose cell gives TextHeight) renders nothing. A render's scratch image is about the glyphs' size.
TEST(Text, FontsThatDrawAlikeShareOneRenderAsLargeAsTheGlyphs) {
  ForgetTextCaches();
  TBitmap first(400, 1100), again(400, 1100);
  TCanvas& c = first.Canvas();
  c.Font.Name = "宋体";
  c.Font.Height = 1000;
  const TextRenderCount before = TextRenders();
  c.TextOut(10, 10, "{");
  const TextRenderCount once = TextRenders();
  EXPECT_EQ(once.renders, before.renders + 1);
  // No more than the cell with a margin of a tenth of it.
  const int64_t cell = int64_t{c.TextWidth("{")} * c.TextHeight("{");
  EXPECT_LE(once.pixels - before.pixels, cell * 12 / 10) << cell;

  for (const auto& [size, height] : {std::pair{0, 1001}, {0, 1780}, {0, -1000}, {750, 0}, {100000, 0}}) {
    SCOPED_TRACE(std::to_string(size) + " " + std::to_string(height));
    TCanvas& a = again.Canvas();
    a.Font.Name = "宋体";
    a.Font.Size = size;
    a.Font.Height = height;
    a.FillRect(0, 0, 400, 1100);
    a.TextOut(10, 10, "{");
    EXPECT_EQ(again.Image(), first.Image());
    EXPECT_EQ(a.TextHeight("x"), c.TextHeight("x"));
  }
  for (int height : {300, 600, 999}) {
    c.Font.Height = height;
    c.TextHeight("{");
    c.TextOut(0, 0, "");
  }
  EXPECT_EQ(TextRenders().renders, once.renders);
}

}  // namespace
}  // namespace draw
