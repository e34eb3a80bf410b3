// Painting a measured formula tree.
#include "formula/paint.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "formula/layout.h"
#include "platform/core/pixels.h"

namespace formula {

using draw::TColor;

namespace {

int H(const TreeNode* n) { return n ? n->height : 0; }
int W(const TreeNode* n) { return n ? n->width : 0; }

using core::TruncToInt;


// The kinds whose name is drawn with room for an exponent right after it, when raised to a power.
bool IsTrigKind(Kind k) { return k >= Kind::Sin && k <= Kind::Arcctg; }

// The font InkRow measures a symbol in: the canvas font's name and size.
draw::TFont InkFont(const draw::TFont& f, int size) {
  draw::TFont ink;
  ink.Name = f.Name;
  ink.Size = size;
  return ink;
}

// The arguments of a node.
struct Args {
  TreeNode *c1, *c2, *c3;
};
Args ArgsOf(TreeNode* n) { return {n->firstArg.get(), n->secondArg.get(), n->thirdArg.get()}; }

// Paints node by node; parts nested deeper than kMaxFormulaNesting are not painted.
class Painter {
 public:
  Painter(Typesetter& st, FormulaCanvas& c) : st_(st), c_(c) {}

  // Each kind's rule is a function of its own, so that the recursion's frames stay small.
  void Paint(TreeNode* n) {
    if (!n || depth_ >= kMaxFormulaNesting) return;
    ++depth_;
    n->x = st_.penX;
    n->y = st_.penY;
    const Kind k = KindOf(*n);
    const int S = c_.Font().Size;
    switch (k) {
      case Kind::Leaf: TextOutAdvance(st_, n->text, c_); break;
      case Kind::Lak: PaintSystem(n, S); break;
      case Kind::Con: PaintConditions(n); break;
      case Kind::Mus: case Kind::Pom: case Kind::Pos: PaintSign(n, k); break;
      case Kind::Derive: case Kind::PDerive: PaintDerivative(n, k); break;
      case Kind::Ing1: PaintIntegral(n, S); break;
      case Kind::Div: PaintFraction(n); break;
      case Kind::Paren: case Kind::Square: case Kind::Curly: PaintGroup(n); break;
      case Kind::Log: PaintLog(n, S); break;
      case Kind::F: PaintF(n); break;
      case Kind::Sqrt: PaintSqrt(n); break;
      case Kind::Lim: PaintLim(n, S); break;
      case Kind::Sum: case Kind::Prod: PaintBigOperator(n, k, S); break;
      case Kind::Ext: PaintRoot(n, S); break;
      case Kind::Ind: PaintPower(n, S); break;
      case Kind::Cub: PaintCub(n, S); break;
      case Kind::Vec: PaintVector(n); break;
      case Kind::Exp: PaintExp(n, S); break;
      case Kind::Abs: PaintAbs(n); break;
      case Kind::Fac: PaintFactorial(n); break;
      case Kind::Matrix: case Kind::Range: PaintGrid(n, k); break;
      case Kind::P: case Kind::C: PaintChoose(n, k, S); break;
      case Kind::Tab: PaintTab(n, S); break;
      case Kind::Indexed: PaintIndexedName(n); break;
      case Kind::Other: break;
      default:
        if (IsFunctionKind(k))
          PaintFunction(n);
        else if (IsInfixKind(k))
          PaintInfix(n, k);
        break;
    }
    --depth_;
  }

 private:
  // A system: the brace at the system's height, the lines stacked from the brace's first ink.
  void PaintSystem(TreeNode* n, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    const std::optional<int> count = CountIn(c1);
    if (!count) return;
    st_.penX -= 5;
    n->x = st_.penX;
    {
      draw::TFont& f = c_.Font();
      const std::string name = f.Name;
      const int height = f.Height;
      f.Height = n->height;
      f.Name = "宋体";
      TextOutAdvance(st_, "{", c_);
      f.Name = name;
      f.Height = height;
    }
    const int top = c_.InkRow("{", n->ownWidth, n->ownHeight, InkFont(c_.Font(), S), InkScan::Downward);
    st_.penY = n->y - n->ownHeight / 2 + top + H(c2) / 2;
    const int lineX = st_.penX;
    TreeNode* line = c2;
    for (int i = 0; i < *count && line; ++i, line = line->next.get()) {
      Paint(line);
      st_.penX = lineX;
      if (i + 1 < *count && line->next) st_.penY += (H(line) + H(line->next.get())) / 2;
    }
    st_.penX = n->x + n->width;
    st_.penY = n->y;
  }

