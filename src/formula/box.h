// A text box of the drawing typeset as a formula: the box's stored text is read the way the formula
// editor reads its input, rewritten, parsed, measured and painted at the box's corner in the box's
// font and colour.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "formula/typesetter.h"
#include "platform/draw/canvas.h"

namespace formula {

// Formulas longer than this many bytes are not typeset (the editor refuses them; a stored one is
// drawn as plain text).
inline constexpr size_t kMaxFormulaBytes = 1023;

// The formula that lines of text hold, as every reader of a formula takes it (the editor's preview,
// its checks and both exports, and the drawing of a text box): the lines up to the first empty one,
// joined, without spaces. The text itself stays as the user typed it.
std::string FormulaOfLines(std::span<const std::string> lines);

// The formula of a stored text: FormulaOfLines of its lines (split at CR LF, CR or LF).
std::string FormulaOfText(std::string_view stored);

// Typesets the formula of `stored` on the canvas, whose font the caller has set to the box's font,
// with its top-left corner 5 pixels inside the box's corner (left, top), every colour role in
// `color` (the typesetter's colours are put back afterwards). The typesetter's base font becomes
// "宋体" 12, as for every box of the drawing. False, drawing nothing, when the formula is too long or
// its tree too large to typeset: the caller then draws the plain text.
bool TypesetBox(Typesetter& st, draw::TCanvas& canvas, std::string_view stored, float left, float top,
                draw::TColor color);

}  // namespace formula
