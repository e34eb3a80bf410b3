// The two measuring passes over a formula tree.
#include "formula/layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/core/pixels.h"

namespace formula {

namespace {

// The position of a name is the numeric value of its Kind. KindOf casts the matching index to Kind
// and KindName indexes with the Kind, so a name moved or inserted here needs the same change in
// the enum, or nodes get the rule of another kind.
constexpr std::array<std::string_view, static_cast<size_t>(Kind::Tab) + 1> kKindNames = {
    "", "", "",
    "lak", "con", "div", "derive", "pderive", "ing1", "vec", "cub", "ind", "exp", "mus", "pom", "pos",
    "sin", "cos", "tg", "ctg", "arcsin", "arccos", "arctg", "arcctg", "lg", "ln", "sec", "csc", "sgn",
    "sh", "ch", "th",
    "log", "lim", "sum", "prod", "abs", "fac", "sqrt", "ext",
    "add", "sub", "mul", "mud", "muw", "mod", "aoc", "les", "ges", "lts", "gts", "eql", "nes", "par",
    "upr", "res", "gru", "usu", "app", "inc",
    "(", "[", "{", "matrix", "range", "f", "p", "c", "tab"};
// The length of "pderive". KindOf skips the table for longer texts, so a longer name added above
// is never found until this grows with it.
constexpr size_t kLongestKindName = 7;

// Kind names, and those NeedsBrackets answers 1 for.
constexpr std::array<std::string_view, 29> kBracketedKinds = {
    "add", "sub", "mul", "mus", "pom", "pos", "(", "[", "{", "aoc", "muw", "mud", "upr", "par", "res",
    "gru", "sin", "cos", "log", "tg", "ctg", "arcsin", "arccos", "arctg", "arcctg", "ln", "lg", "lak", "con"};

// `text` equals the lower-case ASCII `name` when its ASCII capitals are made small. Kind names are
// ASCII and a GBK lead byte is never ASCII, so no Chinese text can equal one.
bool SameName(std::string_view text, std::string_view name) {
  // With equal lengths, the loop can index `name` by the position in `text`.
  if (text.size() != name.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch != name[i]) return false;
  }
  return true;
}

// "_" is 0x5F, a value that a GBK trail byte can also have, so the scan steps over whole
// characters and tests first bytes only.
bool HasIndexMark(std::string_view text) {
  for (size_t i = 0; i < text.size(); i += core::GbkCharLength(text, i))
    if (text[i] == '_') return true;
  return false;
}


int TH(TextMeasure& m, std::string_view t) { return AbsTextHeight(m, t); }
int TW(TextMeasure& m, std::string_view t) { return AbsTextWidth(m, t); }

// A node's own part and its whole box along one axis.
struct Extent {
  int own = 0;
  // 64 bits wide, because a rule adds up several children that may each already be clamped to the
  // int range. Height and Width clamp the total once, when they store it.
  int64_t whole = 0;
};

// The two passes. Each kind's rule computes the node's own part and whole box; rules that hold
// lists or texts of their own are functions of their own, so the recursion's frames stay small.
class Passes {
 public:
  // `st` may be null for a height pass. Only Brackets dereferences it, so a height rule must not
  // call Brackets or Allowance.
  Passes(Typesetter* st, TextMeasure& m) : st_(st), m_(m) {}

  // Stores the height and own height of n and of the children its rule visits. The fields are
  // zeroed first, so a node at the nesting limit ends with 0 instead of a value from an earlier
  // pass, and its children are not visited.
  int Height(TreeNode* n) {
    if (!n) return 0;
    n->height = n->ownHeight = 0;
    if (depth_ >= kMaxFormulaNesting) return 0;
    ++depth_;
    const Extent e = HeightRule(n);
    --depth_;
    n->ownHeight = e.own;
    n->height = ClampToInt(e.whole);
    return n->height;
  }

  // Works like Height, but needs the height pass to have run on the same tree: the roots read
  // ownHeight and SystemWidth reads height.
  int Width(TreeNode* n) {
    if (!n) return 0;
    n->width = n->ownWidth = 0;
    if (depth_ >= kMaxFormulaNesting) return 0;
    ++depth_;
    const Extent e = WidthRule(n);
    --depth_;
    n->ownWidth = e.own;
    n->width = ClampToInt(e.whole);
    return n->width;
  }