  // An expression, then its conditions after commas, every role in the condition colour.
  void PaintConditions(TreeNode* n) {
    const auto [c1, c2, c3] = ArgsOf(n);
    const std::optional<int> count = CountIn(c1);
    if (!count) return;
    Paint(c2);
    const TypesetColours saved = st_.colours;
    st_.colours = TypesetColours::Uniform(saved.conditionColor);
    st_.penX = ClampToInt(int64_t{st_.penX} + 5 * int64_t{*count});
    TreeNode* condition = c3;
    for (int i = 0; i < *count && condition; ++i, condition = condition->next.get()) {
      TextOutAdvance(st_, ",", c_);
      Paint(condition);
    }
    st_.colours = saved;
  }

  void PaintSign(TreeNode* n, Kind k) {
    DrawIn(st_.colours.operatorColor, SymbolOf(KindName(k)));
    st_.penX += 2;
    Paint(n->firstArg.get());
  }

  // d or δ before the numerator and before the denominator, the bar across; without a
  // denominator the symbol and the operand once.
  void PaintDerivative(TreeNode* n, Kind k) {
    const auto [c1, c2, c3] = ArgsOf(n);
    const int entryY = st_.penY;
    const std::string_view symbol = SymbolOf(KindName(k));
    if (c2 && !c2->text.empty()) {
      st_.penY += (H(c1) - H(c2)) / 2;
      n->x = st_.penX;
      n->y = st_.penY;
      PaintFractionBar(st_, *n, c_);
      st_.penX = n->x + n->width / 2 - W(c1) / 2;
      st_.penY = n->y - H(c1) / 2;
      DrawIn(st_.colours.operatorColor, symbol);
      PaintBracketedWhenCompound(c1);
      st_.penX = n->x + n->width / 2 - W(c2) / 2;
      st_.penY = n->y + H(c2) / 2;
      DrawIn(st_.colours.operatorColor, symbol);
      PaintBracketedWhenCompound(c2);
    } else {
      DrawIn(st_.colours.operatorColor, symbol);
      PaintBracketedWhenCompound(c1);
    }
    st_.penX = n->x + n->width;
    st_.penY = entryY;
  }

  // ∫ at twice the size with its limits at its top and bottom, the integrand, "d", the variable.
  void PaintIntegral(TreeNode* n, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    draw::TFont& f = c_.Font();
    f.Size = ClampToInt(2 * int64_t{S});
    DrawIn(st_.colours.operatorColor, SymbolOf("ing1"));
    f.Size = S;
    const int afterSign = st_.penX;
    TreeNode* lower = c1 ? c1->next.get() : nullptr;
    {
      ScriptSizeScope small(c_, S);
      st_.penY = n->y - n->ownHeight / 2 + H(c1) / 2;
      Paint(c1);
      st_.penX = afterSign;
      st_.penY = n->y + n->ownHeight / 2 - H(lower) / 2;
      Paint(lower);
    }
    st_.penX = n->x + n->ownWidth;
    st_.penY = n->y;
    if (IsCompound(c2)) {
      PaintBracketed(c2);
    } else if (c2) {
      st_.penX += 2;
      Paint(c2);
    }
    DrawIn(st_.colours.operatorColor, "d");
    Paint(c3);
  }

  // Numerator and denominator centred over and under the bar, 2 pixels from it; the fraction is
  // centred on the entry line.
  void PaintFraction(TreeNode* n) {
    const auto [c1, c2, c3] = ArgsOf(n);
    const int entryY = st_.penY;
    st_.penY += (H(c1) - H(c2)) / 2;
    n->x = st_.penX;
    n->y = st_.penY;
    st_.penX = n->x + (n->ownWidth - W(c1)) / 2;
    st_.penY = n->y - H(c1) / 2 - 2;
    PaintFractionPart(c1);
    st_.penX = n->x + (n->ownWidth - W(c2)) / 2;
    st_.penY = n->y + H(c2) / 2 + 2;
    PaintFractionPart(c2);
    PaintFractionBar(st_, *n, c_);
    st_.penX = n->x + n->ownWidth + 2;
    st_.penY = entryY;
  }

