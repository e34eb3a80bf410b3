// Painting measured formula trees: positions, gaps, brackets and colour roles through a recording
// surface with fixed extents (fixed_canvas.h: at 12 points a character is 12 wide and a text 24
// high, at the script size 7 and 14), and the pixels of a real canvas.
#include "formula/paint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/gui_environment.h"
#include "fixed_canvas.h"
#include "formula/layout.h"
#include "platform/draw/canvas.h"

using draw::TPoint;
using formula::Typesetter;
using formula_test::Drawn;
using formula_test::FixedCanvas;
using formula_test::Tree;

namespace {

// Distinct colours for the six roles, so every piece shows which role drew it.
constexpr draw::TColor kText = 1, kBracket = 2, kCondition = 3, kOperator = 4, kFunction = 5, kScript = 6;

Typesetter ColouredTypesetter() {
  Typesetter st;
  st.colours = {kText, kBracket, kCondition, kOperator, kFunction, kScript};
  return st;
}

// Measures and paints a call-form formula with the pen at (100, 200).
struct Painted {
  FixedCanvas c;
  Typesetter st = ColouredTypesetter();
  std::unique_ptr<formula::TreeNode> root;

  explicit Painted(const char* callForm, void (*setUp)(FixedCanvas&) = nullptr) : root(Tree(callForm)) {
    if (setUp) setUp(c);
    formula::MeasureFormulaHeight(root.get(), c);
    formula::MeasureFormulaWidth(st, root.get(), c);
    st.penX = 100;
    st.penY = 200;
    formula::PaintFormula(st, root.get(), c);
  }

  // The texts drawn, as "text@left,top".
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Drawn* d : c.Texts()) out.push_back(d->text + "@" + std::to_string(d->x) + "," + std::to_string(d->y));
    return out;
  }
  std::vector<const Drawn*> Lines() const {
    std::vector<const Drawn*> out;
    for (const Drawn& d : c.drawn)
      if (d.kind != Drawn::Text) out.push_back(&d);
    return out;
  }
};

using Texts = std::vector<std::string>;
using Points = std::vector<TPoint>;

TEST(FormulaPaintTest, FractionCentresItsPartsAroundTheBar) {
  Painted p("div(a,b)");
  // The numerator's bottom 2 pixels above the bar, the denominator's top 2 below it.
  EXPECT_EQ(p.Texts(), (Texts{"a@105,174", "b@105,202"}));
  const auto lines = p.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->x, 100);
  EXPECT_EQ(lines[0]->y, 200);
  EXPECT_EQ(lines[0]->x2, 122);  // 5 beyond the wider part on each side
  EXPECT_EQ(lines[0]->y2, 200);
  EXPECT_EQ(lines[0]->color, kOperator);
  EXPECT_EQ(p.st.penX, 124);
  EXPECT_EQ(p.st.penY, 200);

  // A bracket group as the numerator is drawn without its brackets; the bar groups it.
  Painted grouped("div((add(a,b)),c)");
  EXPECT_EQ(grouped.Texts(), (Texts{"a@105,174", "+@119,174", "b@133,174", "c@119,202"}));
  EXPECT_EQ(grouped.root->firstArg->x, 105);
}