 private:
  Extent HeightRule(TreeNode* n) {
    const Kind k = KindOf(*n);
    // The size is read on entry and handed to the script helpers, so each script is derived from
    // the size this node is set in.
    const int S = m_.Font().Size;
    TreeNode* c1 = n->firstArg.get();
    TreeNode* c2 = n->secondArg.get();
    TreeNode* c3 = n->thirdArg.get();
    switch (k) {
      case Kind::Leaf: {
        const int h = TH(m_, n->text);
        return {h, h};
      }
      case Kind::Lak: return SystemHeight(n);
      case Kind::Con: return ConditionsHeight(n);
      case Kind::Div:
      case Kind::Derive:
      case Kind::PDerive:
        // The fraction line is 1 pixel and the spacing 5: two parts of 16 give 16 + 16 + 1 + 5 =
        // 38.
        return {1, int64_t{Height(c1)} + Height(c2) + 1 + 5};
      case Kind::Ing1: return IntegralHeight(n, S);
      case Kind::Vec:
      case Kind::Sqrt:
        // The root sign is as tall as the whole box, so own and whole are equal. A child of 16
        // gives 21, from which the width pass later takes the width of the sign.
        return Same(int64_t{Height(c1)} + 5);
      case Kind::Cub:
      case Kind::Ind: {
        const int own = Height(c2);
        // Half of the script's height rises above the base: a base of 16 and a script of 11 give
        // 16 + 5 = 21.
        return {own, own + ScriptHeight(c1, S) / 2};
      }
      case Kind::Exp: {
        const int own = TH(m_, "e");
        return {own, own + ScriptHeight(c1, S) / 2};
      }
      case Kind::Mus:
      case Kind::Pom:
      case Kind::Pos:
        return {TH(m_, SymbolOf(KindName(k))), Height(c1)};
      case Kind::Log:
        return {TH(m_, n->text), Height(c2) + ScriptHeight(c1, S) / 2};
      case Kind::Lim: {
        const int own = TH(m_, n->text);
        const int scripts = std::max(ScriptHeight(c1, S), ScriptHeight(c2, S));
        // The script line sits 1 pixel from the word, and its taller script counts. A word of 16
        // and scripts of 11 and 9 give 28, which stands unless the expression is taller.
        return {own, std::max(own + scripts + 1, Height(c3))};
      }
      case Kind::Sum:
      case Kind::Prod: {
        const int own = TH(m_, SymbolOf(KindName(k)));
        const int v = ScriptHeight(c1, S) + ScriptHeight(c2, S) + own;
        const int term = Height(c3);
        // The stack of symbol and both scripts decides until the term is at least 2 pixels taller.
        // With 16, 11 and 11 the stack is 38, so a term sets the height from 40 up.
        return {own, term >= v + 2 ? term : v};
      }
      case Kind::Abs: return Same(Height(c1));
      case Kind::Fac: return {TH(m_, "!"), Height(c1)};
      case Kind::Ext: {
        const int own = Height(c2) + 5;
        // The script's full height is added here, not half: a radicand of 16 gives a sign of 21,
        // and a script of 11 makes the box 32.
        return {own, own + ScriptHeight(c1, S)};
      }
      case Kind::Paren:
      case Kind::Square:
      case Kind::Curly:
        return Same(std::max(TH(m_, n->text), Height(c1)));
      case Kind::Matrix:
      case Kind::Range: return GridHeight(n);
      case Kind::F: {
        // The shape follows from which arguments exist, and WidthRule makes the same choice. Both
        // must change together if a call with more arguments is added.
        const char* shape = !c2 ? "f()" : c3 ? "f(,,)" : "f(,)";
        return Same(std::max({TH(m_, shape), Height(c1), Height(c2), Height(c3)}));
      }
      case Kind::P:
      case Kind::C: {
        const int own = TH(m_, SymbolOf(KindName(k)));
        return {own, ScriptHeight(c1, S) / 2 + own + ScriptHeight(c2, S) / 2};
      }
      case Kind::Tab: {
        const int own = Height(c3);
        return {own, ScriptHeight(c2, S) / 2 + own + ScriptHeight(c1, S) / 2};
      }
      case Kind::Indexed: return IndexedHeight(n, S);
      default:
        if (IsFunctionKind(k)) return {TH(m_, n->text), Height(c1)};
        if (IsInfixKind(k)) return {TH(m_, SymbolOf(KindName(k))), std::max(Height(c1), Height(c2))};
        // A kind that neither predicate accepts gets size 0, and its children are not measured, so
        // their fields keep whatever they held.
        return {};
    }
  }