  void PaintGroup(TreeNode* n) {
    PaintOpenBracket(st_, n, c_);
    Paint(n->firstArg.get());
    PaintCloseBracket(st_, n, c_);
  }

  // log with its base centred on the bottom line of the name, then the argument.
  void PaintLog(TreeNode* n, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    DrawIn(st_.colours.operatorColor, n->text);
    {
      ScriptSizeScope small(c_, S);
      st_.penX = n->x + n->ownWidth;
      st_.penY = n->y + n->ownHeight / 2;
      Paint(c1);
    }
    st_.penX = n->x + n->ownWidth + W(c1);
    st_.penY = n->y;
    if (IsCompound(c2) && KindOf(*c2) != Kind::Div)
      PaintBracketed(c2);
    else
      Paint(c2);
  }

  // f with its arguments between brackets, separated by commas.
  void PaintF(TreeNode* n) {
    const auto [c1, c2, c3] = ArgsOf(n);
    DrawIn(st_.colours.functionColor, n->text);
    if (!c1) return;
    PaintOpenBracket(st_, n, c_);
    if (!c2) {
      const int lineY = st_.penY;
      Paint(c1);
      st_.penY = lineY;
    } else {
      Paint(c1);
      TextOutAdvance(st_, ",", c_);
      Paint(c2);
      if (c3) {
        TextOutAdvance(st_, ",", c_);
        Paint(c3);
      }
    }
    PaintCloseBracket(st_, n, c_);
  }

  void PaintSqrt(TreeNode* n) {
    st_.penX = TruncToInt(n->x + n->ownHeight * 0.4);
    st_.penY = n->y + 2;
    Paint(n->firstArg.get());
    PaintRadical(st_, *n, c_);
    st_.penX = n->x + n->width;
    st_.penY = n->y;
  }

  // "lim" over "variable → point" hung from its last inked row, then the expression.
  void PaintLim(TreeNode* n, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    int reach;
    {
      ScriptSizeScope small(c_, S);
      reach = AbsTextWidth(c_, "→");
    }
    reach += W(c1) + W(c2);
    if (n->ownWidth < reach) n->x = st_.penX + (reach - n->ownWidth) / 2;
    const int lastInk =
        c_.InkRow(SymbolOf(n->text), n->ownWidth, n->ownHeight, InkFont(c_.Font(), S), InkScan::Upward);
    st_.penY = n->y - n->ownHeight / 2 + lastInk + std::max(H(c1), H(c2)) / 2;
    st_.penX = n->x + (n->ownWidth - reach) / 2;
    {
      ScriptSizeScope small(c_, S);
      Paint(c1);
      TextOutAdvance(st_, "→", c_);
      Paint(c2);
    }
    const int end = std::max(st_.penX, n->x + n->ownWidth);
    st_.penX = n->x;
    st_.penY = n->y;
    DrawIn(st_.colours.operatorColor, n->text);
    st_.penX = end + 2;
    st_.penY = n->y;
    if (IsCompound(c3) && KindOf(*c3) != Kind::F)
      PaintBracketed(c3);
    else
      Paint(c3);
  }

  // Σ or П with the lower bound hung from its last inked row and the upper one standing on its
  // first, both centred on the symbol; then the term.
  void PaintBigOperator(TreeNode* n, Kind k, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    const int column = n->width - W(c3);
    if (n->ownWidth < column) n->x = st_.penX + (column - n->ownWidth) / 2;
    const std::string_view symbol = SymbolOf(KindName(k));
    const draw::TFont ink = InkFont(c_.Font(), S);
    const int lastInk = c_.InkRow(symbol, n->ownWidth, n->ownHeight, ink, InkScan::Upward);
    const int firstInk = c_.InkRow(symbol, n->ownWidth, n->ownHeight, ink, InkScan::Downward);
    int lowerEnd, upperEnd;
    {
      ScriptSizeScope small(c_, S);
      st_.penX = n->x + (n->ownWidth - W(c1)) / 2;
      st_.penY = n->y - n->ownHeight / 2 + lastInk + H(c1) / 2;
      Paint(c1);
      lowerEnd = st_.penX;
      st_.penY = n->y - n->ownHeight / 2 + firstInk - H(c2) / 2;
      st_.penX = n->x + (n->ownWidth - W(c2)) / 2;
      Paint(c2);
      upperEnd = st_.penX;
    }
    st_.penX = n->x;
    st_.penY = n->y;
    DrawIn(st_.colours.operatorColor, symbol);
    st_.penX = std::max({lowerEnd, upperEnd, n->x + n->ownWidth});
    st_.penY = n->y;
    PaintBracketedWhenCompound(c3);
  }

