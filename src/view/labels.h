// Text and symbols on the main view: labels of points, lines and circles (a main text with a
// subscript), the arrowhead every arrow of the program uses, text boxes and buttons.
#pragma once

#include <string>

#include "model/engine.h"
#include "platform/draw/canvas.h"

namespace view {

// The label fields that points, lines and circles share.
struct LabelFields {
  const std::string& text;
  const std::string& sub;
  const std::string& fontName;
  int fontSize;
  model::FontStyles fontStyle;
  int& left;
  int& top;
  int& right;
  int& bottom;
};

template <class Record>
LabelFields LabelOf(Record& r) {
  return {r.labelText, r.labelSub, r.labelFontName, r.labelFontSize, r.labelFontStyle,
          r.labelLeft, r.labelTop, r.labelRight,    r.labelBottom};
}

// Draws the label with the main text's top-left corner 5 pixels right of and below the anchor
// (ax, ay), the subscript 2 pixels after it in a smaller font, both in `color` with no background,
// and writes the main text's rectangle into the label fields. Does not test labelShown.
void DrawLabel(draw::TCanvas& c, const LabelFields& label, draw::TColor color, float ax, float ay);

// One filled arrowhead of length `len` whose tip is (x2, y2), pointing away from the tail
// (x1, y1), in the canvas's current pen and brush.
void DrawJt(draw::TCanvas& c, float len, float x1, float y1, float x2, float y2);

// Paints the text of a text box inside its rectangle, in the canvas's current font and colour. This
// is the one place that turns a box's text into pixels: the program's typesetter (the engine's
// TypesetTextBoxHook) sets it as a formula; without one, or when the formula cannot be typeset, the
// source text is shown line by line (lines end at CR LF, CR or LF) from 5 pixels inside the top-left
// corner. With the players' plain text boxes (Engine::DrawOptions) the text is drawn verbatim as
// PaintPlainTextBox draws it, and the typesetter is not asked.
void PaintTextBoxText(model::Engine& e, draw::TCanvas& c, const model::Engine::fxbl& d);

// A text box's text as the players draw it, in the canvas's current font, from the box's top-left
// corner itself and unclipped: in one output when the box is bound to a variable or its text is
// shorter than Engine::kPlainTextBoxWrapBytes bytes; else broken by core::WrapLines at its line
// breaks and at the box's width (measured in the font's plain style), one output per line, the
// lines the height of "KEL" in the font apart.
void PaintPlainTextBox(draw::TCanvas& c, const model::Engine::fxbl& d);

// Draws a text box (kind 1) or a button (kind 3); other kinds only set the pen colour and a clear
// brush. Does not test `visible`.
void DrawDevice(model::Engine& e, draw::TCanvas& c, const model::Engine::fxbl& d);

}  // namespace view
