// Measuring a formula tree: two passes that store every node's box in whole pixels of the surface's
// current font, the height pass first (the width pass reads the heights of root signs and systems).
//
// Conventions of both passes:
// - TH(t) and TW(t) are the absolute text extents in the current font; halves and thirds truncate.
// - Scripts (exponents, indices, limits, bounds, the base of log, the index of a root) are measured
//   at trunc(0.6 × S), S being the font size when the node's rule starts; the reduction compounds.
// - Each node is measured once per pass: a rule that needs a child's size twice measures it once,
//   so the work grows with the number of nodes, however deeply fractions or brackets nest.
// - Counts (lines of a system, conditions, matrix rows and columns) are the decimal texts of a child;
//   a count that is not a whole number from 0 up makes its construct an empty box that is not drawn.
//   A list shorter than its count ends at its last item; the missing items are empty boxes.
// - A missing node measures 0 by 0; a compound node of a kind no rule names measures 0 by 0.
// The passes leave the surface's font as they found it.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "formula/parse.h"
#include "formula/tree.h"
#include "platform/core/pixels.h"
#include "formula/typesetter.h"

namespace formula {

// Sets height and ownHeight of the node and of the nodes below it that its rule measures; returns
// height (0 for a missing node).
int MeasureFormulaHeight(TreeNode* node, TextMeasure& m);
int MeasureFormulaHeight(TreeNode* node, draw::TCanvas& canvas);

// Sets width and ownWidth likewise and returns width. Adds to st.bracketCount through NeedsBrackets.
int MeasureFormulaWidth(Typesetter& st, TreeNode* node, TextMeasure& m);
int MeasureFormulaWidth(Typesetter& st, TreeNode* node, draw::TCanvas& canvas);

// 1 when a sub-expression of this kind (compared without regard to ASCII case) is set between
// brackets where a rule allows for them, counting every 1 in st.bracketCount; else 0.
int NeedsBrackets(Typesetter& st, std::string_view kindName);

// The symbol shown for a kind name, matched exactly ("mul" gives "×", "prod" the Cyrillic "П");
// any other text is returned unchanged.
std::string OperatorSymbol(std::string_view kindName);

// The same symbol as a view: of a static text, or of `kindName` itself when it has no symbol.
std::string_view SymbolOf(std::string_view kindName);

// Parts nested deeper than this inside a formula measure 0 by 0 and are not painted, so the
// typesetter's recursion stays well within the stack. A formula of 1023 bytes nests at most about
// 512 deep.
inline constexpr int kMaxFormulaNesting = 1024;

// What a node is, as the measuring passes and the painter see it: a leaf (no first argument, no
// "_" in its text), an indexed name (a compound node with "_" whose text names no kind), a kind
// named by its text without regard to ASCII case, or Other (a compound node no rule names).
enum class Kind : uint8_t {
  Leaf, Indexed, Other,
  Lak, Con, Div, Derive, PDerive, Ing1, Vec, Cub, Ind, Exp, Mus, Pom, Pos,
  // the named functions
  Sin, Cos, Tg, Ctg, Arcsin, Arccos, Arctg, Arcctg, Lg, Ln, Sec, Csc, Sgn, Sh, Ch, Th,
  Log, Lim, Sum, Prod, Abs, Fac, Sqrt, Ext,
  // the infix operators
  Add, Sub, Mul, Mud, Muw, Mod, Aoc, Les, Ges, Lts, Gts, Eql, Nes, Par, Upr, Res, Gru, Usu, App, Inc,
  Paren, Square, Curly, Matrix, Range, F, P, C, Tab,
};
Kind KindOf(const TreeNode& node);
// The lower-case name of a kind ("" for Leaf, Indexed and Other).
std::string_view KindName(Kind k);
inline bool IsFunctionKind(Kind k) { return k >= Kind::Sin && k <= Kind::Th; }
inline bool IsInfixKind(Kind k) { return k >= Kind::Add && k <= Kind::Inc; }
inline bool IsBracketKind(Kind k) { return k == Kind::Paren || k == Kind::Square || k == Kind::Curly; }
// Compound: has a first argument, or "_" in its text (an indexed name).
bool IsCompound(const TreeNode* node);

// An indexed name split at its first two "_" (whole GBK characters): base, upper, lower.
// "x_1" is x with the lower index 1, "x_2_3" has upper 2 and lower 3, "x__3" lower 3.
struct IndexedName {
  std::string_view base, upper, lower;
};
IndexedName SplitIndexedName(std::string_view text);

// The count a count leaf holds (parse.h's ReadCount of its text); nothing for a missing leaf.
inline std::optional<int> CountIn(const TreeNode* leaf) {
  return leaf ? ReadCount(leaf->text) : std::nullopt;
}

// A sum of pixel sizes as an int, saturated: counts from a document may be huge.
inline int ClampToInt(int64_t v) { return core::TruncToInt(static_cast<double>(v)); }

// trunc(0.6 × size): the size of a script part.
inline int ScriptSize(int size) { return core::TruncToInt(size * 0.6); }

// Sets the surface's font size to the script size of `size` (the size noted when the rule started)
// for the scope's lifetime, then back to `size`.
class ScriptSizeScope {
 public:
  ScriptSizeScope(TextMeasure& m, int size) : m_(m), size_(size) { m_.Font().Size = ScriptSize(size); }
  ~ScriptSizeScope() { m_.Font().Size = size_; }
  ScriptSizeScope(const ScriptSizeScope&) = delete;
  ScriptSizeScope& operator=(const ScriptSizeScope&) = delete;

 private:
  TextMeasure& m_;
  int size_;
};

// TH(t) and TW(t): text extents in the current font as absolute values.
inline int AbsTextHeight(TextMeasure& m, std::string_view t) { return std::abs(m.TextHeight(t)); }
inline int AbsTextWidth(TextMeasure& m, std::string_view t) { return std::abs(m.TextWidth(t)); }

}  // namespace formula