  Extent WidthRule(TreeNode* n) {
    const Kind k = KindOf(*n);
    const int S = m_.Font().Size;
    TreeNode* c1 = n->firstArg.get();
    TreeNode* c2 = n->secondArg.get();
    TreeNode* c3 = n->thirdArg.get();
    switch (k) {
      case Kind::Leaf: {
        const int w = TW(m_, n->text);
        return {w, w};
      }
      case Kind::Lak: return SystemWidth(n);
      case Kind::Con: return ConditionsWidth(n);
      case Kind::Mus:
      case Kind::Pom:
      case Kind::Pos: {
        const int own = TW(m_, SymbolOf(KindName(k)));
        return {own, int64_t{Width(c1)} + own + 2};
      }
      case Kind::Lim: return LimWidth(n, S);
      case Kind::F:
        if (!c2) return Same(int64_t{TW(m_, "f()")} + Width(c1));
        if (!c3) return Same(int64_t{TW(m_, "f(,)")} + Width(c1) + Width(c2));
        // The shape text already holds the name, brackets and commas, so only the widths of the
        // arguments are added.
        return Same(int64_t{TW(m_, "f(,,)")} + Width(c1) + Width(c2) + Width(c3));
      case Kind::Vec: return Same(Width(c1));
      case Kind::Cub:
      case Kind::Ind: {
        const int own = Width(c2);
        // `own` is the bare base. Bracket room goes into the whole box only, for instance when the
        // base is an "add" node.
        return {own, int64_t{own} + ScriptWidth(c1, S) + Brackets(c2)};
      }
      case Kind::Exp: {
        const int own = TW(m_, "e");
        return {own, int64_t{own} + ScriptWidth(c1, S)};
      }
      case Kind::Log: {
        const int own = TW(m_, n->text);
        return {own, int64_t{own} + Width(c2) + ScriptWidth(c1, S) + Brackets(c2)};
      }
      case Kind::Fac: return {TW(m_, n->text), int64_t{TW(m_, "!")} + Width(c1) + Brackets(c1)};
      case Kind::Div:
      case Kind::Derive:
      case Kind::PDerive: return FractionWidth(n, k);
      case Kind::Ing1: return IntegralWidth(n, S);
      case Kind::Paren:
      case Kind::Square:
      case Kind::Curly:
      case Kind::Abs: {
        // A bracket group right under a fraction is drawn without its brackets.
        const bool inFraction = k != Kind::Abs && n->parent && KindOf(*n->parent) == Kind::Div;
        // Only a Div parent drops the brackets; under Derive and PDerive they keep their width.
        // For Abs, the width of "()" stands for the two bars.
        const int own = inFraction ? 0 : TW(m_, "()");
        return {own, int64_t{Width(c1)} + own};
      }
      case Kind::Sqrt: {
        // Uses the height pass's result: an own height of 21 gives 8.4, cut to 8 pixels for the
        // sign.
        const int own = core::TruncToInt(n->ownHeight * 0.4);
        return {own, int64_t{Width(c1)} + own};
      }
      case Kind::Ext: {
        // The script stands over the sign, so the wider of the two counts: a sign of 8 and a
        // script of 12 give 12.
        const int own = std::max(core::TruncToInt(n->ownHeight * 0.4), ScriptWidth(c1, S));
        return {own, int64_t{Width(c2)} + own};
      }
      case Kind::Sum:
      case Kind::Prod: {
        const int own = TW(m_, SymbolOf(KindName(k)));
        // Symbol and both scripts share one column as wide as the widest of them, and the term
        // follows it.
        const int column = std::max({own, ScriptWidth(c1, S), ScriptWidth(c2, S)});
        return {own, int64_t{Width(c3)} + column + Brackets(c3)};
      }
      case Kind::Matrix:
      case Kind::Range: return GridWidth(n);
      case Kind::P:
      case Kind::C: {
        const int own = TW(m_, SymbolOf(KindName(k)));
        return {own, int64_t{std::max(ScriptWidth(c1, S), ScriptWidth(c2, S))} + own};
      }
      case Kind::Tab: {
        const int own = Width(c3);
        return {own, int64_t{std::max(ScriptWidth(c1, S), ScriptWidth(c2, S))} + own};
      }
      case Kind::Indexed: return IndexedWidth(n, S);
      default:
        if (IsFunctionKind(k)) {
          const int own = TW(m_, n->text);
          // A leaf argument gets a gap of 5, a compound one the width of "()" if its kind needs
          // brackets and otherwise nothing.
          return {own, int64_t{own} + Width(c1) + Allowance(c1, 5)};
        }
        if (IsInfixKind(k)) {
          const int own = TW(m_, SymbolOf(KindName(k)));
          return {own, int64_t{Width(c1)} + Width(c2) + own + 5};
        }
        return {};
    }
  }

