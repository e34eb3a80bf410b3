// 32-bit bitmaps and their canvases: the drawing surface of every image in the programs.
//
// Raster rules (the figures are drawn for them):
// - A line from (x0, y0) to (x1, y1) steps one pixel at a time along its longer axis and omits its
//   last pixel; a polyline's segments therefore meet without overlap.
// - Rectangle and Ellipse cover columns Left..Right-1 and rows Top..Bottom-1; the pen outlines inside
//   that box and the brush fills what the outline encloses.
// - Polygon and FillRegion fill by the even-odd rule of TRegion, which takes whole coordinates as pixel
//   centres like the lines do, so an outline through the same vertices encloses the fill.
// - Pen styles at width 1 repeat a pattern counted in pixels along the outline, restarted by each
//   LineTo and continued along Polyline, Polygon, Rectangle and Ellipse outlines:
//   psDot 3 on 3 off; psDash 18 on 6 off; psDashDot 9 on 6 off 3 on 6 off;
//   psDashDotDot 9 on 3 off 3 on 3 off 3 on 3 off. Wider styled pens draw solid; psClear draws nothing.
// - A pen wider than 1 draws lines as a round brush of its width centred on every pixel of the line,
//   and Rectangle and Ellipse outlines as a band of its width inside the box. Pens wider than 1000
//   pixels draw 1000 wide.
// - One primitive touches each pixel at most once, so an exclusive-or primitive drawn twice restores
//   the picture and never cancels itself where it overlaps. pmXor applies to everything that Line/
//   Polyline/Polygon/Rectangle/Ellipse draw (outline, gaps, fill); FillRect, FillRegion, SetPixel,
//   text and copies always replace pixels.
// - The bsBDiagonal hatch marks pixel (x, y) when (x + y) % 8 == 7, counted from the bitmap origin.
// - The background follows the brush, as on the classic canvas: with a solid brush the gaps of styled
//   pens and the text cell are painted in the brush colour; with a clear or hatch brush the
//   background is transparent, so those gaps and the hatch gaps are left as they are.
// - Everything clips to the bitmap; any int coordinates are accepted.
//
// Text is drawn by Qt's font engine without antialiasing and needs a QGuiApplication (std::logic_error
// otherwise). A font of Size points is round(Size * 96 / 72) pixels high (|Height| pixels when
// its Height is set), at most 1000.
#pragma once
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/draw/types.h"

