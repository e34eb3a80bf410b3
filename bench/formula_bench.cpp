// Speed of typesetting one text box on the 800 x 600 picture, the whole way a redraw goes: the
// formula rewritten into call form, parsed, linked, measured in both passes and painted in
// "宋体" 12, the tree freed. Every drag step and every clock tick redraws all boxes within 20 ms.
//  - Typical: the boxes of a geometry lesson (a volume, a Pythagoras length, a limit, a matrix,
//    a system of equations); each must take well under 1 ms.
//  - Worst: formulas of about 1023 bytes (nested fractions, deep brackets, a 200-line system,
//    a 32 x 32 matrix); each must stay under 20 ms. Systems are drawn with a brace as tall as the
//    system, so their worst cases are many systems of different heights (each brace its own
//    glyph size) and systems of very many rows (a brace taller than the largest glyph size).
// FirstTypeset/... times a box's first redraw, before any of its texts was measured or drawn.
// Layout/... times the measuring and painting of an already parsed tree alone, to tell the
// typesetter's share from the parser's; Rewrite/... times the rewriting into call form and the
// parse alone. Operator-heavy texts of about 1023 bytes are the rewriting's worst cases: every
// operator is one rewrite, and each rewrite grows the text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/support/bench_scene.h"
#include "formula/layout.h"
#include "formula/paint.h"
#include "formula/parse.h"
#include "platform/draw/canvas.h"

namespace {

// One redraw of a box: rewrite, parse, link, measure, paint at (105, 105), free.
void TypesetOnce(formula::Typesetter& st, draw::TBitmap& picture, const std::string& text) {
  draw::TCanvas& canvas = picture.Canvas();
  canvas.Font.Name = st.baseFontName;
  canvas.Font.Size = st.baseFontSize;
  std::unique_ptr<formula::TreeNode> root = formula::ParseFormula(formula::ToPrefixForm(text));
  formula::LinkFormulaTree(root.get());
  formula::MeasureFormulaHeight(root.get(), canvas);
  formula::MeasureFormulaWidth(st, root.get(), canvas);
  st.penX = 105;
  st.penY = 105 + root->ownHeight / 2;
  formula::PaintFormula(st, root.get(), canvas);
  formula::FreeFormulaTree(root);
  benchmark::DoNotOptimize(picture.Generation());
}

void Typeset(benchmark::State& state, const std::string& text) {
  bench_support::EnsureGui();
  draw::TBitmap picture(800, 600);
  formula::Typesetter st;
  st.baseFontName = "宋体";
  st.baseFontSize = 12;
  for (auto _ : state) TypesetOnce(st, picture, text);
}

// The first redraw of a box: the texts' widths and inks not yet known, as when a document is opened.
void FirstTypeset(benchmark::State& state, const std::string& text) {
  bench_support::EnsureGui();
  draw::TBitmap picture(800, 600);
  formula::Typesetter st;
  st.baseFontName = "宋体";
  st.baseFontSize = 12;
  for (auto _ : state) {
    state.PauseTiming();
    draw::ForgetTextCaches();
    state.ResumeTiming();
    TypesetOnce(st, picture, text);
  }
}

void Layout(benchmark::State& state, const std::string& text) {
  bench_support::EnsureGui();
  draw::TBitmap picture(800, 600);
  draw::TCanvas& canvas = picture.Canvas();
  canvas.Font.Name = "宋体";
  canvas.Font.Size = 12;
  formula::Typesetter st;
  std::unique_ptr<formula::TreeNode> root = formula::ParseFormula(formula::ToPrefixForm(text));
  formula::LinkFormulaTree(root.get());
  for (auto _ : state) {
    formula::MeasureFormulaHeight(root.get(), canvas);
    formula::MeasureFormulaWidth(st, root.get(), canvas);
    st.penX = 105;
    st.penY = 105 + root->ownHeight / 2;
    formula::PaintFormula(st, root.get(), canvas);
    benchmark::DoNotOptimize(picture.Generation());
  }
}

std::string NestedFractions() {
  std::string text = "x";
  while (text.size() + 6 <= 1023) text = "1/(" + text + ")";
  return text;
}

std::string DeepBrackets() {
  std::string inner = "a+b";
  while (inner.size() + 4 <= 1023) inner = "(" + inner + "+c)";
  return inner;
}

std::string LongSystem() {
  std::string text = "lak(200,";
  for (int i = 0; i < 200; ++i) text += (i ? ";" : "") + std::string("x=1");
  return text + ")";
}

// "lak(first,)+lak(first+1,)+...": `count` systems of empty rows, each of a different height.
std::string SystemsOfRows(int first, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "+lak(" : "lak(") + std::to_string(first + i) + ",)";
  return text;
}