  static Extent Same(int64_t v) { return {ClampToInt(v), v}; }

  int ScriptHeight(TreeNode* c, int S) {
    // The scope lasts for the whole recursive call, so rules below read the script size as their
    // own S and a script inside a script starts from it.
    ScriptSizeScope small(m_, S);
    return Height(c);
  }
  int ScriptWidth(TreeNode* c, int S) {
    ScriptSizeScope small(m_, S);
    return Width(c);
  }

  // Lines stacked 5 pixels apart.
  Extent SystemHeight(TreeNode* n) {
    const std::optional<int> count = CountIn(n->firstArg.get());
    if (!count) return {};
    int64_t sum = 0;
    int i = 0;
    for (TreeNode* line = n->secondArg.get(); line && i < *count; line = line->next.get(), ++i) sum += Height(line);
    // The gaps follow the written count: 3 lines of 16 give 48 + 5 * 2 = 58. Lines past the count
    // are neither added nor measured.
    return Same(sum + 5 * (int64_t{*count} - 1));
  }

  // The widest line after a brace as tall as the system.
  Extent SystemWidth(TreeNode* n) {
    const std::optional<int> count = CountIn(n->firstArg.get());
    if (!count) return {};
    int widest = 0, i = 0;
    for (TreeNode* line = n->secondArg.get(); line && i < *count; line = line->next.get(), ++i)
      widest = std::max(widest, Width(line));
    draw::TFont& font = m_.Font();
    const int saved = font.Height;
    // The brace is measured at the height found by the height pass. This comes after the lines,
    // which must be measured in the normal font, and the saved height is put back before
    // returning.
    font.Height = n->height;
    const int brace = TW(m_, "{");
    font.Height = saved;
    return Same(int64_t{widest} + brace + 5);
  }

  Extent ConditionsHeight(TreeNode* n) {
    const std::optional<int> count = CountIn(n->firstArg.get());
    if (!count) return {};
    int h = Height(n->secondArg.get()), i = 0;
    for (TreeNode* c = n->thirdArg.get(); c && i < *count; c = c->next.get(), ++i) h = std::max(h, Height(c));
    return Same(h);
  }

  // The expression, then each condition after 5 pixels.
  Extent ConditionsWidth(TreeNode* n) {
    const std::optional<int> count = CountIn(n->firstArg.get());
    if (!count) return {};
    int64_t w = Width(n->secondArg.get());
    int i = 0;
    for (TreeNode* c = n->thirdArg.get(); c && i < *count; c = c->next.get(), ++i) w += Width(c);
    // Each condition brings its 5 pixels: an expression of 40 and two conditions of 30 give 40 +
    // 60 + 10 = 110.
    return Same(w + 5 * int64_t{*count});
  }