  // An n-th root: the radicand under the sign, the index ending 2 pixels before the rising stroke,
  // centred on its top.
  void PaintRoot(TreeNode* n, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    const int entryY = st_.penY;
    const double sign = 0.4 * n->ownHeight;
    if (W(c1) > sign) n->x = TruncToInt(st_.penX + (W(c1) - sign));
    n->y = st_.penY + 2;
    st_.penX = TruncToInt(n->x + sign);
    st_.penY = n->y;
    Paint(c2);
    PaintRadical(st_, *n, c_);
    {
      ScriptSizeScope small(c_, S);
      st_.penX = TruncToInt(n->x + sign - W(c1)) - 2;
      st_.penY = n->y - n->ownHeight / 2;
      Paint(c1);
    }
    st_.penX = n->x + n->width;
    st_.penY = entryY;
  }

  // A base (the second argument) with its exponent (the first) raised by a third of the base's
  // own height, right after the base's own part.
  void PaintPower(TreeNode* n, int S) {
    TreeNode* base = n->secondArg.get();
    Paint(base);
    if (base) {
      n->x = base->x;
      n->y = base->y;
    }
    st_.penX = n->x + n->ownWidth;
    {
      ScriptSizeScope small(c_, S);
      st_.penY = n->y - (base ? base->ownHeight : 0) / 3;
      Paint(n->firstArg.get());
    }
    st_.penY = n->y;
  }

  // A power: a leaf base as above; a trigonometric function with the exponent right after its
  // name; any other base between brackets with the exponent after them.
  void PaintCub(TreeNode* n, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    if (!IsCompound(c2)) {
      PaintPower(n, S);
    } else if (IsTrigKind(KindOf(*c2))) {
      Paint(c2);
      n->x = c2->x;
      n->y = c2->y;
      {
        ScriptSizeScope small(c_, S);
        st_.penX = n->x + c2->ownWidth;
        st_.penY = n->y - c2->ownHeight / 3;
        Paint(c1);
      }
      st_.penY = n->y;
      st_.penX = n->x + c2->width + W(c1);
    } else {
      PaintOpenBracket(st_, c2, c_);
      Paint(c2);
      n->x = c2->x;
      n->y = c2->y;
      PaintCloseBracket(st_, c2, c_);
      {
        ScriptSizeScope small(c_, S);
        st_.penY = n->y - c2->height / 3;
        Paint(c1);
      }
      st_.penY = n->y;
      st_.penX += 5;
    }
  }

  void PaintVector(TreeNode* n) {
    Paint(n->firstArg.get());
    PaintVectorArrow(st_, *n, c_);
    st_.penX = n->x + n->width;
    st_.penY = n->y;
  }

  void PaintExp(TreeNode* n, int S) {
    DrawIn(st_.colours.operatorColor, "e");
    st_.penX = n->x + n->ownWidth;
    {
      ScriptSizeScope small(c_, S);
      st_.penY = n->y - n->ownHeight / 3;
      Paint(n->firstArg.get());
    }
    st_.penY = n->y;
  }

  // A bar, 5 pixels, the content, 5 pixels, a bar, 5 pixels.
  void PaintAbs(TreeNode* n) {
    AbsBar(n->x, *n);
    st_.penX += 5;
    Paint(n->firstArg.get());
    st_.penX += 5;
    AbsBar(st_.penX, *n);
    st_.penX += 5;
  }

  void PaintFactorial(TreeNode* n) {
    TreeNode* c1 = n->firstArg.get();
    if (IsCompound(c1) && KindOf(*c1) != Kind::Paren)
      PaintBracketed(c1);
    else
      Paint(c1);
    n->x = st_.penX;
    n->y = st_.penY;
    DrawIn(st_.colours.operatorColor, "!");
  }