namespace draw {

class TBitmap;
class TBitmap565;
class TRegion;

// The pixel height that text in `font` is drawn at: |Height| when set, else round(Size * 96 / 72),
// within 1..1000.
int FontPixelHeight(const TFont& font);

// Text is rendered once per font and text into a scratch image, whose ink is then copied at every
// draw. How many texts this thread has rendered so far and how many pixels their scratch images
// held; and a way to empty this thread's caches of inks and widths (benchmarks time a first drawing
// with it).
struct TextRenderCount {
  int64_t renders = 0;
  int64_t pixels = 0;
};
TextRenderCount TextRenders();
void ForgetTextCaches();

class TCanvas {
 public:
  TPen Pen;
  TBrush Brush;
  TFont Font;

  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y), without (x, y) itself, and moves the pen there.
  void LineTo(int x, int y);
  TPoint PenPos() const { return penPos_; }
  // Joins pts[0..n-1] (the last point not drawn); the pen position is not used or changed.
  void Polyline(const TPoint* pts, int n);
  // Fills the even-odd interior with Brush and outlines the closed polygon with Pen.
  void Polygon(const TPoint* pts, int n);
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);
  // Brush only, columns left..right-1, rows top..bottom-1; nothing when right <= left or bottom <= top.
  void FillRect(int left, int top, int right, int bottom);
  void FillRegion(const TRegion& region, const TBrush& brush);

  // clInvalid outside the bitmap.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);

  // Text in Font with its cell's top-left corner at (x, y). With a solid brush the cell (TextWidth x
  // TextHeight) is first filled with Brush.Color, as the classic canvas does; otherwise only the
  // glyphs are drawn.
  void TextOut(int x, int y, std::string_view gbk);
  // The same, clipped to `clip`; a solid brush fills `clip`.
  void TextRect(const TRect& clip, int x, int y, std::string_view gbk);
  int TextWidth(std::string_view gbk) const;
  // The font's line height (ascent + descent), whatever the text.
  int TextHeight(std::string_view gbk) const;

  // Copies the 565 pixels of `src` (clipped to the buffer) to the canvas with its top-left at (dstX, dstY).
  void CopyFrom565(const TBitmap565& buffer, const TRect& src, int dstX, int dstY);
  // Copies `srcRect` of `src` unscaled to the top-left of `dst`; the copied size is the smaller of the two
  // rectangles' sizes. `src` may be this canvas's own bitmap.
  void CopyRect(const TRect& dst, const TBitmap& src, const TRect& srcRect);

 private:
  friend class TBitmap;
  friend class Raster;
  explicit TCanvas(TBitmap* owner) : bmp_(owner) {}
  // Draws text with its cell's top-left at (x, y), clipped to `clip`, or to the cell when it is null.
  void PaintText(int x, int y, std::string_view gbk, const TRect* clip);
  // Only a bitmap copies its canvas (and then points it at itself).
  TCanvas(const TCanvas&) = default;
  TCanvas& operator=(const TCanvas&) = default;

  TBitmap* bmp_;
  TPoint penPos_;
  // Per-pixel marks that keep an exclusive-or primitive from touching a pixel twice.
  std::vector<uint32_t> marks_;
  uint32_t markStamp_ = 0;
  // Working rows of the last ellipse, kept so that drawing many allocates nothing: each row's
  // pixels x0..x1 and interior in0..in1 (empty when in0 > in1), the spans they come from, and the
  // outline pixels of a styled pen by angle.
  struct EllipseRow {
    int64_t y, x0, x1, in0, in1;
  };
  std::vector<EllipseRow> ellipseRows_;
  std::vector<std::pair<int64_t, int64_t>> ellipseSpans_;
  std::vector<std::pair<double, std::pair<int64_t, int64_t>>> ellipseDots_;
  // The outline pixels of styled ellipses inside the bitmap in pattern order, relative to the box's
  // top-left corner, by box size.
  struct EllipseOrder {
    int64_t width = 0, height = 0;
    std::vector<std::pair<int64_t, int64_t>> dots;
  };
  std::vector<EllipseOrder> ellipseOrders_;
  // The rows of ellipses inside the bitmap relative to the box's top-left corner, by box size and
  // pen width.
  struct EllipseShape {
    int64_t width = 0, height = 0;
    int penWidth = 0;
    std::vector<EllipseRow> rows;
  };
  std::vector<EllipseShape> ellipseShapes_;
};

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);

  // Keeps the pixels that remain inside the new size; new pixels are white. Negative sizes count as 0.
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  // Row y (0 <= y < Height(), else std::out_of_range) of RGB32 words 0xFFRRGGBB (see ColorToPixel).
  // Writes through it should be followed by Touch().
  uint32_t* ScanLine(int y);
  const uint32_t* ScanLine(int y) const;
  const QImage& Image() const { return image_; }

  // Replaces the picture with the image file (BMP or another format Qt reads; GBK path) in this
  // bitmap's 32-bit format; false, with the picture unchanged, when the file cannot be read.
  bool LoadFromFile(const std::string& gbkPath);

  // Counts changes: every canvas drawing call, SetSize, LoadFromFile and Touch add one.
  uint64_t Generation() const { return generation_; }
  void Touch() { ++generation_; }

 private:
  friend class TCanvas;
  friend class Raster;

  int width_ = 0;
  int height_ = 0;
  QImage image_;
  uint64_t generation_ = 0;
  TCanvas canvas_{this};
};

}  // namespace draw