  // ∫ measured at twice the size; its limits at the script size do not count.
  Extent IntegralHeight(TreeNode* n, int S) {
    TreeNode* c1 = n->firstArg.get();
    draw::TFont& font = m_.Font();
    font.Size = ClampToInt(2 * int64_t{S});
    const int own = TH(m_, SymbolOf("ing1"));
    // The size must be back before the limits, integrand and variable are measured, or they would
    // be measured with the doubled font too.
    font.Size = S;
    // The results are dropped on purpose of the box, but the calls still fill in the heights
    // stored in the limit nodes, which the width pass may read. The second limit is the list
    // neighbour of the first.
    ScriptHeight(c1, S);
    if (c1) ScriptHeight(c1->next.get(), S);
    return {own, std::max({own, Height(n->secondArg.get()), Height(n->thirdArg.get())})};
  }

  // Two widths of ∫ and the wider limit, then the integrand, "d" and the variable.
  Extent IntegralWidth(TreeNode* n, int S) {
    TreeNode* c1 = n->firstArg.get();
    TreeNode* c2 = n->secondArg.get();
    const int limits = std::max(ScriptWidth(c1, S), c1 ? ScriptWidth(c1->next.get(), S) : 0);
    // The symbol is measured at the normal size and its width doubled, instead of doubling the
    // font as the height rule does. A symbol of 8 and a wider limit of 12 give 28.
    const int own = ClampToInt(2 * int64_t{TW(m_, SymbolOf("ing1"))} + limits);
    return {own, int64_t{TW(m_, "d")} + Width(c2) + Width(n->thirdArg.get()) + own + Allowance(c2, 2)};
  }

  // "lim" or "variable → point", whichever is wider, then the expression.
  Extent LimWidth(TreeNode* n, int S) {
    TreeNode* c3 = n->thirdArg.get();
    const int own = TW(m_, n->text);
    int arrow;
    {
      // The inner block ends the scope before ScriptWidth opens its own from S and before the
      // expression is measured at full size.
      ScriptSizeScope small(m_, S);
      arrow = TW(m_, "→");
    }
    const int64_t below = int64_t{arrow} + ScriptWidth(n->firstArg.get(), S) + ScriptWidth(n->secondArg.get(), S);
    return {own, int64_t{Width(c3)} + std::max<int64_t>(own, below) + Allowance(c3, 2)};
  }

  // The wider part + 10. A derivative's parts also take their bracket room and the symbol's width.
  Extent FractionWidth(TreeNode* n, Kind k) {
    TreeNode* c1 = n->firstArg.get();
    TreeNode* c2 = n->secondArg.get();
    int64_t widest = std::max(Width(c1), Width(c2));
    // Brackets raises the typesetter's bracket count, so each part is asked once and the result
    // reused. The count also rises for a Div, whose width does not use b1 and b2.
    const int b1 = Brackets(c1);
    const int b2 = Brackets(c2);
    if (k != Kind::Div) {
      if (c1) {
        // Widens the stored child boxes in place. This has to follow Width(c1) and Width(c2),
        // which overwrite these fields.
        c1->width += b1;
        c1->ownWidth += b1;
      }
      if (c2) {
        c2->width += b2;
        c2->ownWidth += b2;
      }
      // Parts of 30 and 20, with bracket room of 10 for the first and a symbol of 8, give 30 + 8 +
      // 10 = 48, and 58 with the final 10.
      widest += TW(m_, SymbolOf(KindName(k))) + std::max(b1, b2);
    }
    return Same(widest + 10);
  }

  // Rows as tall as their tallest cell, + 5. The walk ends with the list.
  Extent GridHeight(TreeNode* n) {
    const std::optional<int> rows = CountIn(n->firstArg.get()), columns = CountIn(n->secondArg.get());
    if (!rows || !columns) return {};
    int64_t sum = 0;
    TreeNode* cell = n->thirdArg.get();
    // The cells form one list, row by row. Testing `cell` as well as the count keeps a huge
    // written count from looping past the last cell. Rows of 20 and 16 give 36 + 5 = 41.
    for (int i = 0; i < *rows && cell; ++i) {
      int tallest = 0;
      for (int j = 0; j < *columns && cell; ++j, cell = cell->next.get()) tallest = std::max(tallest, Height(cell));
      sum += tallest;
    }
    return Same(sum + 5);
  }