  // P or C with the upper index standing on the letter's first inked row and the lower one centred
  // on its last.
  void PaintChoose(TreeNode* n, Kind k, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    const std::string_view symbol = SymbolOf(KindName(k));
    const draw::TFont ink = InkFont(c_.Font(), S);
    DrawIn(st_.colours.operatorColor, symbol);
    const int afterSymbol = st_.penX;
    const int firstInk = c_.InkRow(symbol, n->ownWidth, n->ownHeight, ink, InkScan::Downward);
    const int lastInk = c_.InkRow(symbol, n->ownWidth, n->ownHeight, ink, InkScan::Upward);
    {
      ScriptSizeScope small(c_, S);
      st_.penY = n->y - n->ownHeight / 2 + firstInk - H(c1) / 2;
      Paint(c1);
      st_.penX = afterSymbol;
      st_.penY = n->y - n->ownHeight / 2 + lastInk;
      Paint(c2);
    }
    st_.penY = n->y;
  }

  // A base with an upper and a lower index seated on its ink, in the script colour.
  void PaintTab(TreeNode* n, int S) {
    const auto [c1, c2, c3] = ArgsOf(n);
    Paint(c3);
    const int afterBase = st_.penX;
    const std::string_view symbol = c3 ? SymbolOf(c3->text) : std::string_view();
    const int baseY = c3 ? c3->y : n->y;
    const int baseTop = baseY - H(c3) / 2;
    const int ownWidth = c3 ? c3->ownWidth : 0, ownHeight = c3 ? c3->ownHeight : 0;
    const draw::TFont ink = InkFont(c_.Font(), S);
    const int firstInk = c_.InkRow(symbol, ownWidth, ownHeight, ink, InkScan::Downward);
    const int lastInk = c_.InkRow(symbol, ownWidth, ownHeight, ink, InkScan::Upward);
    {
      ScriptSizeScope small(c_, S);
      const TColor text = st_.colours.textColor;
      st_.colours.textColor = st_.colours.scriptColor;
      st_.penY = baseTop + firstInk - H(c1) / 2;
      Paint(c1);
      st_.penX = afterBase;
      st_.penY = baseTop + lastInk;
      Paint(c2);
      st_.colours.textColor = text;
    }
    st_.penY = baseY;
  }

  void PaintIndexedName(TreeNode* n) {
    const IndexedName name = SplitIndexedName(n->text);
    TextOutAdvance(st_, name.base, c_);
    PaintUpperScript(st_, *n, name.upper, c_);
    PaintLowerScript(st_, *n, name.lower, c_);
    st_.penX = n->x + n->width;
    st_.penY = n->y;
  }

  // A named function: the name, room for an exponent when the function is raised to a power, then
  // a leaf argument after 5 pixels or a compound one between brackets.
  void PaintFunction(TreeNode* n) {
    TreeNode* c1 = n->firstArg.get();
    DrawIn(st_.colours.functionColor, n->text);
    const TreeNode* parent = n->parent;
    if (parent && parent->secondArg.get() == n) {
      const Kind pk = KindOf(*parent);
      if (pk == Kind::Cub || pk == Kind::Ind) st_.penX += W(parent->firstArg.get());
    }
    if (IsCompound(c1)) {
      PaintBracketed(c1);
    } else if (c1) {
      st_.penX += 5;
      Paint(c1);
    }
  }

  // Left side, 2 pixels, the sign, 2 pixels, right side; the node's x is the sign's.
  void PaintInfix(TreeNode* n, Kind k) {
    Paint(n->firstArg.get());
    st_.penX += 2;
    n->x = st_.penX;
    n->y = st_.penY;
    DrawIn(st_.colours.operatorColor, SymbolOf(KindName(k)));
    st_.penX += 2;
    Paint(n->secondArg.get());
  }

  // Draws `text` at the pen in colour k.
  void DrawIn(TColor k, std::string_view text) {
    const TColor saved = st_.colours.textColor;
    st_.colours.textColor = k;
    TextOutAdvance(st_, text, c_);
    st_.colours.textColor = saved;
  }

  void PaintBracketed(TreeNode* n) {
    PaintOpenBracket(st_, n, c_);
    const int lineY = st_.penY;
    Paint(n);
    st_.penY = lineY;
    PaintCloseBracket(st_, n, c_);
  }

  void PaintBracketedWhenCompound(TreeNode* n) {
    if (IsCompound(n))
      PaintBracketed(n);
    else
      Paint(n);
  }