TEST(FormulaPaintTest, OperatorsFunctionsAndBracketsKeepTheirGapsAndColours) {
  struct PaintCase {
    const char* callForm;
    Texts texts;
    std::vector<draw::TColor> colours;
    int endX;
  };
  const PaintCase cases[] = {
      // a, 2 pixels, "+", 2 pixels, b.
      {"add(a,b)", {"a@100,188", "+@114,188", "b@128,188"}, {kText, kOperator, kText}, 140},
      {"sin(x)", {"sin@100,188", "x@141,188"}, {kFunction, kText}, 153},
      {"sin(add(a,b))",
       {"sin@100,188", "(@136,188", "a@148,188", "+@162,188", "b@176,188", ")@188,188"},
       {kFunction, kBracket, kText, kOperator, kText, kBracket},
       200},
      // A fraction needs no brackets.
      {"sin(div(a,b))", {"sin@100,188", "a@141,174", "b@141,202"}, {kFunction, kText, kText}, 160},
      // An argument holding "(" gets "[ ]", one holding "[" gets "{ }".
      {"sin(add(a,(b)))",
       {"sin@100,188", "[@136,188", "a@148,188", "+@162,188", "(@176,188", "b@188,188", ")@200,188", "]@212,188"},
       {kFunction, kBracket, kText, kOperator, kBracket, kText, kBracket, kBracket},
       224},
      {"sin(add(a,[b]))",
       {"sin@100,188", "{@136,188", "a@148,188", "+@162,188", "[@176,188", "b@188,188", "]@200,188", "}@212,188"},
       {kFunction, kBracket, kText, kOperator, kBracket, kText, kBracket, kBracket},
       224},
      {"mus(x)", {"-@100,188", "x@114,188"}, {kOperator, kText}, 126},
      {"f(a,b)",
       {"f@100,188", "(@112,188", "a@124,188", ",@136,188", "b@148,188", ")@160,188"},
       {kFunction, kBracket, kText, kText, kText, kBracket},
       172},
      {"fac(add(a,b))",
       {"(@100,188", "a@112,188", "+@126,188", "b@140,188", ")@152,188", "!@164,188"},
       {kBracket, kText, kOperator, kText, kBracket, kOperator},
       176},
      // A bracket group keeps its own brackets only.
      {"fac((x))", {"(@100,188", "x@112,188", ")@124,188", "!@136,188"}, {kBracket, kText, kBracket, kOperator}, 148},
      // The base of a logarithm centred on the bottom line of "log", no gap before a leaf.
      {"log(2,x)", {"log@100,188", "2@136,205", "x@143,188"}, {kOperator, kText, kText}, 155},
      {"exp(x)", {"e@100,188", "x@112,185"}, {kOperator, kText}, 119},
      // The exponent raised by a third of the base's own height.
      {"cub(x,2)", {"x@100,188", "2@112,185"}, {kText, kText}, 119},
      // A function raised to a power: the exponent right after the name, the argument after it.
      {"cub(sin(x),2)", {"sin@100,188", "x@148,188", "2@136,185"}, {kFunction, kText, kText}, 160},
      // Any other compound base is bracketed; the pen then moves 5 on.
      {"cub(add(a,b),2)",
       {"(@100,188", "a@112,188", "+@126,188", "b@140,188", ")@152,188", "2@164,185"},
       {kBracket, kText, kOperator, kText, kBracket, kText},
       176},
      {"con(2,x,a;b)",
       {"x@100,188", ",@122,188", "a@134,188", ",@146,188", "b@158,188"},
       {kText, kCondition, kCondition, kCondition, kCondition},
       170},
      {"p(5,3)", {"P@100,188", "3@112,176", "5@112,202"}, {kOperator, kText, kText}, 119},
      {"tab(1,2,A)", {"A@100,188", "1@112,176", "2@112,202"}, {kText, kScript, kScript}, 119},
  };
  for (const PaintCase& k : cases) {
    SCOPED_TRACE(k.callForm);
    Painted p(k.callForm);
    EXPECT_EQ(p.Texts(), k.texts);
    std::vector<draw::TColor> colours;
    for (const Drawn* d : p.c.Texts()) colours.push_back(d->color);
    EXPECT_EQ(colours, k.colours);
    EXPECT_EQ(p.st.penX, k.endX);
    EXPECT_EQ(p.st.penY, 200);
    // Every temporary colour and size is undone.
    EXPECT_EQ(p.st.colours.textColor, kText);
    EXPECT_EQ(p.st.colours.operatorColor, kOperator);
    EXPECT_EQ(p.c.font.Size, 12);
  }
}

TEST(FormulaPaintTest, BracketLevelFollowsTheBracketsInside) {
  struct LevelCase {
    const char* callForm;
    int level;
  };
  const LevelCase cases[] = {
      {"x", -1},
      {"add(a,b)", 0},
      {"(x)", 1},
      {"add(a,(b))", 1},
      {"add(a,[b])", 2},
      {"add(a,{b})", 3},
      {"div(a,(b))", -1},
      {"mul(a,sqrt((b)))", 0},
      {"f(a,(b))", 1},
      {"cub(x,(y))", 1},
      {"muw(a,sum(i,n,(b)))", 0},
  };
  for (const LevelCase& k : cases) {
    auto root = Tree(k.callForm);
    EXPECT_EQ(formula::BracketLevel(root.get()), k.level) << k.callForm;
  }
  // A function under a big operator or a derivative needs none.
  auto sum = Tree("sum(i,n,sin(x))");
  EXPECT_EQ(formula::BracketLevel(sum->thirdArg.get()), -1);
  EXPECT_EQ(formula::BracketLevel(Tree("sin(x)").get()), 0);
}