  // Columns as wide as their widest cell, 10 pixels a column and 12 more; the brackets stand 2
  // inside. Columns past the last cell hold nothing, so only those with cells are kept.
  Extent GridWidth(TreeNode* n) {
    const std::optional<int> rows = CountIn(n->firstArg.get()), columns = CountIn(n->secondArg.get());
    if (!rows || !columns) return {};
    std::vector<int> widest;
    TreeNode* cell = n->thirdArg.get();
    for (int i = 0; i < *rows && cell; ++i)
      for (int j = 0; j < *columns && cell; ++j, cell = cell->next.get()) {
        // j grows by one per cell, so a single push_back is enough to reach it, and memory follows
        // the number of cells, not the written column count.
        if (static_cast<size_t>(j) >= widest.size()) widest.push_back(0);
        widest[j] = std::max(widest[j], Width(cell));
      }
    // The spacing follows the written column count: two columns of 10 and 14 give 20 + 12 + 24 =
    // 56, with an own width of 54.
    int64_t w = 10 * int64_t{*columns} + 12;
    for (int column : widest) w += column;
    return {ClampToInt(w - 2), w};
  }

  Extent IndexedHeight(TreeNode* n, int S) {
    const IndexedName name = SplitIndexedName(n->text);
    const int own = TH(m_, name.base);
    // Opened after the base is measured, so only the two index texts use the script size. A base
    // of 16 and indices of 11 give 16 + 5 + 5 = 26.
    ScriptSizeScope small(m_, S);
    return {own, int64_t{own} + TH(m_, name.upper) / 2 + TH(m_, name.lower) / 2};
  }

  Extent IndexedWidth(TreeNode* n, int S) {
    const IndexedName name = SplitIndexedName(n->text);
    const int own = TW(m_, name.base);
    ScriptSizeScope small(m_, S);
    // Upper and lower index stand in the same column, so only the wider one adds width.
    return {own, int64_t{own} + std::max(TW(m_, name.upper), TW(m_, name.lower))};
  }

  // B(c): the width of "()" when c is compound and of a kind that is set between brackets.
  int Brackets(const TreeNode* c) {
    // IsCompound comes first: it is false for null, which guards c->text, and it keeps leaves from
    // raising the bracket count.
    if (!IsCompound(c) || !NeedsBrackets(*st_, c->text)) return 0;
    return TW(m_, "()");
  }

  // The room for brackets around a compound child, or `leafGap` after a leaf child.
  int Allowance(const TreeNode* c, int leafGap) {
    if (!c) return 0;
    return IsCompound(c) ? Brackets(c) : leafGap;
  }

  Typesetter* st_;
  TextMeasure& m_;
  // The depth of the current branch, not a total: it is lowered after each rule, so siblings do
  // not use up each other's nesting.
  int depth_ = 0;
};

}  // namespace

// Children or an index mark decide before the name does: "sin" without an argument is a Leaf, and
// "x_1" is Indexed because no table name holds "_". A node with children and an unlisted name is
// Other.
Kind KindOf(const TreeNode& node) {
  const bool indexMark = HasIndexMark(node.text);
  if (!node.firstArg && !indexMark) return Kind::Leaf;
  if (node.text.size() <= kLongestKindName)
    for (size_t i = static_cast<size_t>(Kind::Lak); i < kKindNames.size(); ++i)
      if (SameName(node.text, kKindNames[i])) return static_cast<Kind>(i);
  return indexMark ? Kind::Indexed : Kind::Other;
}

// The name comes back in lower case whatever the node's text looks like, which SymbolOf needs
// because it compares exactly.
std::string_view KindName(Kind k) { return kKindNames[static_cast<size_t>(k)]; }

bool IsCompound(const TreeNode* node) { return node && (node->firstArg || HasIndexMark(node->text)); }