  // A numerator or denominator: a bracket group is drawn without its brackets, the bar groups it.
  void PaintFractionPart(TreeNode* n) {
    if (n && IsBracketKind(KindOf(*n))) {
      n->x = st_.penX;
      n->y = st_.penY;
      Paint(n->firstArg.get());
    } else {
      Paint(n);
    }
  }

  // One bar of an absolute value at column x, in operatorColor.
  void AbsBar(int x, const TreeNode& n) {
    draw::TPen& pen = c_.Pen();
    const TColor saved = pen.Color;
    pen.Color = st_.colours.operatorColor;
    c_.MoveTo(x, n.y - n.ownHeight / 2);
    c_.LineTo(x, n.y + n.ownHeight / 2);
    pen.Color = saved;
  }

  // A matrix or determinant: brackets or bars, then every cell centred in its column, rows stacked
  // from the top of the box, columns 10 pixels apart after a margin of 10.
  void PaintGrid(TreeNode* n, Kind k) {
    const std::optional<int> rows = CountIn(n->firstArg.get()), columns = CountIn(n->secondArg.get());
    if (!rows || !columns) return;
    draw::TPen& pen = c_.Pen();
    draw::TBrush& brush = c_.Brush();
    pen.Color = brush.Color = st_.colours.operatorColor;
    if (k == Kind::Matrix)
      PaintMatrixBrackets(st_, *n, c_);
    else
      PaintDeterminantBars(st_, *n, c_);
    pen.Color = brush.Color = st_.colours.textColor;

    // The rows' heights and the columns' widths from the cells' measured boxes.
    TreeNode* const first = n->thirdArg.get();
    std::vector<int> rowHeight, columnWidth;
    TreeNode* cell = first;
    for (int i = 0; i < *rows && cell; ++i) {
      rowHeight.push_back(0);
      for (int j = 0; j < *columns && cell; ++j, cell = cell->next.get()) {
        if (static_cast<size_t>(j) >= columnWidth.size()) columnWidth.push_back(0);
        rowHeight[i] = std::max(rowHeight[i], cell->height);
        columnWidth[j] = std::max(columnWidth[j], cell->width);
      }
    }
    int64_t above = 0;
    cell = first;
    for (size_t i = 0; i < rowHeight.size(); ++i) {
      above += rowHeight[i];
      const int lineY = ClampToInt(n->y + above - (int64_t{rowHeight[i]} + n->height) / 2);
      int64_t before = 0;
      for (int j = 0; j < *columns && cell; ++j, cell = cell->next.get()) {
        st_.penX = ClampToInt(n->x + 10 + 10 * int64_t{j} + before + (columnWidth[j] - cell->width) / 2);
        st_.penY = lineY;
        Paint(cell);
        before += columnWidth[j];
      }
    }
    st_.penX = n->x + n->width;
    st_.penY = n->y;
  }