// Systems whose braces are all of different heights, as tall as they come below the largest glyph
// size, the tallest first, while the text stays within 1023 bytes and its tree within the node cap.
// In 宋体 12 a row is 16 pixels and a fraction row x/y 38, rows 5 apart: n rows, k of them
// fractions, are 21n - 5 + 22k pixels tall.
std::string SystemsOfTallDifferentHeights() {
  std::string text;
  std::vector<bool> seen(1000);
  for (int rows = 47; rows >= 1; --rows)
    for (int fractions = 0; fractions <= rows; ++fractions) {
      const int height = 21 * rows - 5 + 22 * fractions;
      if (height >= 1000 || seen[height]) continue;
      seen[height] = true;
      std::string piece = (text.empty() ? "lak(" : "+lak(") + std::to_string(rows) + ",";
      for (int i = 0; i < fractions; ++i) piece += i ? ";x/y" : "x/y";
      piece += ")";
      formula::ParseReport report;
      formula::ParseFormula(formula::ToPrefixForm(text + piece), &report);
      if (text.size() + piece.size() > 1023 || report.overCap) return text;
      text += piece;
    }
  return text;
}

// One system of as many empty rows as 1023 bytes hold.
std::string SystemOfEmptyRows() {
  const int rows = 1014;  // "lak(1014," + 1013 separators + ")": 1023 bytes
  return "lak(" + std::to_string(rows) + "," + std::string(rows - 1, ';') + ")";
}

// One system of as many rows "x=1" as 1023 bytes hold.
std::string SystemOfFilledRows() {
  std::string text = "lak(253,x=1";
  for (int i = 1; i < 253; ++i) text += ";x=1";
  return text + ")";
}

std::string BigMatrix() {
  std::string text = "matrix(32,32,";
  for (int i = 0; i < 32 * 32; ++i) text += i ? ";" : "";
  return text + ")";
}

std::string FilledMatrix() {
  std::string text = "matrix(16,16,";
  for (int i = 0; i < 16 * 16; ++i) text += (i ? ";" : "") + std::to_string(i % 10);
  return text + ")";
}

// The rewriting and the parse, with the tree freed.
void Rewrite(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::unique_ptr<formula::TreeNode> root = formula::ParseFormula(formula::ToPrefixForm(text));
    benchmark::DoNotOptimize(root.get());
    formula::FreeFormulaTree(root);
  }
}

// `piece` repeated after `first` while the text stays within 1023 bytes.
std::string Repeated(std::string first, const std::string& piece) {
  while (first.size() + piece.size() <= 1023) first += piece;
  return first;
}

std::string MixedOperators() { return Repeated("a", "+a*b-a*b"); }
std::string SumChain() { return Repeated("a", "+a"); }
std::string RelationChain() { return Repeated("a", "=b"); }
std::string SignedProducts() { return Repeated("-a", "*-b/+c"); }
std::string ChineseSymbols() { return Repeated("甲", "×乙±丙≠丁·戊"); }
std::string BracketedSums() { return Repeated("(a+b)", "*(c-d)"); }

}  // namespace

BENCHMARK_CAPTURE(Typeset, Volume, std::string("V=1/3*S*h"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Typeset, Pythagoras, std::string("AB=sqrt(AC_2_+BC_2_)"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Typeset, Limit, std::string("lim(x,∞,(1+1/x))"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Typeset, Matrix, std::string("matrix(2,2,a;b;c;d)"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Typeset, System, std::string("lak(2,x+y=3;x-y=1)"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Typeset, NestedFractions, NestedFractions())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, DeepBrackets, DeepBrackets())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, System200Lines, LongSystem())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, Systems30To85Rows, SystemsOfRows(30, 56))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, SystemsOfTallHeights, SystemsOfTallDifferentHeights())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, SystemOfEmptyRows, SystemOfEmptyRows())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, SystemOfFilledRows, SystemOfFilledRows())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstTypeset, System, std::string("lak(2,x+y=3;x-y=1)"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstTypeset, System200Lines, LongSystem())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstTypeset, Systems30To85Rows, SystemsOfRows(30, 56))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstTypeset, SystemsOfTallHeights, SystemsOfTallDifferentHeights())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstTypeset, SystemOfEmptyRows, SystemOfEmptyRows())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstTypeset, SystemOfFilledRows, SystemOfFilledRows())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstTypeset, Matrix16x16Filled, FilledMatrix())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, Matrix32x32, BigMatrix())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, Matrix16x16Filled, FilledMatrix())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout, Limit, std::string("lim(x,∞,(1+1/x))"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Layout, NestedFractions, NestedFractions())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout, DeepBrackets, DeepBrackets())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout, System200Lines, LongSystem())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layout, Matrix32x32, BigMatrix())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, MixedOperators, MixedOperators())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, SumChain, SumChain())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, RelationChain, RelationChain())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, SignedProducts, SignedProducts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, ChineseSymbols, ChineseSymbols())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Typeset, BracketedSums, BracketedSums())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, Volume, std::string("V=1/3*S*h"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rewrite, NestedFractions, NestedFractions())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, DeepBrackets, DeepBrackets())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, System200Lines, LongSystem())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, Matrix32x32, BigMatrix())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, MixedOperators, MixedOperators())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, SumChain, SumChain())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, RelationChain, RelationChain())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, SignedProducts, SignedProducts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, ChineseSymbols, ChineseSymbols())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rewrite, BracketedSums, BracketedSums())->Unit(benchmark::kMillisecond);