// One mark gives a lower index, two give the upper and then the lower: "x_1" is x with lower 1,
// "x_2_1" is x with upper 2 and lower 1. A third mark stays in the lower text. The parts are views
// into `text`, which must outlive them.
IndexedName SplitIndexedName(std::string_view text) {
  size_t marks[2];
  int found = 0;
  for (size_t i = 0; i < text.size() && found < 2; i += core::GbkCharLength(text, i))
    if (text[i] == '_') marks[found++] = i;
  if (found == 0) return {text, {}, {}};
  if (found == 1) return {text.substr(0, marks[0]), {}, text.substr(marks[0] + 1)};
  return {text.substr(0, marks[0]), text.substr(marks[0] + 1, marks[1] - marks[0] - 1),
          text.substr(marks[1] + 1)};
}

// More than a query: each match also raises st.bracketCount, so an extra call changes the count.
int NeedsBrackets(Typesetter& st, std::string_view kindName) {
  for (std::string_view name : kBracketedKinds)
    if (SameName(kindName, name)) {
      ++st.bracketCount;
      return 1;
    }
  return 0;
}

std::string_view SymbolOf(std::string_view kindName) {
  struct Entry {
    std::string_view name, symbol;
  };
  static constexpr Entry kSymbols[] = {
      {"add", "+"}, {"pos", "+"}, {"sub", "-"}, {"mus", "-"}, {"mul", "×"}, {"mud", "·"}, {"muw", ""},
      {"mod", "%"}, {"pom", "±"}, {"aoc", "±"}, {"derive", "d"}, {"pderive", "δ"}, {"usu", "≡"},
      {"app", "≈"}, {"inc", "→"}, {"exp", "e"}, {"fac", "!"}, {"les", "≤"}, {"ges", "≥"}, {"lts", "<"},
      {"gts", ">"}, {"nes", "≠"}, {"eql", "="}, {"upr", "⊥"}, {"par", "∥"}, {"res", "≌"}, {"gru", "∽"},
      {"sum", "Σ"}, {"prod", "П"}, {"p", "P"}, {"c", "C"}, {"ing1", "∫"}, {"abs", "|"}};
  for (const Entry& e : kSymbols)
    if (e.name == kindName) return e.symbol;
  // A name without an entry stands for itself, so the result may be a view of the caller's own
  // text and live no longer than it.
  return kindName;
}

std::string OperatorSymbol(std::string_view kindName) { return std::string(SymbolOf(kindName)); }

// Passes no Typesetter, since height rules do not ask for brackets.
int MeasureFormulaHeight(TreeNode* node, TextMeasure& m) { return Passes(nullptr, m).Height(node); }

int MeasureFormulaHeight(TreeNode* node, draw::TCanvas& canvas) {
  // The surface, and with it the remembered font heights, lasts for this one measurement.
  CanvasSurface surface(canvas);
  return MeasureFormulaHeight(node, surface);
}

// Call after MeasureFormulaHeight on the same tree, because some widths are derived from the
// stored heights.
int MeasureFormulaWidth(Typesetter& st, TreeNode* node, TextMeasure& m) { return Passes(&st, m).Width(node); }

int MeasureFormulaWidth(Typesetter& st, TreeNode* node, draw::TCanvas& canvas) {
  CanvasSurface surface(canvas);
  return MeasureFormulaWidth(st, node, surface);
}

// Heights are remembered per font and not per text, so the first text measured in a font sets the
// height for the later ones. This relies on line height depending on the font alone.
int CanvasSurface::TextHeight(std::string_view gbk) {
  const draw::TFont& f = c_.Font;
  for (const KnownHeight& known : heights_)
    if (known.font.Size == f.Size && known.font.Height == f.Height && known.font.Style == f.Style &&
        known.font.Name == f.Name)
      return known.height;
  const int height = c_.TextHeight(gbk);
  // Past 16 fonts nothing more is stored, which keeps the linear search short; further fonts are
  // measured on each call.
  if (heights_.size() < 16) heights_.push_back({f, height});
  return height;
}

}  // namespace formula
