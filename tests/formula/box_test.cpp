// Text boxes of the drawing typeset as formulas: how a stored text becomes the formula, and the
// formula's ink on a real picture, in the box's colour, from 5 pixels inside the box's corner.
#include "formula/box.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/gui_environment.h"
#include "platform/draw/canvas.h"

namespace {

TEST(FormulaOfText, LinesUpToTheFirstEmptyOneJoinedWithoutSpaces) {
  const struct {
    const char* stored;
    const char* formula;
  } cases[] = {
      {"S = 1/2*a*h", "S=1/2*a*h"},
      {"a + b", "a+b"},
      {"x+\r\n1", "x+1"},
      {"x+\r1", "x+1"},
      {"x+\n1", "x+1"},
      {"a\r\n\r\nb", "a"},
      {"\r\nb", ""},
      {"长 度 = 5", "长度=5"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(formula::FormulaOfText(c.stored), c.formula) << c.stored;
}

// The bounding box of the pixels of one colour.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};
Ink InkOf(const draw::TBitmap& b, draw::TColor color) {
  Ink ink;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Canvas().Pixel(x, y) == color) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

class TypesetBoxTest : public ::testing::Test {
 protected:
  TypesetBoxTest() : picture(400, 300) {
    picture.Canvas().Brush = {draw::clWhite, draw::bsSolid};
    picture.Canvas().FillRect(0, 0, 400, 300);
    picture.Canvas().Font = {"宋体", 12, 0, kColor};
  }
  static constexpr draw::TColor kColor = draw::RGB(200, 0, 30);
  draw::TBitmap picture;
  formula::Typesetter st;
};

TEST_F(TypesetBoxTest, AFractionStandsOnTwoRowsInTheBoxColourAndTheTypesetterIsPutBack) {
  st.colours = formula::TypesetColours::Uniform(draw::clBlue);
  ASSERT_TRUE(formula::TypesetBox(st, picture.Canvas(), "1/2", 50.7f, 40.2f, kColor));
  const Ink ink = InkOf(picture, kColor);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 55);
  // The pen's centre line lies half the root's own height (a fraction's: its 1-pixel bar) below
  // the box's corner + 5: the bar is drawn there, the numerator above it and the denominator below.
  int bar = 0;
  for (int x = 0; x < 400; ++x) bar += picture.Canvas().Pixel(x, 45) == kColor;
  EXPECT_GE(bar, 10);
  EXPECT_LT(ink.top, 45);
  EXPECT_GT(ink.bottom, 45);
  // Nothing in any other colour than the box's (no black roles left over).
  EXPECT_TRUE(InkOf(picture, draw::clBlack).Empty());
  EXPECT_EQ(st.colours.textColor, draw::clBlue);
  EXPECT_EQ(st.baseFontName, "宋体");
  EXPECT_EQ(st.baseFontSize, 12);
}

TEST_F(TypesetBoxTest, TextsTheTypesetterCannotTakeAreLeftToThePlainText) {
  const std::string tooLong(formula::kMaxFormulaBytes + 1, 'a');
  const std::string overCap = "matrix(99,99)";
  for (const std::string& text : {tooLong, overCap}) {
    EXPECT_FALSE(formula::TypesetBox(st, picture.Canvas(), text, 10, 10, kColor)) << text.size();
    EXPECT_TRUE(InkOf(picture, kColor).Empty());
  }
  // At the limit it is typeset; spaces do not count.
  EXPECT_TRUE(formula::TypesetBox(st, picture.Canvas(), std::string(formula::kMaxFormulaBytes, 'a') + "  ", 10,
                                  10, kColor));
}

TEST_F(TypesetBoxTest, ABadCountDrawsNothingOfItsConstructButTheRest) {
  ASSERT_TRUE(formula::TypesetBox(st, picture.Canvas(), "x+matrix(-1,2,a;b)", 10, 10, kColor));
  EXPECT_FALSE(InkOf(picture, kColor).Empty());
}

// A system's brace is a glyph as tall as the system (systems taller than the largest glyph size get
// a brace of that size). Texts are rendered once per font and text into scratch images as large as
// their ink, so 56 systems of 30 to 85 empty rows (503 bytes, braces 625 to 1780 pixels tall)
// render one brace per height that draws differently, each about a brace's size.
TEST_F(TypesetBoxTest, SystemsOfManyHeightsRenderOneSmallBraceEach) {
  std::string text;
  for (int rows = 30; rows <= 85; ++rows)
    text += (text.empty() ? "lak(" : "+lak(") + std::to_string(rows) + ",)";
  ASSERT_EQ(text.size(), 503u);
  draw::ForgetTextCaches();
  const draw::TextRenderCount before = draw::TextRenders();
  ASSERT_TRUE(formula::TypesetBox(st, picture.Canvas(), text, 10, 10, kColor));
  const draw::TextRenderCount after = draw::TextRenders();
  EXPECT_FALSE(InkOf(picture, kColor).Empty());
  // Braces of 625 to 982 pixels (30 to 47 rows), one of 1000 for the rest, and "+".
  EXPECT_LE(after.renders - before.renders, 20 + 5);
  // About 7 million pixels; each of the 1000-pixel braces alone once took about 7 million.
  EXPECT_LT(after.pixels - before.pixels, 12'000'000);

  // Drawn again, nothing is rendered anew.
  ASSERT_TRUE(formula::TypesetBox(st, picture.Canvas(), text, 10, 10, kColor));
  EXPECT_EQ(draw::TextRenders().renders, after.renders);
}

}  // namespace