  Typesetter& st_;
  FormulaCanvas& c_;
  int depth_ = 0;
};

// The brackets set around a node: its own for a bracket group, ( ) for a fraction raised to a power,
// otherwise by its bracket level; empty texts when it needs none.
std::pair<std::string_view, std::string_view> BracketsOf(const TreeNode* n) {
  if (!n) return {};
  if (n->text == "(") return {"(", ")"};
  if (n->text == "[") return {"[", "]"};
  if (n->text == "{") return {"{", "}"};
  if (n->text == "div" && n->parent && n->parent->text == "cub") return {"(", ")"};
  switch (BracketLevel(n)) {
    case 0:
      return {"(", ")"};
    case 1:
      return {"[", "]"};
    case 2:
    case 3:
      return {"{", "}"};
    default:
      return {};
  }
}

void PaintBracket(Typesetter& st, std::string_view bracket, FormulaCanvas& c) {
  if (bracket.empty()) return;
  const TColor saved = st.colours.textColor;
  st.colours.textColor = st.colours.bracketColor;
  TextOutAdvance(st, bracket, c);
  st.colours.textColor = saved;
}

// Pen and brush in one colour for a line primitive.
void LineColour(FormulaCanvas& c, TColor k) { c.Pen().Color = c.Brush().Color = k; }

}  // namespace

int FormulaCanvas::InkRow(std::string_view text, int boxWidth, int boxHeight, const draw::TFont& font,
                          InkScan scan) {
  return formula::InkRow(text, boxWidth, boxHeight, font, scan);
}

void PaintFormula(Typesetter& st, TreeNode* node, FormulaCanvas& c) { Painter(st, c).Paint(node); }

void PaintFormula(Typesetter& st, TreeNode* node, draw::TCanvas& canvas) {
  CanvasSurface surface(canvas);
  PaintFormula(st, node, surface);
}

void TextOutAdvance(Typesetter& st, std::string_view text, FormulaCanvas& c) {
  c.Brush().Style = draw::bsClear;
  c.Font().Color = st.colours.textColor;
  c.TextOut(st.penX, st.penY - AbsTextHeight(c, text) / 2, text);
  st.penX += AbsTextWidth(c, text);
}

void PaintOpenBracket(Typesetter& st, const TreeNode* node, FormulaCanvas& c) {
  PaintBracket(st, BracketsOf(node).first, c);
}

void PaintCloseBracket(Typesetter& st, const TreeNode* node, FormulaCanvas& c) {
  PaintBracket(st, BracketsOf(node).second, c);
}

namespace {

constexpr std::string_view kBracketableKinds[] = {
    "add", "sub", "mul", "mud", "muw", "(", "[", "{", "f", "aoc", "pom", "mus", "pos", "log",
    "sin", "cos", "tg", "ctg", "arcsin", "arccos", "arctg", "arcctg", "th", "ch", "sh", "lg", "ln", "cub"};
// Functions that a big operator or a derivative sets without brackets of their own.
constexpr std::string_view kBareFunctions[] = {"log", "sin", "cos", "ln", "cub", "tg", "ctg", "arcsin",
                                               "arccos", "arctg", "arcctg", "th", "ch", "sh", "lg"};
constexpr std::string_view kBareFunctionHolders[] = {"sum", "lim", "prod", "derive", "pderive", "ing1"};

template <size_t N>
bool IsOneOf(std::string_view text, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), text) != std::end(names);
}

int BracketLevelAt(const TreeNode* node, int depth) {
  if (!node || depth >= kMaxFormulaNesting) return -1;
  const std::string& text = node->text;
  if (!IsOneOf(text, kBracketableKinds)) return -1;
  if (node->parent && IsOneOf(text, kBareFunctions) && IsOneOf(node->parent->text, kBareFunctionHolders))
    return -1;
  int level = text == "(" ? 1 : text == "[" ? 2 : text == "{" ? 3 : 0;
  for (const TreeNode* child : {node->firstArg.get(), node->secondArg.get(), node->thirdArg.get()})
    if (child) level = std::max(level, BracketLevelAt(child, depth + 1));
  return level;
}

}  // namespace

int BracketLevel(const TreeNode* node) { return BracketLevelAt(node, 0); }

int InkRow(std::string_view text, int boxWidth, int boxHeight, const draw::TFont& font, InkScan scan) {
  if (boxWidth <= 0 || boxHeight <= 0 || text.empty()) return 0;
  thread_local std::unordered_map<std::string, int> known;
  std::string key = font.Name;
  for (int v : {font.Size, boxWidth, boxHeight, static_cast<int>(scan)}) {
    key += '\0';
    key += std::to_string(v);
  }
  key += '\0';
  key += text;
  if (const auto it = known.find(key); it != known.end()) return it->second;

  draw::TBitmap scratch;
  draw::TCanvas& canvas = scratch.Canvas();
  canvas.Font = InkFont(font, font.Size);
  canvas.Brush.Style = draw::bsClear;
  // Ink never reaches past the text's cell by more than a cell's height, so a larger box is
  // scanned only over that part: the rows found are the same.
  const int cellWidth = canvas.TextWidth(text), cellHeight = canvas.TextHeight(text);
  const int width = static_cast<int>(std::min<int64_t>(boxWidth, int64_t{cellWidth} + cellHeight));
  const int height = static_cast<int>(std::min<int64_t>(boxHeight, 2 * int64_t{cellHeight}));
  int row = 0;
  if (width > 0 && height > 0) {
    scratch.SetSize(width, height);
    canvas.TextOut(0, 0, text);
    auto inked = [&](int y) {
      const uint32_t* line = scratch.ScanLine(y);
      return std::any_of(line, line + width, [](uint32_t p) { return p != draw::ColorToPixel(draw::clWhite); });
    };
    if (scan == InkScan::Downward) {
      for (int y = 0; y < height; ++y)
        if (inked(y)) {
          row = y;
          break;
        }
    } else {
      for (int y = height - 1; y >= 0; --y)
        if (inked(y)) {
          row = y;
          break;
        }
    }
  }
  if (known.size() >= 1024) known.clear();
  known.emplace(std::move(key), row);
  return row;
}