TEST(FormulaPaintTest, RootsArrowsAndGridsDrawTheirStrokes) {
  Painted sqrt("sqrt(x)");
  EXPECT_EQ(sqrt.Texts(), (Texts{"x@111,190"}));
  ASSERT_EQ(sqrt.Lines().size(), 1u);
  // The tick, the falling and rising strokes, and the bar 2 pixels longer than the radicand.
  EXPECT_EQ(sqrt.Lines()[0]->points, (Points{{100, 207}, {103, 207}, {105, 214}, {111, 188}, {125, 188}}));
  EXPECT_EQ(sqrt.Lines()[0]->color, kOperator);
  EXPECT_EQ(sqrt.st.penX, 123);

  // The index ends 2 pixels before the rising stroke, centred on its top; the line stays put.
  Painted ext("ext(x,3)");
  EXPECT_EQ(ext.Texts(), (Texts{"x@111,190", "3@102,181"}));
  EXPECT_EQ(ext.Lines()[0]->points, (Points{{100, 209}, {103, 209}, {105, 216}, {111, 190}, {125, 190}}));
  EXPECT_EQ(ext.st.penX, 123);
  EXPECT_EQ(ext.st.penY, 200);

  // One barb, 10 back and 4 up.
  Painted vec("vec(AB)");
  const auto arrow = vec.Lines();
  ASSERT_EQ(arrow.size(), 2u);
  EXPECT_EQ((Points{{arrow[0]->x, arrow[0]->y}, {arrow[0]->x2, arrow[0]->y2}, {arrow[1]->x2, arrow[1]->y2}}),
            (Points{{100, 188}, {124, 188}, {114, 184}}));
  EXPECT_EQ(arrow[1]->color, kOperator);

  // Serifs 7 long on the left, 8 on the right; cells centred in columns 10 apart.
  Painted matrix("matrix(2,2,a;b;c;d)");
  const auto brackets = matrix.Lines();
  ASSERT_EQ(brackets.size(), 2u);
  EXPECT_EQ(brackets[0]->points, (Points{{107, 174}, {100, 174}, {100, 226}, {107, 226}}));
  EXPECT_EQ(brackets[1]->points, (Points{{146, 174}, {154, 174}, {154, 226}, {146, 226}}));
  EXPECT_EQ(brackets[0]->color, kOperator);
  EXPECT_EQ(matrix.Texts(), (Texts{"a@110,174", "b@132,174", "c@110,198", "d@132,198"}));
  EXPECT_EQ(matrix.st.penX, 156);
  EXPECT_EQ(matrix.c.pen.Color, kText);

  Painted range("range(2,2,a;b;c;d)");
  const auto bars = range.Lines();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ((Points{{bars[0]->x, bars[0]->y}, {bars[0]->x2, bars[0]->y2}}), (Points{{100, 174}, {100, 226}}));
  EXPECT_EQ((Points{{bars[1]->x, bars[1]->y}, {bars[1]->x2, bars[1]->y2}}), (Points{{156, 174}, {156, 226}}));

  // Absolute value: a bar, 5, the content, 5, a bar, 5; the pen colour is given back.
  Painted abs("abs(x)", [](FixedCanvas& c) { c.pen.Color = 99; });
  const auto absBars = abs.Lines();
  ASSERT_EQ(absBars.size(), 2u);
  EXPECT_EQ((Points{{absBars[0]->x, absBars[0]->y}, {absBars[0]->x2, absBars[0]->y2}}),
            (Points{{100, 188}, {100, 212}}));
  EXPECT_EQ(absBars[1]->x, 122);
  EXPECT_EQ(absBars[1]->color, kOperator);
  EXPECT_EQ(abs.Texts(), (Texts{"x@105,188"}));
  EXPECT_EQ(abs.st.penX, 127);
  EXPECT_EQ(abs.c.pen.Color, 99u);
}

