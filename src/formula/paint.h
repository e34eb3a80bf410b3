// Painting a measured formula tree at the typesetter's pen.
//
// The tree must have been measured (layout.h) on the same surface in the same font, with the root's
// parent empty. Text is drawn with its vertical centre on penY; after a node, penY is back where it
// was and penX is at the node's right end. Painting sets x and y of the nodes it paints; every
// temporary change of the font or of the typesetter's colours is undone before the step ends.
// Script parts are painted at trunc(0.6 × S), as they were measured.
#pragma once
#include <string_view>

#include "formula/tree.h"
#include "formula/typesetter.h"

namespace formula {

void PaintFormula(Typesetter& st, TreeNode* node, FormulaCanvas& c);
void PaintFormula(Typesetter& st, TreeNode* node, draw::TCanvas& canvas);

// Draws `text` in textColor on a transparent background, its left edge at penX and its top at
// penY − TH(text) / 2, and moves penX past it.
void TextOutAdvance(Typesetter& st, std::string_view text, FormulaCanvas& c);

// The bracket a node is set between, drawn in bracketColor, the pen moving past it: a bracket
// node's own; "(" ")" for a fraction raised to a power; otherwise by BracketLevel: 0 gives ( ),
// 1 gives [ ], 2 or 3 gives { }, anything else nothing.
void PaintOpenBracket(Typesetter& st, const TreeNode* node, FormulaCanvas& c);
void PaintCloseBracket(Typesetter& st, const TreeNode* node, FormulaCanvas& c);

// The level of bracket a node needs: -1 (none) for kinds that need none (leaves, fractions, roots,
// and named functions under a big operator or a derivative); otherwise the largest of its own level
// (1 for "(", 2 for "[", 3 for "{", else 0) and its arguments' levels.
int BracketLevel(const TreeNode* node);

// The first row holding ink when `text` is drawn in `font` (its name and size; regular, black) at
// the top left of a white box of the given size, scanning from the top (Downward) or from the
// bottom (Upward); counted from the top either way. 0 when no row has ink or the box is empty.
// Answers are kept: they depend on nothing else.
int InkRow(std::string_view text, int boxWidth, int boxHeight, const draw::TFont& font, InkScan scan);

// Drawing primitives on a node's box (x, y, sizes), in operatorColor unless said.
// The fraction bar: from (x, y) to (x + width, y).
void PaintFractionBar(const Typesetter& st, const TreeNode& n, FormulaCanvas& c);
// The root sign: a tick, the falling and the rising stroke, and the bar over the radicand, 2 pixels
// longer than it.
void PaintRadical(const Typesetter& st, const TreeNode& n, FormulaCanvas& c);
// The arrow over a vector: a line across the top of the box and one barb 10 back and 4 up.
void PaintVectorArrow(const Typesetter& st, const TreeNode& n, FormulaCanvas& c);
// The square brackets of a matrix, in the pen colour the caller set; the pen then takes textColor.
void PaintMatrixBrackets(const Typesetter& st, const TreeNode& n, FormulaCanvas& c);
// The bars of a determinant, in the pen colour the caller set; the pen then takes textColor.
void PaintDeterminantBars(const Typesetter& st, const TreeNode& n, FormulaCanvas& c);
// The indices of an indexed name, at the script size in scriptColor: the upper one centred on the
// top line of the base, the lower one hanging from its centre line, both right after ownWidth.
void PaintUpperScript(const Typesetter& st, const TreeNode& n, std::string_view text, FormulaCanvas& c);
void PaintLowerScript(const Typesetter& st, const TreeNode& n, std::string_view text, FormulaCanvas& c);

}  // namespace formula
