// Character outlines in em units: contours and holes, Chinese characters, styles, blanks, and an
// outline that does not depend on the font's size.
#include "platform/draw/glyph_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../../support/gui_environment.h"

namespace draw {
namespace {

struct Bounds {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(const std::array<float, 2>& p) {
    left = std::min(left, p[0]);
    right = std::max(right, p[0]);
    bottom = std::min(bottom, p[1]);
    top = std::max(top, p[1]);
  }
  bool Holds(const Bounds& b) const {
    return b.left > left && b.right < right && b.bottom > bottom && b.top < top;
  }
};

Bounds BoundsOf(const std::vector<std::array<float, 2>>& contour) {
  Bounds b;
  for (const auto& p : contour) b.Add(p);
  return b;
}

TFont Font(const char* name, TFontStyles style = 0, int size = 9) {
  TFont f;
  f.Name = name;
  f.Style = style;
  f.Size = size;
  return f;
}

// The faces the labels use: the Song face and the serif face of our font mapping.
const char* const kFaces[] = {"宋体", "Times New Roman"};

TEST(GlyphOutline, LetterWithAHoleHasAnOuterContourAroundIt) {
  for (const char* face : kFaces) {
    for (TFontStyles style : {TFontStyles{0}, TFontStyles{fsBold}, TFontStyles{fsItalic}}) {
      SCOPED_TRACE(std::string(face == kFaces[0] ? "Song" : face) + " style " + std::to_string(style));
      const GlyphOutline a = GlyphOutlineOf(Font(face, style), "A");
      ASSERT_EQ(a.contours.size(), 2u);
      const Bounds outer = BoundsOf(a.contours[0]), hole = BoundsOf(a.contours[1]);
      EXPECT_TRUE(outer.Holds(hole) || hole.Holds(outer));
      const Bounds& big = outer.Holds(hole) ? outer : hole;
      // In em units, y up, standing on the baseline at the pen position (the Song face's Latin
      // letters sit a little above it).
      EXPECT_GT(big.bottom, -0.02f);
      EXPECT_LT(big.bottom, 0.1f);
      EXPECT_GT(big.top, 0.5f);
      EXPECT_LT(big.top, 1.0f);
      EXPECT_GT(big.left, -0.1f);
      EXPECT_LT(big.right, a.advance + 0.1f);
      EXPECT_GT(a.advance, 0.4f);
      EXPECT_LT(a.advance, 1.0f);
      // Closed polygons without the closing point repeated, finely flattened.
      for (const auto& contour : a.contours) {
        ASSERT_GE(contour.size(), 3u);
        EXPECT_NE(contour.front(), contour.back());
      }
    }
  }
}

// A Chinese character has an outline in either face (the serif face lacks it: the fallback face
// gives it), about one em wide.
TEST(GlyphOutline, ChineseCharacterHasContours) {
  for (const char* face : kFaces) {
    SCOPED_TRACE(face == kFaces[0] ? "Song" : face);
    const GlyphOutline li = GlyphOutlineOf(Font(face), "立");
    ASSERT_GE(li.contours.size(), 2u);
    Bounds all;
    for (const auto& contour : li.contours)
      for (const auto& p : contour) all.Add(p);
    EXPECT_GT(all.top - all.bottom, 0.5f);
    EXPECT_GT(all.top, 0.5f);
    EXPECT_NEAR(li.advance, 1.0f, 0.1f);
  }
}

TEST(GlyphOutline, BoldAdvancesAtLeastAsFarAsRegular) {
  for (const char* face : kFaces)
    for (const char* text : {"A", "m", "立"}) {
      SCOPED_TRACE(std::string(face == kFaces[0] ? "Song" : face) + " " + std::to_string(text[0] & 0xFF));
      EXPECT_GE(GlyphOutlineOf(Font(face, fsBold), text).advance, GlyphOutlineOf(Font(face), text).advance);
    }
}

TEST(GlyphOutline, BlankHasNoContoursButAnAdvance) {
  for (const char* face : kFaces) {
    const GlyphOutline blank = GlyphOutlineOf(Font(face), " ");
    EXPECT_TRUE(blank.contours.empty());
    EXPECT_GT(blank.advance, 0.1f);
  }
}

// Curves are flattened into edges short enough that, on a letter as round as "O" drawn 100 pixels
// high, no edge strays more than a quarter pixel from the curve (an edge of 0.08 em on its
// curvature strays about 0.0025 em).
TEST(GlyphOutline, CurvesAreFlattenedFinely) {
  for (const char* face : kFaces) {
    SCOPED_TRACE(face == kFaces[0] ? "Song" : face);
    const GlyphOutline o = GlyphOutlineOf(Font(face), "O");
    ASSERT_EQ(o.contours.size(), 2u);
    for (const auto& contour : o.contours)
      for (size_t i = 0; i < contour.size(); ++i) {
        const auto& p = contour[i];
        const auto& q = contour[(i + 1) % contour.size()];
        EXPECT_LT(std::hypot(q[0] - p[0], q[1] - p[1]), 0.08f) << "edge " << i;
      }
  }
}

// The outline is in em units: the same at 9 points, at 72 points and at a set height.
TEST(GlyphOutline, SizeDoesNotChangeTheOutline) {
  for (const char* face : kFaces)
    for (const char* text : {"A", "g", "立"}) {
      SCOPED_TRACE(std::string(face == kFaces[0] ? "Song" : face) + " " + std::to_string(text[0] & 0xFF));
      const GlyphOutline small = GlyphOutlineOf(Font(face, 0, 9), text);
      TFont tall = Font(face, 0, 72);
      for (int height : {0, 300}) {
        tall.Height = height;
        const GlyphOutline large = GlyphOutlineOf(tall, text);
        EXPECT_NEAR(large.advance, small.advance, 0.01f);
        ASSERT_EQ(large.contours.size(), small.contours.size());
        for (size_t c = 0; c < small.contours.size(); ++c) {
          const Bounds a = BoundsOf(small.contours[c]), b = BoundsOf(large.contours[c]);
          EXPECT_NEAR(a.left, b.left, 0.01f);
          EXPECT_NEAR(a.right, b.right, 0.01f);
          EXPECT_NEAR(a.bottom, b.bottom, 0.01f);
          EXPECT_NEAR(a.top, b.top, 0.01f);
        }
      }
    }
}

}  // namespace
}  // namespace draw