TEST(FormulaPaintTest, IndicesSitOnTheBaseLines) {
  Painted both("x_2_3");
  const auto texts = both.c.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(both.Texts(), (Texts{"x@100,188", "2@112,181", "3@112,200"}));
  // The upper index centred on the top line of x, the lower one hanging from its centre line.
  EXPECT_EQ(texts[1]->clip, (draw::TRect{112, 181, 119, 195}));
  EXPECT_EQ(texts[2]->clip, (draw::TRect{112, 200, 119, 214}));
  EXPECT_EQ(texts[1]->color, kScript);
  EXPECT_EQ(texts[2]->size, 7);
  EXPECT_EQ(both.c.font.Color, kText);
  EXPECT_EQ(both.st.penX, 119);

  // x_1 has no upper index: its clip is empty, nothing shows.
  Painted lower("x_1");
  const auto l = lower.c.Texts();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1]->clip.Width(), 0);
  EXPECT_EQ(lower.Texts()[2], "1@112,200");
}

TEST(FormulaPaintTest, BigOperatorsSeatTheirBoundsOnTheSymbolsInk) {
  // The fixed surface's ink starts 2 rows from the top and ends 3 rows above the bottom.
  Painted sum("sum(i,n,x)");
  // Bounds narrower than Σ: the term starts right after the symbol.
  EXPECT_EQ(sum.Texts(), (Texts{"i@102,209", "n@102,176", "Σ@100,188", "x@112,188"}));
  EXPECT_EQ(sum.c.FindText("Σ")->color, kOperator);
  EXPECT_EQ(sum.c.FindText("i")->size, 7);

  Painted lim("lim(x,∞,y)");
  EXPECT_EQ(lim.Texts(), (Texts{"x@107,209", "→@114,209", "∞@121,209", "lim@100,188", "y@138,188"}));
  EXPECT_EQ(lim.c.FindText("lim")->color, kOperator);
  EXPECT_EQ(lim.st.penX, 150);

  // The integral sign at twice the size, its limits at its top and bottom, then the integrand.
  Painted integral("ing1(0;1,x,t)");
  EXPECT_EQ(integral.Texts(), (Texts{"∫@100,176", "0@124,176", "1@124,210", "x@133,188", "d@145,188", "t@157,188"}));
  EXPECT_EQ(integral.c.FindText("∫")->size, 24);
  EXPECT_EQ(integral.c.FindText("0")->size, 7);
  EXPECT_EQ(integral.c.font.Size, 12);
}

TEST(FormulaPaintTest, TallConstructsLeaveThePenOnTheLine) {
  // A derivative: the symbol before each part, the bar across.
  Painted derive("derive(y,x)");
  EXPECT_EQ(derive.Texts(), (Texts{"d@111,176", "y@123,176", "d@111,200", "x@123,200"}));
  EXPECT_EQ(derive.st.penX, 134);
  EXPECT_EQ(derive.st.penY, 200);

  // Without a denominator the symbol and the operand are drawn once.
  Painted bare("derive(y,)");
  EXPECT_EQ(bare.Texts(), (Texts{"d@100,188", "y@112,188"}));

  // A system: the brace at the system's height in 宋体, the lines stacked from the brace's ink.
  Painted system("lak(2,a;b)");
  EXPECT_EQ(system.Texts(), (Texts{"{@95,147", "a@148,176", "b@148,200"}));
  const Drawn* brace = system.c.FindText("{");
  EXPECT_EQ(brace->height, 53);
  EXPECT_EQ(brace->fontName, "宋体");
  EXPECT_EQ(system.c.font.Name, "Times New Roman");
  EXPECT_EQ(system.c.font.Height, 0);
  EXPECT_EQ(system.st.penX, 95 + 70);
  EXPECT_EQ(system.st.penY, 200);

  // Whatever follows stays on the centre line.
  for (const char* callForm : {"add(ext(x,3),y)", "add(derive(y,x),z)", "add(lak(2,a;b),z)"}) {
    Painted p(callForm);
    EXPECT_EQ(p.c.Texts().back()->y, 188) << callForm;
  }
}

