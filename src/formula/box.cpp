/*
 * Reads a text box's stored lines as one formula and paints it at the box's corner. TypesetBox
 * runs the whole chain in a fixed order: join, rewrite, parse, link, measure, paint. It changes
 * the shared typesetter on the way.
 */
#include "formula/box.h"

#include "formula/language.h"
#include "formula/layout.h"
#include "formula/paint.h"
#include "formula/parse.h"
#include "platform/core/pixels.h"
#include "platform/core/strings.h"

namespace formula {

std::string FormulaOfLines(std::span<const std::string> lines) {
  std::string joined;
  for (const std::string& line : lines) {
    if (line.empty()) break;
    joined += line;
  }
  return RemoveSpaces(joined);
}

std::string FormulaOfText(std::string_view stored) { return FormulaOfLines(core::SplitLines(stored)); }

bool TypesetBox(Typesetter& st, draw::TCanvas& canvas, std::string_view stored, float left, float top,
                draw::TColor color) {
  const std::string text = FormulaOfText(stored);
  if (text.size() > kMaxFormulaBytes) return false;
  ParseReport report;
  std::unique_ptr<TreeNode> root = ParseFormula(ToPrefixForm(text), &report);
  // Giving up here comes before the typesetter is touched, so the caller can draw plain text with
  // nothing to undo.
  if (report.overCap) return false;
  LinkFormulaTree(root.get());
  st.baseFontSize = 12;
  st.baseFontName = "宋体";
  root->parent = nullptr;
  MeasureFormulaHeight(root.get(), canvas);
  MeasureFormulaWidth(st, root.get(), canvas);
  st.penX = core::TruncToInt(static_cast<double>(left) + 5);
  // The pen's y is the formula's middle line: a height of 40 in a box at top 100 gives 125.
  st.penY = core::TruncToInt(root->ownHeight / 2 + static_cast<double>(top) + 5);
  const TypesetColours saved = st.colours;
  st.colours = TypesetColours::Uniform(color);
  PaintFormula(st, root.get(), canvas);
  st.colours = saved;
  FreeFormulaTree(root);
  return true;
}

}  // namespace formula
