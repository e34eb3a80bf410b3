// A typesetter surface with fixed text extents that records what is drawn on it, so layout and
// painting arithmetic can be checked to the pixel without fonts.
//
// Extents in a font of p pixels (Font.Height when set, else Font.Size): every GBK character is p
// wide, every text 2p high; a text listed in `widths` or `heights` has that extent in any font.
// InkRow answers from `inkRows` by text, else 2 from the top and 3 above the box's bottom.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formula/parse.h"
#include "formula/typesetter.h"
#include "platform/core/gbk.h"

namespace formula_test {

struct Drawn {
  enum Kind { Text, Line, Polyline } kind = Text;
  std::string text;              // Text
  int x = 0, y = 0;              // Text: top-left; Line: start
  int x2 = 0, y2 = 0;            // Line: end
  draw::TRect clip{};            // Text drawn through TextRect
  bool clipped = false;
  std::vector<draw::TPoint> points;  // Polyline
  draw::TColor color = 0;        // Text: the font colour; lines: the pen colour
  int size = 0;                  // Text: the font size
  int height = 0;                // Text: the font's pixel height, 0 when not set
  std::string fontName;          // Text
};

class FixedCanvas : public formula::FormulaCanvas {
 public:
  draw::TFont font;
  draw::TPen pen;
  draw::TBrush brush;
  std::map<std::string, int, std::less<>> widths, heights;
  struct Ink {
    int down, up;
  };
  std::map<std::string, Ink, std::less<>> inkRows;
  std::vector<Drawn> drawn;
  int measureCalls = 0;

  FixedCanvas() {
    font.Name = "Times New Roman";
    font.Size = 12;
  }

  int Pixels() const { return font.Height != 0 ? std::abs(font.Height) : font.Size; }
  static int Characters(std::string_view t) {
    int n = 0;
    for (size_t i = 0; i < t.size(); i += core::GbkCharLength(t, i)) ++n;
    return n;
  }

  draw::TFont& Font() override { return font; }
  int TextWidth(std::string_view t) override {
    ++measureCalls;
    if (const auto it = widths.find(t); it != widths.end()) return it->second;
    return Pixels() * Characters(t);
  }
  int TextHeight(std::string_view t) override {
    ++measureCalls;
    if (const auto it = heights.find(t); it != heights.end()) return it->second;
    return 2 * Pixels();
  }
  draw::TPen& Pen() override { return pen; }
  draw::TBrush& Brush() override { return brush; }
  void TextOut(int x, int y, std::string_view t) override { drawn.push_back(TextItem(x, y, t)); }
  void TextRect(const draw::TRect& clip, int x, int y, std::string_view t) override {
    Drawn d = TextItem(x, y, t);
    d.clip = clip;
    d.clipped = true;
    drawn.push_back(d);
  }
  void MoveTo(int x, int y) override { penPos_ = {x, y}; }
  void LineTo(int x, int y) override {
    Drawn d;
    d.kind = Drawn::Line;
    d.x = penPos_.x;
    d.y = penPos_.y;
    d.x2 = x;
    d.y2 = y;
    d.color = pen.Color;
    drawn.push_back(d);
    penPos_ = {x, y};
  }
  void Polyline(const draw::TPoint* pts, int n) override {
    Drawn d;
    d.kind = Drawn::Polyline;
    d.points.assign(pts, pts + n);
    d.color = pen.Color;
    drawn.push_back(d);
  }
  int InkRow(std::string_view text, int boxWidth, int boxHeight, const draw::TFont&, formula::InkScan scan) override {
    if (boxWidth <= 0 || boxHeight <= 0) return 0;
    const auto it = inkRows.find(text);
    if (scan == formula::InkScan::Downward) return it != inkRows.end() ? it->second.down : 2;
    return it != inkRows.end() ? it->second.up : boxHeight - 3;
  }

  // The texts drawn, in order.
  std::vector<const Drawn*> Texts() const {
    std::vector<const Drawn*> out;
    for (const Drawn& d : drawn)
      if (d.kind == Drawn::Text) out.push_back(&d);
    return out;
  }
  const Drawn* FindText(std::string_view t) const {
    for (const Drawn& d : drawn)
      if (d.kind == Drawn::Text && d.text == t) return &d;
    return nullptr;
  }

 private:
  Drawn TextItem(int x, int y, std::string_view t) const {
    Drawn d;
    d.kind = Drawn::Text;
    d.text = std::string(t);
    d.x = x;
    d.y = y;
    d.color = font.Color;
    d.size = font.Size;
    d.height = font.Height;
    d.fontName = font.Name;
    return d;
  }
  draw::TPoint penPos_;
};

// The linked tree of a call-form text ("div(a,b)"), as the typesetter receives it.
inline std::unique_ptr<formula::TreeNode> Tree(std::string_view callForm) {
  std::unique_ptr<formula::TreeNode> root = formula::ParseFormula(callForm);
  formula::LinkFormulaTree(root.get());
  return root;
}

}  // namespace formula_test
