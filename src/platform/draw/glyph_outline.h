// The outlines of characters, for text that is drawn as geometry (extruded 3-D labels) rather
// than as pixels. Qt's font engine gives the outline; nothing is cached here (callers keep what
// they build from it). A text is walked into its characters with core::GbkCharacters.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/draw/types.h"

namespace draw {

struct GlyphOutline {
  std::vector<std::vector<std::array<float, 2>>> contours;
  float advance;
};

// The outline of one character (`gbk`: one whole GBK character, 1 or 2 bytes) of `font`, in em
// units (1 = the font's em), y up, origin on the baseline at the pen position; closed contours as
// polygons (curves flattened finely enough for text drawn up to ~100 px high; the closing point is
// not repeated), and the pen advance. The face and its bold and italic styles come from the font
// (a character the face lacks comes from the fallback face, as in drawn text); its size does not
// matter. Contours keep the font's direction, so the nonzero winding rule fills them as the font
// does. Needs a QGuiApplication (std::logic_error otherwise).
GlyphOutline GlyphOutlineOf(const TFont& font, std::string_view gbk);

}  // namespace draw