TEST(FormulaPaintTest, ConditionsAreDrawnInTheConditionColourAndItIsGivenBack) {
  Painted p("con(1,sin(x),les(x,1))");
  for (const Drawn* d : p.c.Texts())
    EXPECT_EQ(d->color, d->text == "sin" ? kFunction : d->text == "x" && d->x < 150 ? kText : kCondition) << d->text;
  EXPECT_EQ(p.st.colours.conditionColor, kCondition);
  EXPECT_EQ(p.st.colours.functionColor, kFunction);
  EXPECT_EQ(p.st.colours.bracketColor, kBracket);
}

TEST(FormulaPaintTest, MissingAndUnknownPartsDrawNothing) {
  FixedCanvas c;
  Typesetter st;
  st.penX = 7;
  formula::PaintFormula(st, nullptr, c);
  EXPECT_TRUE(c.drawn.empty());

  Painted unknown("zzz(x)");
  EXPECT_TRUE(unknown.c.drawn.empty());
  EXPECT_EQ(unknown.st.penX, 100);
}

// One tree, measured and painted through draw::TCanvas: the real glyphs and pixels.
TEST(FormulaPaintTest, OnARealCanvasTheBarRunsUnderTheWholeFraction) {
  draw::TBitmap picture(200, 100);
  draw::TCanvas& canvas = picture.Canvas();
  canvas.Font.Name = "Times New Roman";
  canvas.Font.Size = 16;
  Typesetter st;
  auto root = Tree("div(a,bbb)");
  formula::MeasureFormulaHeight(root.get(), canvas);
  formula::MeasureFormulaWidth(st, root.get(), canvas);
  st.penX = 10;
  st.penY = 50;
  formula::PaintFormula(st, root.get(), canvas);
  const int x = root->x, y = root->y, width = root->width;
  EXPECT_EQ(width, canvas.TextWidth("bbb") + 10);
  for (int i = x; i < x + width; ++i) EXPECT_EQ(canvas.Pixel(i, y), draw::clBlack) << i;
  EXPECT_EQ(canvas.Pixel(x + width, y), draw::clWhite);
  // Ink above the bar (a) and below it (bbb), none on the rows next to the bar.
  auto inked = [&](int row) {
    for (int i = 0; i < 200; ++i)
      if (canvas.Pixel(i, row) != draw::clWhite) return true;
    return false;
  };
  EXPECT_FALSE(inked(y - 1));
  EXPECT_FALSE(inked(y + 1));
  bool above = false, below = false;
  for (int row = 0; row < y - 1; ++row) above = above || inked(row);
  for (int row = y + 2; row < 100; ++row) below = below || inked(row);
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
  EXPECT_EQ(canvas.Font.Size, 16);
}

TEST(FormulaPaintTest, InkRowsComeFromTheGlyphs) {
  draw::TFont font;
  font.Name = "Times New Roman";
  font.Size = 16;
  const int down = formula::InkRow("lim", 40, 30, font, formula::InkScan::Downward);
  const int up = formula::InkRow("lim", 40, 30, font, formula::InkScan::Upward);
  EXPECT_GT(down, 0);
  EXPECT_GT(up, down + 5);
  EXPECT_LT(up, 30);
  // A box taller than the glyph: the last inked row stays where the glyph ends.
  EXPECT_EQ(formula::InkRow("lim", 40, 3000, font, formula::InkScan::Upward), up);
  EXPECT_EQ(formula::InkRow(" ", 40, 30, font, formula::InkScan::Upward), 0);
  EXPECT_EQ(formula::InkRow("lim", 0, 30, font, formula::InkScan::Upward), 0);
  EXPECT_EQ(formula::InkRow("lim", 40, 0, font, formula::InkScan::Downward), 0);
}

TEST(FormulaPaintTest, AFontSetToAPixelHeightGrowsWithIt) {
  draw::TBitmap picture(10, 10);
  draw::TCanvas& canvas = picture.Canvas();
  canvas.Font.Name = "宋体";
  canvas.Font.Size = 12;
  const int normal = canvas.TextHeight("{");
  canvas.Font.Height = 80;
  const int tall = canvas.TextHeight("{");
  EXPECT_GT(tall, 70);
  EXPECT_GT(canvas.TextWidth("{"), 2 * [&] {
    canvas.Font.Height = 0;
    const int w = canvas.TextWidth("{");
    canvas.Font.Height = 80;
    return w;
  }());
  EXPECT_LT(normal, 30);
}

}  // namespace
