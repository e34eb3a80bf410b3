// Measuring formula trees with fixed text extents: a GBK character is p pixels wide and every text
// 2p high in a font of p points (fixed_canvas.h), so at 12 points a leaf is 12 × 24, a script
// character 7 × 14 and a script of a script 4 × 8.
#include "formula/layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "fixed_canvas.h"
#include "formula/parse.h"

using formula::MeasureFormulaHeight;
using formula::MeasureFormulaWidth;
using formula::TreeNode;
using formula::Typesetter;
using formula_test::FixedCanvas;
using formula_test::Tree;

namespace {

struct Box {
  int width, height, ownWidth, ownHeight;
};

Box Measure(TreeNode* root, FixedCanvas& c, Typesetter& st) {
  MeasureFormulaHeight(root, c);
  MeasureFormulaWidth(st, root, c);
  return {root->width, root->height, root->ownWidth, root->ownHeight};
}

struct LayoutCase {
  const char* callForm;
  Box box;
  int brackets;  // what the width pass adds to bracketCount
};

TEST(FormulaLayoutTest, EveryKindCombinesItsPartsByItsRule) {
  const LayoutCase cases[] = {
      {"x", {12, 24, 12, 24}, 0},
      // Fractions: the wider part + 10; both parts + 6 high; the bar's own height 1.
      {"div(a,b)", {22, 54, 22, 1}, 0},
      // A bracket group right under a fraction takes no bracket width; "abs" keeps its bars' room.
      {"div((add(a,b)),c)", {51, 54, 51, 1}, 1},
      {"div(abs(x),c)", {46, 54, 46, 1}, 0},
      {"derive(y,x)", {34, 54, 34, 1}, 0},
      // The operand of a derivative takes the bracket room and the symbol's width.
      {"derive(add(a,b),x)", {87, 54, 87, 1}, 1},
      // Infix: both sides + the sign + 5; the sign of "muw" is empty.
      {"add(a,b)", {41, 24, 12, 24}, 0},
      {"muw(a,b)", {29, 24, 0, 24}, 0},
      {"mus(x)", {26, 24, 12, 24}, 0},
      // Functions: a leaf argument after a gap of 5, a compound one between brackets.
      {"sin(x)", {53, 24, 36, 24}, 0},
      {"sin(add(a,b))", {101, 24, 36, 24}, 1},
      {"sin(div(a,b))", {58, 54, 36, 24}, 0},
      {"f(a)", {48, 24, 48, 24}, 0},
      {"f(a,b)", {72, 24, 72, 24}, 0},
      {"f(a,b,c)", {96, 24, 96, 24}, 0},
      {"f(div(a,b))", {58, 54, 58, 54}, 0},
      {"log(2,x)", {55, 31, 36, 24}, 0},
      {"exp(x)", {19, 31, 12, 24}, 0},
      {"fac(x)", {24, 24, 36, 24}, 0},
      {"fac(add(a,b))", {77, 24, 36, 24}, 1},
      // Powers and roots: the base is the second written argument, the exponent or index the first.
      {"cub(x,2)", {19, 31, 12, 24}, 0},
      {"ind(x,2)", {19, 31, 12, 24}, 0},
      {"cub(x,cub(y,2))", {23, 33, 12, 24}, 0},
      {"cub(add(a,b),2)", {72, 31, 41, 24}, 1},
      {"sqrt(x)", {23, 29, 11, 29}, 0},
      {"ext(x,3)", {23, 43, 11, 29}, 0},
      {"ext(x,abcd)", {40, 43, 28, 29}, 0},
      {"vec(AB)", {24, 29, 24, 29}, 0},
      {"abs(x)", {36, 24, 24, 24}, 0},
      {"(x)", {36, 24, 24, 24}, 0},
      {"[a,b]", {36, 24, 24, 24}, 0},
      // Big operators: the symbol column, the term after it.
      {"lim(x,∞,y)", {50, 39, 36, 24}, 0},
      {"lim(x,∞,add(a,b))", {101, 39, 36, 24}, 1},
      {"sum(i,n,x)", {24, 52, 12, 24}, 0},
      {"sum(eql(i,0),n,x)", {38, 52, 12, 24}, 0},
      {"prod(i,n,add(a,b))", {77, 52, 12, 24}, 1},
      {"ing1(0;1,x,t)", {69, 48, 31, 48}, 0},
      {"ing1(0;1,add(a,b),t)", {120, 48, 31, 48}, 1},
      {"p(5,3)", {19, 38, 12, 24}, 0},
      {"c(5,3)", {19, 38, 12, 24}, 0},
      {"tab(1,2,A)", {19, 38, 12, 24}, 0},
      {"x_1", {19, 38, 12, 24}, 0},
      {"x_2_3", {19, 38, 12, 24}, 0},
      {"ab__3", {31, 38, 24, 24}, 0},
      // Lists: systems, conditions, grids.
      {"con(2,x,a;b)", {46, 24, 46, 24}, 0},
      {"con(1,x,div(a,b))", {39, 54, 39, 54}, 0},
      {"matrix(2,2,a;b;c;d)", {56, 53, 54, 53}, 0},
      {"range(2,2,a;b;c;d)", {56, 53, 54, 53}, 0},
      // A call no rule names is an empty box.
      {"zzz(x)", {0, 0, 0, 0}, 0},
  };
  for (const LayoutCase& k : cases) {
    SCOPED_TRACE(k.callForm);
    FixedCanvas c;
    Typesetter st;
    auto root = Tree(k.callForm);
    const Box b = Measure(root.get(), c, st);
    EXPECT_EQ(b.width, k.box.width);
    EXPECT_EQ(b.height, k.box.height);
    EXPECT_EQ(b.ownWidth, k.box.ownWidth);
    EXPECT_EQ(b.ownHeight, k.box.ownHeight);
    EXPECT_EQ(st.bracketCount, k.brackets);
    // The passes hand the font back as they found it.
    EXPECT_EQ(c.font.Size, 12);
    EXPECT_EQ(c.font.Height, 0);
  }
}

TEST(FormulaLayoutTest, GridsSystemsAndSumsAddUpToTheirExactSizes) {
  FixedCanvas c;
  c.widths = {{"w10", 10}, {"w20", 20}, {"w30", 30}, {"w5", 5}};
  c.heights = {{"h20", 20}, {"h30", 30}, {"t53", 53}, {"t54", 54}};
  Typesetter st;

  // Columns 30 and 20 wide, 10 between each and 12 more: 82; the brackets stand 2 inside.
  auto matrix = Tree("matrix(2,2,w10;w20;w30;w5)");
  EXPECT_EQ(MeasureFormulaHeight(matrix.get(), c), 53);
  EXPECT_EQ(MeasureFormulaWidth(st, matrix.get(), c), 82);
  EXPECT_EQ(matrix->ownWidth, 80);

  // Three lines 20, 20 and 30 high, 5 between them; the brace is measured at the system's height.
  auto system = Tree("lak(3,h20;h20;h30)");
  EXPECT_EQ(MeasureFormulaHeight(system.get(), c), 80);
  EXPECT_EQ(MeasureFormulaWidth(st, system.get(), c), 36 + 80 + 5);
  EXPECT_EQ(system->ownHeight, 80);
  EXPECT_EQ(c.font.Height, 0);

  // The column of Σ with its bounds is 14 + 14 + 24 = 52 high: a term one pixel taller still
  // takes 52, two pixels taller takes its own height.
  auto sum53 = Tree("sum(i,n,t53)");
  EXPECT_EQ(MeasureFormulaHeight(sum53.get(), c), 52);
  auto sum54 = Tree("sum(i,n,t54)");
  EXPECT_EQ(MeasureFormulaHeight(sum54.get(), c), 54);
}

TEST(FormulaLayoutTest, ScriptSizesCompoundAndAreRestored) {
  FixedCanvas c;
  Typesetter st;
  auto root = Tree("cub(x,cub(y,2))");
  Measure(root.get(), c, st);
  const TreeNode* inner = root->firstArg.get();
  ASSERT_EQ(inner->text, "cub");
  // The inner power at trunc(12 × 0.6) = 7 points, its exponent at trunc(7 × 0.6) = 4.
  EXPECT_EQ(inner->secondArg->width, 7);
  EXPECT_EQ(inner->firstArg->width, 4);
  EXPECT_EQ(inner->firstArg->height, 8);
  EXPECT_EQ(c.font.Size, 12);

  EXPECT_EQ(formula::ScriptSize(12), 7);
  EXPECT_EQ(formula::ScriptSize(7), 4);
  EXPECT_EQ(formula::ScriptSize(10), 6);
  EXPECT_EQ(formula::ScriptSize(16), 9);
}

TEST(FormulaLayoutTest, MeasuringAgainGivesTheSameFields) {
  FixedCanvas c;
  Typesetter st;
  // The derivative widens its parts by their bracket room: that must not pile up.
  auto root = Tree("derive(add(a,b),sin(add(x,y)))");
  const Box first = Measure(root.get(), c, st);
  const int operand = root->firstArg->width;
  const Box second = Measure(root.get(), c, st);
  EXPECT_EQ(first.width, second.width);
  EXPECT_EQ(first.height, second.height);
  EXPECT_EQ(root->firstArg->width, operand);
  EXPECT_EQ(operand, 41 + 24);
}

// Rules that need a part's size twice measure it once: nested fractions, functions and
// conditions cost a fixed number of text measurements per node, not twice as many per level.
TEST(FormulaLayoutTest, WorkGrowsWithTheNumberOfNodes) {
  struct Nesting {
    const char* open;
    const char* close;
    int nodesPerLevel;
  };
  const Nesting nestings[] = {
      {"div(1,(", "))", 3},
      {"div(", ",2)", 2},
      {"f(", ",1)", 2},
      {"con(1,", ",c)", 3},
      {"derive(sin(", "),x)", 3},
      {"sum(i,n,add(1,", "))", 5},
  };
  for (const Nesting& n : nestings) {
    SCOPED_TRACE(n.open);
    for (int depth : {10, 40}) {
      std::string text = "x";
      for (int i = 0; i < depth; ++i) text = n.open + text + n.close;
      FixedCanvas c;
      Typesetter st;
      auto root = Tree(text);
      Measure(root.get(), c, st);
      const int nodes = depth * n.nodesPerLevel + 1;
      EXPECT_LE(c.measureCalls, 3 * nodes);
      EXPECT_LE(st.bracketCount, depth);
    }
  }
}

TEST(FormulaLayoutTest, KindsAreNamedWithoutRegardToCaseButSymbolsExactly) {
  // Capitals name the same kind; a childless name is a leaf drawn as written.
  FixedCanvas c;
  Typesetter st;
  auto upper = Tree("SIN(x)");
  EXPECT_EQ(Measure(upper.get(), c, st).width, 53);
  auto leaf = std::make_unique<TreeNode>("sin");
  EXPECT_EQ(formula::KindOf(*leaf), formula::Kind::Leaf);
  EXPECT_EQ(Measure(leaf.get(), c, st).width, 36);

  EXPECT_EQ(formula::OperatorSymbol("mul"), "\xA1\xC1");
  EXPECT_EQ(formula::OperatorSymbol("prod"), "\xA7\xB1");  // Cyrillic Pe, not the Greek Pi
  EXPECT_EQ(formula::OperatorSymbol("sum"), "\xA6\xB2");
  EXPECT_EQ(formula::OperatorSymbol("pderive"), "\xA6\xC4");
  EXPECT_EQ(formula::OperatorSymbol("ing1"), "\xA1\xD2");
  EXPECT_EQ(formula::OperatorSymbol("abs"), "|");
  EXPECT_EQ(formula::OperatorSymbol("muw"), "");
  EXPECT_EQ(formula::OperatorSymbol("MUL"), "MUL");
  EXPECT_EQ(formula::OperatorSymbol("lim"), "lim");
}

TEST(FormulaLayoutTest, NeedsBracketsCountsEveryYes) {
  Typesetter st;
  for (const char* yes : {"add", "sub", "mul", "mus", "pom", "pos", "(", "[", "{", "aoc", "muw", "mud", "upr",
                          "par", "res", "gru", "sin", "cos", "log", "tg", "ctg", "arcsin", "arccos", "arctg",
                          "arcctg", "ln", "lg", "lak", "con", "ADD"})
    EXPECT_EQ(formula::NeedsBrackets(st, yes), 1) << yes;
  EXPECT_EQ(st.bracketCount, 30);
  for (const char* no : {"div", "sqrt", "sec", "sh", "f", "cub", "x", ""})
    EXPECT_EQ(formula::NeedsBrackets(st, no), 0) << no;
  EXPECT_EQ(st.bracketCount, 30);
}

TEST(FormulaLayoutTest, IndexedNamesSplitAtWholeCharacters) {
  struct SplitCase {
    const char* text;
    const char *base, *upper, *lower;
  };
  const SplitCase cases[] = {
      {"x_1", "x", "", "1"},
      {"x_2_3", "x", "2", "3"},
      {"x__3", "x", "", "3"},
      {"x_2_3_4", "x", "2", "3_4"},
      // 乢 ends in the byte of "_": it is no index mark.
      {"乢_1", "乢", "", "1"},
      {"a_乢_乢", "a", "乢", "乢"},
  };
  for (const SplitCase& k : cases) {
    const formula::IndexedName n = formula::SplitIndexedName(k.text);
    EXPECT_EQ(n.base, k.base) << k.text;
    EXPECT_EQ(n.upper, k.upper) << k.text;
    EXPECT_EQ(n.lower, k.lower) << k.text;
  }
  // A name whose only "_" byte is a trail byte is a plain leaf.
  TreeNode chinese("乢x");
  EXPECT_EQ(formula::KindOf(chinese), formula::Kind::Leaf);
  TreeNode indexed("乢_x");
  EXPECT_EQ(formula::KindOf(indexed), formula::Kind::Indexed);
}

TEST(FormulaLayoutTest, ACountThatIsNoNumberLeavesAnEmptyBox) {
  for (const char* count : {"a", "-1", "99999999999", ""}) {
    SCOPED_TRACE(count);
    auto root = std::make_unique<TreeNode>("matrix");
    root->firstArg = std::make_unique<TreeNode>(count);
    root->secondArg = std::make_unique<TreeNode>("2");
    root->thirdArg = std::make_unique<TreeNode>("a");
    FixedCanvas c;
    Typesetter st;
    EXPECT_EQ(Measure(root.get(), c, st).width, 0);
    EXPECT_EQ(root->height, 0);
  }
  // A count larger than the list: the missing cells are empty, the walk ends at the last one.
  FixedCanvas c;
  Typesetter st;
  auto root = std::make_unique<TreeNode>("matrix");
  root->firstArg = std::make_unique<TreeNode>("2000000000");
  root->secondArg = std::make_unique<TreeNode>("2000000000");
  root->thirdArg = std::make_unique<TreeNode>("a");
  const Box b = Measure(root.get(), c, st);
  EXPECT_EQ(b.height, 24 + 5);
  EXPECT_EQ(b.width, INT_MAX);  // 10 pixels a column, saturated
}

TEST(FormulaLayoutTest, MissingPartsAreEmptyBoxes) {
  FixedCanvas c;
  Typesetter st;
  EXPECT_EQ(MeasureFormulaHeight(nullptr, c), 0);
  EXPECT_EQ(MeasureFormulaWidth(st, nullptr, c), 0);
  // A fraction without its denominator: the numerator alone, + 10 and + 6.
  auto root = std::make_unique<TreeNode>("div");
  root->firstArg = std::make_unique<TreeNode>("a");
  const Box b = Measure(root.get(), c, st);
  EXPECT_EQ(b.width, 22);
  EXPECT_EQ(b.height, 30);
}

TEST(FormulaLayoutTest, DeeplyNestedFormulasAreMeasured) {
  const std::string deep = std::string(4000, '(') + "x" + std::string(4000, ')');
  auto root = Tree(deep);
  FixedCanvas c;
  Typesetter st;
  const Box b = Measure(root.get(), c, st);
  EXPECT_GT(b.width, 0);
  EXPECT_EQ(b.height, 24);
}

}  // namespace
