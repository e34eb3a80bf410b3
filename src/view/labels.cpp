// Labels, arrowheads, text boxes and buttons on the main view.
#include "view/labels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/geometry.h"
#include "platform/core/pixels.h"
#include "platform/core/strings.h"
#include "view/draw_helpers.h"

namespace view {

using core::TruncToInt;
using draw::TColor;

namespace {

// a + b without overflow: labels of far-away points keep a valid (saturated) rectangle.
int SatAdd(int a, int b) {
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT_MIN, INT_MAX));
}

void SetFont(draw::TCanvas& c, const std::string& name, int size, model::FontStyles style, TColor color) {
  c.Font.Name = name;
  c.Font.Size = size;
  c.Font.Style = style;
  c.Font.Color = color;
}

}  // namespace

void DrawLabel(draw::TCanvas& c, const LabelFields& label, TColor color, float ax, float ay) {
  SetFont(c, label.fontName, label.fontSize, label.fontStyle, color);
  c.Brush.Style = draw::bsClear;
  const int x = TruncToInt(static_cast<double>(ax) + 5), y = TruncToInt(static_cast<double>(ay) + 5);
  c.TextOut(x, y, label.text);
  label.left = x;
  label.top = y;
  label.right = SatAdd(x, c.TextWidth(label.text));
  label.bottom = SatAdd(y, c.TextHeight(label.text));
  // The subscript: half the size plus two, its top at the main text's vertical middle.
  c.Font.Size = label.fontSize / 2 + 2;
  const int middle = static_cast<int>((static_cast<int64_t>(label.top) + label.bottom) / 2);
  c.TextOut(SatAdd(label.right, 2), middle, label.sub);
}

void DrawJt(draw::TCanvas& c, float len, float x1, float y1, float x2, float y2) {
  constexpr double kSide = 2.8797932657906435;  // 165 degrees: 15 degrees off the shaft
  constexpr double kPi = 3.14159265358979323846;
  const double theta = model::DirectionAngle(x1, y1, x2, y2);
  const double l = len;
  const draw::TPoint corners[4] = {
      {TruncToInt(x2), TruncToInt(y2)},
      {TruncToInt(x2 + l * std::cos(theta + kSide)), TruncToInt(y2 - l * std::sin(theta + kSide))},
      {TruncToInt(x2 + 0.7 * l * std::cos(theta + kPi)), TruncToInt(y2 - 0.7 * l * std::sin(theta + kPi))},
      {TruncToInt(x2 + l * std::cos(theta - kSide)), TruncToInt(y2 - l * std::sin(theta - kSide))},
  };
  c.Polygon(corners, 4);
}

void PaintPlainTextBox(draw::TCanvas& c, const model::Engine::fxbl& d) {
  const int x = TruncToInt(d.left);
  if (d.boundVar >= 0 || d.text.size() < static_cast<size_t>(model::Engine::kPlainTextBoxWrapBytes)) {
    c.TextOut(x, TruncToInt(d.top), d.text);
    return;
  }
  // The pitch is taken in the box's own font, its style included; the breaking is measured in the
  // plain style.
  const int pitch = c.TextHeight("KEL");
  const draw::TFontStyles style = c.Font.Style;
  c.Font.Style = 0;
  const std::vector<std::string> lines =
      core::WrapLines(d.text, TruncToInt(static_cast<double>(d.right) - d.left),
                      [&c](std::string_view s) { return c.TextWidth(s); });
  c.Font.Style = style;
  // Lines below the box are drawn all the same.
  for (size_t i = 0; i < lines.size(); ++i)
    c.TextOut(x, TruncToInt(d.top + static_cast<float>(pitch) * static_cast<float>(i)), lines[i]);
}

void PaintTextBoxText(model::Engine& e, draw::TCanvas& c, const model::Engine::fxbl& d) {
  if (e.drawOptions.plainTextBoxes) {
    PaintPlainTextBox(c, d);
    return;
  }
  if (e.TypesetTextBoxHook(c, d)) return;
  const int x = TruncToInt(static_cast<double>(d.left) + 5);
  int y = TruncToInt(static_cast<double>(d.top) + 5);
  const int lineHeight = c.TextHeight(d.text);
  // A document's "<HC>" comes back as a lone CR; boxes typed in the editor may hold CR LF or LF.
  for (const std::string& lineText : core::SplitLines(d.text)) {
    c.TextOut(x, y, lineText);
    y = SatAdd(y, lineHeight);
  }
}

void DrawDevice(model::Engine& e, draw::TCanvas& c, const model::Engine::fxbl& d) {
  const TColor color = ColorOf(d);
  c.Pen.Color = color;
  c.Brush.Style = draw::bsClear;
  const int left = TruncToInt(d.left), top = TruncToInt(d.top);
  const int right = TruncToInt(d.right), bottom = TruncToInt(d.bottom);
  if (d.kind == model::dkTextBox) {
    SetFont(c, d.fontName, d.fontSize, d.fontStyle, color);
    // A formula's bars, signs and brackets, and the frame, are solid thin lines, whatever style
    // and width the objects drawn before left in the pen.
    c.Pen.Style = draw::psSolid;
    c.Pen.Width = 1;
    PaintTextBoxText(e, c, d);
    // The frame in the box's colour, whatever the typesetter left in the pen.
    c.Pen.Color = color;
    c.Brush.Style = draw::bsClear;
    if (d.framed == 1) c.Rectangle(left, top, right, bottom);
  } else if (d.kind == model::dkButton) {
    c.Font.Color = color;
    c.Pen.Width = 2;
    c.Rectangle(left, top, right, bottom);
    // The shadow: a 2-pixel offset edge along the bottom and the right.
    const draw::TPoint shadow[5] = {{TruncToInt(d.left + 3.0), TruncToInt(d.bottom)},
                                    {TruncToInt(d.left + 3.0), TruncToInt(d.bottom + 2.0)},
                                    {TruncToInt(d.right + 2.0), TruncToInt(d.bottom + 2.0)},
                                    {TruncToInt(d.right + 2.0), TruncToInt(d.top + 3.0)},
                                    {TruncToInt(d.right), TruncToInt(d.top + 3.0)}};
    c.Polyline(shadow, 5);
    c.Pen.Width = 1;
    SetFont(c, d.fontName, d.fontSize, d.fontStyle, color);
    c.TextOut(TruncToInt(static_cast<double>(d.left) + d.captionDx),
              TruncToInt(static_cast<double>(d.top) + d.captionDy), d.text);
  }
}

}  // namespace view