void PaintFractionBar(const Typesetter& st, const TreeNode& n, FormulaCanvas& c) {
  LineColour(c, st.colours.operatorColor);
  c.MoveTo(n.x, n.y);
  c.LineTo(n.x + n.width, n.y);
}

void PaintRadical(const Typesetter& st, const TreeNode& n, FormulaCanvas& c) {
  LineColour(c, st.colours.operatorColor);
  const int h = n.ownHeight;
  const int top = n.y - h / 2 + 2;
  const int tick = TruncToInt(n.y - h / 2 + 0.75 * h);
  const draw::TPoint sign[5] = {{n.x, tick},
                                {TruncToInt(n.x + 0.125 * h), tick},
                                {TruncToInt(n.x + 0.2 * h), n.y + h / 2},
                                {TruncToInt(n.x + 0.4 * h), top},
                                {TruncToInt(n.x + 0.4 * h + (n.width - n.ownWidth + 2)), top}};
  c.Polyline(sign, 5);
}

void PaintVectorArrow(const Typesetter& st, const TreeNode& n, FormulaCanvas& c) {
  LineColour(c, st.colours.operatorColor);
  const int v = n.y - n.height / 2 + 2;
  c.MoveTo(n.x, v);
  c.LineTo(n.x + n.width, v);
  c.LineTo(n.x + n.width - 10, v - 4);
}

void PaintMatrixBrackets(const Typesetter& st, const TreeNode& n, FormulaCanvas& c) {
  const int top = n.y - n.ownHeight / 2, bottom = n.y + n.ownHeight / 2;
  const int right = n.x + n.ownWidth;
  const draw::TPoint left[4] = {{TruncToInt(n.x + 7.5), top}, {n.x, top}, {n.x, bottom}, {TruncToInt(n.x + 7.5), bottom}};
  const draw::TPoint rightSide[4] = {
      {TruncToInt(right - 7.5), top}, {right, top}, {right, bottom}, {TruncToInt(right - 7.5), bottom}};
  c.Polyline(left, 4);
  c.Polyline(rightSide, 4);
  c.Pen().Color = st.colours.textColor;
}

void PaintDeterminantBars(const Typesetter& st, const TreeNode& n, FormulaCanvas& c) {
  const int top = n.y - n.ownHeight / 2, bottom = n.y + n.ownHeight / 2;
  c.MoveTo(n.x, top);
  c.LineTo(n.x, bottom);
  c.MoveTo(n.x + n.width, top);
  c.LineTo(n.x + n.width, bottom);
  c.Pen().Color = st.colours.textColor;
}

namespace {

// An index at the script size in scriptColor on a transparent background, right after the base's
// own part, clipped to its extent: the upper one centred on the top line of the base, the lower
// one hanging from its centre line.
void PaintIndex(const Typesetter& st, const TreeNode& n, std::string_view text, bool upper, FormulaCanvas& c) {
  draw::TFont& f = c.Font();
  ScriptSizeScope small(c, f.Size);
  f.Color = st.colours.scriptColor;
  c.Brush().Style = draw::bsClear;
  const int th = AbsTextHeight(c, text), tw = AbsTextWidth(c, text);
  const int left = n.x + n.ownWidth, middle = n.y - n.ownHeight / 2;
  const int top = upper ? middle - th / 2 : n.y;
  const int bottom = upper ? middle + th / 2 : n.y + th;
  c.TextRect({left, top, left + tw, bottom}, left, top, text);
}

}  // namespace

void PaintUpperScript(const Typesetter& st, const TreeNode& n, std::string_view text, FormulaCanvas& c) {
  PaintIndex(st, n, text, true, c);
}

void PaintLowerScript(const Typesetter& st, const TreeNode& n, std::string_view text, FormulaCanvas& c) {
  PaintIndex(st, n, text, false, c);
  c.Font().Color = st.colours.textColor;
}

}  // namespace formula
