// Makes the example pictures that the operator palette shows beside its templates: each template's
// example text typeset by our own typesetter on a 120 × 95 picture (the size of the editor's example
// area) in the button-face colour, centred, in "Times New Roman" 16, or smaller when it does not fit.
// Run at build time: make_examples <folder>; the pictures go to <folder>/<name>.bmp.
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "formula/box.h"
#include "formula/layout.h"
#include "formula/paint.h"
#include "formula/parse.h"
#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/draw/bmp.h"
#include "platform/draw/canvas.h"
#include "platform/forms/types.h"

namespace {

constexpr int kWidth = 120, kHeight = 95;
// Room kept free around the ink, and the smallest size tried when a formula does not fit.
constexpr int kMargin = 4;
constexpr int kSmallestSize = 7;

struct Example {
  const char* name;
  const char* text;
};

// The palette's example pictures and the texts their buttons insert. The union and intersection
// templates "unit(...)" and "inter(...)" are no construct of the typesetter, which draws nothing for
// them, so their pictures show a union and an intersection written with the set signs instead.
constexpr Example kExamples[] = {
    {"xiangliang", "vec(AB)"},
    {"cifangyunsuan", "cub(x,n)"},
    {"kaifang", "ext(x,n)"},
    {"kaipingfanggen", "sqrt(x)"},
    {"shangxiabiao", "tab(i,j,x)"},
    {"shangbiao", "tab(i,,x)"},
    {"xiabiao", "tab(,j,x)"},
    {"lg", "lg(x)"},
    {"ln", "ln(x)"},
    {"log", "log(a,b)"},
    {"lim", "lim(x,∞,f(x))"},
    {"qiuhe", "sum(i=0,n,x_ _i)"},
    {"qiuji", "prod(i=0,n,x_ _i)"},
    {"daoshu2", "derive(y,x)"},
    {"daoshu1", "pderive(y,x)"},
    {"jifen", "ing1(a;b,x,x)"},
    {"youtiaojian", "lak(3,con(2,x+1,x>0;x<3);con(2,x-1,x>3;x<5);con(1,sqrt(x),x>6))"},
    {"danhang", "f(x)=con(1,x,x>0)"},
    {"bingji", "A∪B∪C"},
    {"jiaoji", "A∩B∩C"},
    {"juzhen", "matrix(2,2,x_ _11;x_ _12;x_ _21;x_ _22)"},
    {"hanglieshi", "range(2,2,x_ _11;x_ _12;x_ _21;x_ _22)"},
};

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

// Typesets `text` as the editor's preview reads it, in Times New Roman of `size` points, with the
// pen at (penX, penY); returns the bounding box of the pixels that differ from `paper`.
Box Typeset(const std::string& text, int size, draw::TBitmap& picture, int penX, int penY, draw::TColor paper) {
  draw::TCanvas& canvas = picture.Canvas();
  canvas.Brush.Style = draw::bsSolid;
  canvas.Brush.Color = paper;
  canvas.FillRect(0, 0, picture.Width(), picture.Height());
  canvas.Pen.Color = draw::clBlack;
  canvas.Brush.Style = draw::bsClear;
  canvas.Font.Name = "Times New Roman";
  canvas.Font.Size = size;

  formula::Typesetter st;
  st.baseFontSize = size;
  std::unique_ptr<formula::TreeNode> root = formula::ParseFormula(formula::ToPrefixForm(formula::FormulaOfText(text)));
  formula::LinkFormulaTree(root.get());
  formula::MeasureFormulaHeight(root.get(), canvas);
  formula::MeasureFormulaWidth(st, root.get(), canvas);
  st.penX = penX;
  st.penY = penY;
  formula::PaintFormula(st, root.get(), canvas);
  formula::FreeFormulaTree(root);

  const uint32_t blank = draw::ColorToPixel(paper);
  Box ink{picture.Width(), picture.Height(), 0, 0};
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x)
      if (row[x] != blank) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
  }
  return ink;
}

// The example picture: drawn once on a large scratch picture to find where its ink lies, at the
// largest size from 16 down whose ink fits, then again centred on the example picture.
draw::TBitmap ExamplePicture(const std::string& text) {
  const draw::TColor face = forms::clBtnFace;
  constexpr int kScratchX = 200, kScratchY = 200;
  draw::TBitmap scratch(800, 400);
  int size = 16;
  Box ink;
  for (;; --size) {
    ink = Typeset(text, size, scratch, kScratchX, kScratchY, face);
    const bool fits = ink.right - ink.left <= kWidth - 2 * kMargin && ink.bottom - ink.top <= kHeight - 2 * kMargin;
    if (fits || size == kSmallestSize) break;
  }
  draw::TBitmap picture(kWidth, kHeight);
  if (ink.empty()) {
    Typeset(text, size, picture, kWidth / 2, kHeight / 2, face);
    return picture;
  }
  const int penX = kScratchX + (kWidth - (ink.right - ink.left)) / 2 - ink.left;
  const int penY = kScratchY + (kHeight - (ink.bottom - ink.top)) / 2 - ink.top;
  Typeset(text, size, picture, penX, penY, face);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples <folder>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const std::string folder = core::Utf8ToGbk(argv[1]);
  if (!core::CreateFolder(folder)) {
    std::fprintf(stderr, "make_examples: cannot create %s\n", argv[1]);
    return 1;
  }
  for (const Example& e : kExamples) {
    const std::string path = folder + "/" + e.name + ".bmp";
    if (!draw::SaveBmp(ExamplePicture(e.text), path)) {
      std::fprintf(stderr, "make_examples: cannot write %s/%s.bmp\n", argv[1], e.name);
      return 1;
    }
  }
  return 0;
}
