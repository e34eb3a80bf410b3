// The typesetter's state and the surfaces it works on.
//
// A formula tree is typeset in three steps on one surface in one font: MeasureFormulaHeight, then
// MeasureFormulaWidth (layout.h) store sizes in every node, and PaintFormula (paint.h) draws the
// tree at the pen from those sizes. Measuring only needs text extents in the surface's current font
// (TextMeasure); painting also draws (FormulaCanvas). CanvasSurface puts a draw::TCanvas behind both;
// tests put fixed extents or a recorder there, and a vector picture can put its own recorder there.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/types.h"

namespace formula {

// The six colour roles of a formula.
struct TypesetColours {
  draw::TColor textColor = draw::clBlack;       // text
  draw::TColor bracketColor = draw::clBlack;    // the ( ) [ ] { } set around sub-expressions
  draw::TColor conditionColor = draw::clBlack;  // every role while the conditions of "con" are drawn
  draw::TColor operatorColor = draw::clBlack;   // signs, bars, arrows, root signs, lim, Σ, ∫, d
  draw::TColor functionColor = draw::clBlack;   // function names
  draw::TColor scriptColor = draw::clBlack;     // indices of "tab" and of indexed names

  // Every role in one colour: a text box typeset in the box's colour, the conditions of "con".
  static TypesetColours Uniform(draw::TColor c) { return {c, c, c, c, c, c}; }
};

// What the typesetter keeps between its steps. The formula editor window owns the one instance.
struct Typesetter {
  int penX = 0;  // left edge of the next piece
  int penY = 0;  // vertical centre line of the current line
  TypesetColours colours;
  // How many times NeedsBrackets answered 1 since a caller last set it to 0: the room that the
  // editor's picture leaves for brackets.
  int bracketCount = 0;
  // The font of the editor's preview and export. Typesetting a text box of the drawing sets it to
  // "宋体" 12.
  std::string baseFontName = "Times New Roman";
  int baseFontSize = 16;
};

// Text extents in a current font that the measuring passes may change (script sizes, the doubled
// integral sign, the brace of a system set to a pixel height) and always restore.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual draw::TFont& Font() = 0;
  virtual int TextWidth(std::string_view gbk) = 0;
  virtual int TextHeight(std::string_view gbk) = 0;
};

// Which end of a box InkRow scans from.
enum class InkScan { Downward, Upward };

// A drawing surface for the painter, with the classic canvas's semantics (see draw::TCanvas).
class FormulaCanvas : public TextMeasure {
 public:
  virtual draw::TPen& Pen() = 0;
  virtual draw::TBrush& Brush() = 0;
  virtual void TextOut(int x, int y, std::string_view gbk) = 0;
  virtual void TextRect(const draw::TRect& clip, int x, int y, std::string_view gbk) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Polyline(const draw::TPoint* pts, int n) = 0;
  // The first inked row of `text` drawn in `font` at the top left of a white box (paint.h's InkRow,
  // the glyphs of the platform's fonts, whatever the surface).
  virtual int InkRow(std::string_view text, int boxWidth, int boxHeight, const draw::TFont& font, InkScan scan);
};

// A draw::TCanvas as the typesetter's surface. Text heights are kept per font for the surface's
// lifetime: a formula asks for them again and again in the same two or three sizes.
class CanvasSurface final : public FormulaCanvas {
 public:
  explicit CanvasSurface(draw::TCanvas& canvas) : c_(canvas) {}
  draw::TFont& Font() override { return c_.Font; }
  int TextWidth(std::string_view gbk) override { return c_.TextWidth(gbk); }
  int TextHeight(std::string_view gbk) override;
  draw::TPen& Pen() override { return c_.Pen; }
  draw::TBrush& Brush() override { return c_.Brush; }
  void TextOut(int x, int y, std::string_view gbk) override { c_.TextOut(x, y, gbk); }
  void TextRect(const draw::TRect& clip, int x, int y, std::string_view gbk) override {
    c_.TextRect(clip, x, y, gbk);
  }
  void MoveTo(int x, int y) override { c_.MoveTo(x, y); }
  void LineTo(int x, int y) override { c_.LineTo(x, y); }
  void Polyline(const draw::TPoint* pts, int n) override { c_.Polyline(pts, n); }

 private:
  struct KnownHeight {
    draw::TFont font;
    int height;
  };
  draw::TCanvas& c_;
  std::vector<KnownHeight> heights_;
};

}  // namespace formula
