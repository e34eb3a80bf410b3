#include "platform/draw/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "platform/core/paths.h"
#include "platform/draw/bitmap565.h"
#include "platform/draw/region.h"

namespace draw {

namespace {

using i64 = int64_t;

// Wider pens draw at this width: a brush of that size already covers any window, and the cost of a
// wide line grows with its width.
constexpr int kMaxPenWidth = 1000;

// One character per pixel along the outline, '1' drawn and '0' a gap; the pattern repeats. Empty for
// a pen without a pattern.
std::string_view Pattern(TPenStyle style) {
  switch (style) {
    case psDot:
      return "111000";
    case psDash:
      return "111111111111111111000000";
    case psDashDot:
      return "111111111000000111000000";
    case psDashDotDot:
      return "111111111000111000111000";
    default:
      return {};
  }
}

// The pattern as bits, bit k for its pixel k.
uint32_t PatternBits(TPenStyle style) {
  static const auto kBits = [] {
    std::array<uint32_t, psClear + 1> bits{};
    for (int s = 0; s <= psClear; ++s) {
      const std::string_view p = Pattern(static_cast<TPenStyle>(s));
      for (size_t k = 0; k < p.size(); ++k)
        if (p[k] == '1') bits[static_cast<size_t>(s)] |= uint32_t{1} << k;
    }
    return bits;
  }();
  return kBits[static_cast<size_t>(style)];
}

// Clips one axis of a block copy: `len` pixels from `s` in a source of `srcLen` to `d` in a destination
// of `dstLen`. False when nothing remains.
bool ClipAxis(i64& s, i64& d, i64& len, i64 srcLen, i64 dstLen) {
  const i64 shift = std::max({i64{0}, -s, -d});
  s += shift;
  d += shift;
  len = std::min({len - shift, srcLen - s, dstLen - d});
  return len > 0;
}

}  // namespace

// Draws the pixels of one canvas call into its bitmap: clipping, pen mode, pen patterns, brushes and
// the marks that let an exclusive-or primitive touch each pixel once.
class Raster {
 public:
  Raster(TCanvas& canvas, TPenMode mode) : c_(canvas), xor_(mode == pmXor) {
    TBitmap& bmp = *canvas.bmp_;
    bmp.Touch();
    if (bmp.width_ == 0 || bmp.height_ == 0) return;  // no image (SetSize keeps the sizes)
    w_ = bmp.width_;
    h_ = bmp.height_;
    bits_ = reinterpret_cast<uint32_t*>(bmp.image_.bits());
    stride_ = bmp.image_.bytesPerLine() / 4;
    if (xor_) {
      const size_t n = static_cast<size_t>(w_) * static_cast<size_t>(h_);
      if (c_.marks_.size() != n) {
        c_.marks_.assign(n, 0);
        c_.markStamp_ = 0;
      }
      if (++c_.markStamp_ == 0) {  // the stamp wrapped: forget every old mark
        std::fill(c_.marks_.begin(), c_.marks_.end(), 0);
        c_.markStamp_ = 1;
      }
    }
  }

  int Width() const { return w_; }
  int Height() const { return h_; }
  uint32_t* Row(i64 y) { return bits_ + y * stride_; }

  void Put(i64 x, i64 y, TColor color) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint32_t& p = Row(y)[x];
    if (!xor_) {
      p = ColorToPixel(color);
      return;
    }
    uint32_t& mark = c_.marks_[static_cast<size_t>(y * w_ + x)];
    if (mark == c_.markStamp_) return;
    mark = c_.markStamp_;
    p ^= ColorToPixel(color) & 0x00FFFFFFu;
  }

  // Columns x0..x1-1 of row y.
  void Span(i64 x0, i64 x1, i64 y, TColor color) {
    if (y < 0 || y >= h_) return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, w_);
    if (x0 >= x1) return;
    if (!xor_) {
      std::fill(Row(y) + x0, Row(y) + x1, ColorToPixel(color));
      return;
    }
    for (i64 x = x0; x < x1; ++x) Put(x, y, color);
  }

  void BrushSpan(const TBrush& brush, i64 x0, i64 x1, i64 y) {
    if (brush.Style == bsSolid) {
      Span(x0, x1, y, brush.Color);
    } else if (brush.Style == bsBDiagonal) {
      // A hatch brush draws on a transparent background: only its lines.
      for (i64 x = std::max<i64>(x0, 0), end = std::min<i64>(x1, w_); x < end; ++x)
        if ((x + y) % 8 == 7) Put(x, y, brush.Color);
    }
  }

  // The pixels of a width-1 outline one after another, from the start of the pen's pattern: each
  // call of the returned dot(x, y) draws the next pixel.
  auto OutlineDots() {
    const i64 period = static_cast<i64>(Pattern(c_.Pen.Style).size());
    const uint32_t marks = PatternBits(c_.Pen.Style);
    return [this, period, marks, at = i64{0}](i64 x, i64 y) mutable {
      const bool on = period == 0 || ((marks >> at) & 1);
      if (period != 0 && ++at == period) at = 0;
      if (on)
        Put(x, y, c_.Pen.Color);
      else if (c_.Brush.Style == bsSolid)
        Put(x, y, c_.Brush.Color);
    };
  }

  void FillRegion(const TRegion& region, const TBrush& brush) {
    const TRect b = region.Bounds();
    std::vector<i64> starts;
    for (i64 y = std::max(b.Top, 0), end = std::min(b.Bottom, h_); y < end; ++y) {
      region.RowStarts(static_cast<int>(y), starts);
      for (size_t k = 0; k + 1 < starts.size(); k += 2) BrushSpan(brush, starts[k], starts[k + 1], y);
    }
  }

  // The steps of the line from (x0, y0) to (x1, y1) without its last pixel, skipping those whose
  // major coordinate lies more than `margin` outside the bitmap: step i moves i pixels along the
  // major axis and round(i·dMinor/dMajor) along the other, halves rounded up. Steps first .. last;
  // at step `first` the line stands at (major, minor) with remainder r of den; each step moves the
  // major coordinate by sMajor and adds `rise` to r, and r reaching den moves the minor coordinate
  // by sMinor and takes den off r.
  struct Steps {
    bool xMajor;
    i64 first, last, major, minor, sMajor, sMinor, r, den, rise;
  };
  bool LineSteps(i64 x0, i64 y0, i64 x1, i64 y1, i64 margin, Steps& s) const {
    const i64 dx = x1 - x0, dy = y1 - y0;
    const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const i64 n = std::max(adx, ady);
    if (n == 0) return false;
    s.xMajor = adx >= ady;
    const i64 m0 = s.xMajor ? x0 : y0, n0 = s.xMajor ? y0 : x0;
    s.sMajor = (s.xMajor ? dx : dy) > 0 ? 1 : -1;
    s.sMinor = (s.xMajor ? dy : dx) >= 0 ? 1 : -1;
    const i64 dMinor = s.xMajor ? ady : adx;
    const i64 lo = -margin, hi = (s.xMajor ? w_ : h_) - 1 + margin;
    if (s.sMajor > 0) {
      s.first = std::max<i64>(0, lo - m0);
      s.last = std::min(n - 1, hi - m0);
    } else {
      s.first = std::max<i64>(0, m0 - hi);
      s.last = std::min(n - 1, m0 - lo);
    }
    if (s.first > s.last) return false;
    s.den = 2 * n;
    s.rise = 2 * dMinor;
    i64 q;
    if (s.first <= (i64{1} << 30) && dMinor <= (i64{1} << 31)) {
      const i64 num = 2 * s.first * dMinor + n;  // below 2^63 within these bounds
      q = num / s.den;
      s.r = num % s.den;
    } else {
      const __int128 num = static_cast<__int128>(2) * s.first * dMinor + n;
      q = static_cast<i64>(num / s.den);
      s.r = static_cast<i64>(num % s.den);
    }
    s.major = m0 + s.sMajor * s.first;
    s.minor = n0 + s.sMinor * q;
    return true;
  }

  // Visits the steps of LineSteps as plot(x, y, i) with i the step number.
  template <class Plot>
  void WalkLine(i64 x0, i64 y0, i64 x1, i64 y1, i64 margin, Plot&& plot) {
    Steps s;
    if (!LineSteps(x0, y0, x1, y1, margin, s)) return;
    for (i64 i = s.first; i <= s.last; ++i) {
      if (s.xMajor)
        plot(s.major, s.minor, i);
      else
        plot(s.minor, s.major, i);
      s.major += s.sMajor;
      s.r += s.rise;
      if (s.r >= s.den) {
        s.r -= s.den;
        s.minor += s.sMinor;
      }
    }
  }

  // The same steps in copy mode without margin, writing word(i) (0: nothing) straight into the
  // rows: the major coordinate stays inside the bitmap, so only the minor one is checked.
  template <class Word>
  void CopyLine(i64 x0, i64 y0, i64 x1, i64 y1, Word&& word) {
    Steps s;
    if (!LineSteps(x0, y0, x1, y1, 0, s)) return;
    uint32_t* const bits = bits_;
    const i64 stride = stride_;
    const uint64_t minorSize = static_cast<uint64_t>(s.xMajor ? h_ : w_);
    const i64 majorMove = s.xMajor ? s.sMajor : s.sMajor * stride;
    const i64 minorMove = s.xMajor ? s.sMinor * stride : s.sMinor;
    i64 minor = s.minor, r = s.r;
    i64 at = s.xMajor ? minor * stride + s.major : s.major * stride + minor;  // word offset
    for (i64 i = s.first; i <= s.last; ++i) {
      const uint32_t w = word(i);
      if (w != 0 && static_cast<uint64_t>(minor) < minorSize) bits[at] = w;
      at += majorMove;
      r += s.rise;
      if (r >= s.den) {
        r -= s.den;
        minor += s.sMinor;
        at += minorMove;
      }
    }
  }

  // One line in the canvas's pen; `pattern` is the pattern position at its first pixel. Returns the
  // position after its last step, for the next segment of an outline.
  i64 Stroke(i64 x0, i64 y0, i64 x1, i64 y1, i64 pattern) {
    const TPen& pen = c_.Pen;
    const i64 steps = std::max(x1 > x0 ? x1 - x0 : x0 - x1, y1 > y0 ? y1 - y0 : y0 - y1);
    if (pen.Style == psClear) return pattern + steps;
    const int width = PenWidth();
    if (width > 1) {
      WideLine(x0, y0, x1, y1, width);
      return pattern + steps;
    }
    const uint32_t penWord = ColorToPixel(pen.Color);
    if (pen.Style == psSolid) {
      if (xor_)
        WalkLine(x0, y0, x1, y1, 0, [&](i64 x, i64 y, i64) { Put(x, y, pen.Color); });
      else
        CopyLine(x0, y0, x1, y1, [penWord](i64) { return penWord; });
      return pattern + steps;
    }
    // The steps come one after another, so the place in the pattern just moves on.
    const i64 period = static_cast<i64>(Pattern(pen.Style).size());
    const uint32_t marks = PatternBits(pen.Style);
    const bool solidBack = c_.Brush.Style == bsSolid;
    const TColor penColor = pen.Color, backColor = c_.Brush.Color;
    const uint32_t backWord = solidBack ? ColorToPixel(backColor) : 0;
    i64 at = -1;
    const auto on = [&](i64 i) {
      if (at < 0) at = (pattern + i) % period;
      const bool mark = (marks >> at) & 1;
      if (++at == period) at = 0;
      return mark;
    };
    if (xor_) {
      WalkLine(x0, y0, x1, y1, 0, [&](i64 x, i64 y, i64 i) {
        if (on(i))
          Put(x, y, penColor);
        else if (solidBack)
          Put(x, y, backColor);
      });
    } else {
      CopyLine(x0, y0, x1, y1, [&](i64 i) { return on(i) ? penWord : backWord; });
    }
    return pattern + steps;
  }

  // Outline width of the canvas's pen; 0 for a clear pen.
  int PenWidth() const {
    if (c_.Pen.Style == psClear) return 0;
    return std::clamp(c_.Pen.Width, 1, kMaxPenWidth);
  }

  // An exclusive-or primitive draws its outline first so that the marks keep the fill off it; a copying
  // one fills first so that the outline lies on top.
  template <class Outline, class Fill>
  void OutlineAndFill(Outline&& outline, Fill&& fill) {
    if (xor_) {
      outline();
      fill();
    } else {
      fill();
      outline();
    }
  }

  void Rectangle(i64 l, i64 t, i64 r, i64 b) {
    const int w = PenWidth();
    const bool styled = w == 1 && c_.Pen.Style != psSolid && r - l >= 2 && b - t >= 2;
    const TColor pen = c_.Pen.Color;
    OutlineAndFill(
        [&] {
          if (styled) {  // walk the border clockwise so that the pattern runs around it
            i64 p = Stroke(l, t, r - 1, t, 0);
            p = Stroke(r - 1, t, r - 1, b - 1, p);
            p = Stroke(r - 1, b - 1, l, b - 1, p);
            Stroke(l, b - 1, l, t, p);
            return;
          }
          if (w == 0) return;
          for (i64 y = std::max<i64>(t, 0), end = std::min<i64>(b, h_); y < end; ++y) {
            if (y < t + w || y >= b - w) {
              Span(l, r, y, pen);
            } else {
              const i64 leftEnd = std::min(l + w, r);
              Span(l, leftEnd, y, pen);
              Span(std::max(r - w, leftEnd), r, y, pen);
            }
          }
        },
        [&] {
          const i64 inset = styled ? 1 : w;
          for (i64 y = std::max<i64>(t + inset, 0), end = std::min<i64>(b - inset, h_); y < end; ++y)
            BrushSpan(c_.Brush, l + inset, r - inset, y);
        });
  }

  // The ellipse is the set of pixels whose centres lie inside the ellipse inscribed in the box, every
  // row of the box keeping at least its middle pixel(s); rows are mirrored so that it is symmetric. The
  // outline is the part of that set within `width` pixels of its outside, horizontally or vertically.
  void Ellipse(i64 l, i64 t, i64 r, i64 b) {
    const i64 W = r - l, H = b - t;
    const i64 vy0 = std::max<i64>(t, 0), vy1 = std::min<i64>(b, h_);
    if (vy0 >= vy1 || l >= w_ || r <= 0) return;
    const int w = PenWidth();
    using Row = TCanvas::EllipseRow;
    std::vector<Row>& rows = c_.ellipseRows_;
    // Inside the bitmap the rows depend on the box's size and the pen's width alone, and are kept,
    // relative to the box's top-left corner, for the sizes met.
    const bool inside = l >= 0 && r <= w_ && t >= 0 && b <= h_;
    const TCanvas::EllipseShape* shape = nullptr;
    if (inside)
      for (const TCanvas::EllipseShape& s : c_.ellipseShapes_)
        if (s.width == W && s.height == H && s.penWidth == w) shape = &s;
    if (shape) {
      rows.clear();
      for (const Row& q : shape->rows) rows.push_back({t + q.y, l + q.x0, l + q.x1, l + q.in0, l + q.in1});
    } else {
      EllipseRows(l, t, r, b, w, vy0, vy1, rows);
      if (inside) {
        if (c_.ellipseShapes_.size() >= 16) c_.ellipseShapes_.clear();
        TCanvas::EllipseShape& s = c_.ellipseShapes_.emplace_back();
        s.width = W;
        s.height = H;
        s.penWidth = w;
        for (const Row& q : rows) s.rows.push_back({q.y - t, q.x0 - l, q.x1 - l, q.in0 - l, q.in1 - l});
      }
    }

    const bool styled = w == 1 && c_.Pen.Style != psSolid;
    const TColor pen = c_.Pen.Color;
    OutlineAndFill(
        [&] {
          if (w == 0) return;
          if (!styled) {
            for (const Row& row : rows) {
              if (row.in0 > row.in1) {
                Span(row.x0, row.x1 + 1, row.y, pen);
              } else {
                Span(row.x0, row.in0, row.y, pen);
                Span(row.in1 + 1, row.x1 + 1, row.y, pen);
              }
            }
            return;
          }
          // A styled outline takes its pattern in order of angle about the centre, counterclockwise on
          // the screen from the right; only the visible part is counted. Inside the bitmap that order
          // depends on the box's size alone, and is kept for the sizes met.
          if (inside)
            for (const TCanvas::EllipseOrder& o : c_.ellipseOrders_)
              if (o.width == W && o.height == H) {
                auto dot = OutlineDots();
                for (const auto& [x, y] : o.dots) dot(l + x, t + y);
                return;
              }
          std::vector<std::pair<double, std::pair<i64, i64>>>& dots = c_.ellipseDots_;
          dots.clear();
          const auto add = [&](i64 x0, i64 x1, i64 y) {
            for (i64 x = std::max<i64>(x0, 0), end = std::min<i64>(x1, w_); x < end; ++x) {
              const double ax = static_cast<double>(2 * (x - l) + 1 - W);
              const double ay = static_cast<double>(2 * (y - t) + 1 - H);
              dots.push_back({std::atan2(-ay / static_cast<double>(H), ax / static_cast<double>(W)), {x, y}});
            }
          };
          for (const Row& row : rows) {
            if (row.in0 > row.in1) {
              add(row.x0, row.x1 + 1, row.y);
            } else {
              add(row.x0, row.in0, row.y);
              add(row.in1 + 1, row.x1 + 1, row.y);
            }
          }
          std::sort(dots.begin(), dots.end(), [](const auto& a, const auto& b) {
            constexpr double kTurn = 2 * std::numbers::pi;
            return (a.first < 0 ? a.first + kTurn : a.first) < (b.first < 0 ? b.first + kTurn : b.first);
          });
          auto dot = OutlineDots();
          for (const auto& d : dots) dot(d.second.first, d.second.second);
          if (inside) {
            if (c_.ellipseOrders_.size() >= 16) c_.ellipseOrders_.clear();
            TCanvas::EllipseOrder& o = c_.ellipseOrders_.emplace_back();
            o.width = W;
            o.height = H;
            for (const auto& d : dots) o.dots.push_back({d.second.first - l, d.second.second - t});
          }
        },
        [&] {
          for (const Row& row : rows)
            if (row.in0 <= row.in1) BrushSpan(c_.Brush, row.in0, row.in1 + 1, row.y);
        });
  }

 private:
  // The rows vy0 .. vy1-1 of the ellipse in the box (l, t, r, b) outlined by a pen `w` wide: each
  // row's pixels and its interior (empty when in0 > in1).
  void EllipseRows(i64 l, i64 t, i64 r, i64 b, int w, i64 vy0, i64 vy1, std::vector<TCanvas::EllipseRow>& rows) {
    const i64 W = r - l, H = b - t;
    // Spans of the rows that the visible rows' outlines depend on.
    const i64 sy0 = std::max(t, vy0 - w), sy1 = std::min(b, vy1 + w);
    std::vector<std::pair<i64, i64>>& spans = c_.ellipseSpans_;
    spans.resize(static_cast<size_t>(sy1 - sy0));
    for (i64 y = sy0; y < sy1; ++y) {
      const double dy = static_cast<double>(2 * (y - t) + 1 - H) / static_cast<double>(H);
      const double half = static_cast<double>(W) / 2 * std::sqrt(std::max(0.0, 1 - dy * dy));
      i64 right = static_cast<i64>(std::floor(static_cast<double>(W) / 2 - 0.5 + half + 1e-9));
      right = std::clamp(right, W / 2, W - 1);
      spans[static_cast<size_t>(y - sy0)] = {l + (W - 1 - right), l + right};
    }
    const auto span = [&](i64 y) { return spans[static_cast<size_t>(y - sy0)]; };

    rows.clear();
    for (i64 y = vy0; y < vy1; ++y) {
      auto [x0, x1] = span(y);
      i64 in0 = x0 + w, in1 = x1 - w;
      for (i64 j = 1; j <= w && in0 <= in1; ++j) {
        if (y - j < t || y + j >= b) {
          in0 = 1;
          in1 = 0;
          break;
        }
        in0 = std::max({in0, span(y - j).first, span(y + j).first});
        in1 = std::min({in1, span(y - j).second, span(y + j).second});
      }
      rows.push_back({y, x0, x1, in0, in1});
    }
  }

  // A line in a round brush `width` pixels across, centred on each pixel of the line. The union of
  // those brushes is one run of pixels per row, so each pixel is painted once.
  void WideLine(i64 x0, i64 y0, i64 x1, i64 y1, int width) {
    // The brush covers offsets -below..above on both axes; for an even width its centre lies half a
    // pixel up and left of the line's pixel. Row dy of the brush covers columns ext[dy].first..second:
    // the (dx, dy) with (2dx + e)² + (2dy + e)² <= width².
    const int below = width / 2, above = (width - 1) / 2, e = width % 2 == 0 ? 1 : 0;
    std::vector<std::pair<int, int>> ext;
    for (int dy = -below; dy <= above; ++dy) {
      const int rem = width * width - (2 * dy + e) * (2 * dy + e);
      int s = static_cast<int>(std::sqrt(static_cast<double>(rem)));
      while (s * s > rem) --s;
      while ((s + 1) * (s + 1) <= rem) ++s;
      ext.push_back({-((s + e) / 2), (s - e) / 2});
    }
    std::vector<std::pair<i64, i64>> runs(static_cast<size_t>(h_),
                                          {std::numeric_limits<i64>::max(), std::numeric_limits<i64>::min()});
    WalkLine(x0, y0, x1, y1, below + 1, [&](i64 x, i64 y, i64) {
      for (i64 dy = std::max<i64>(-below, -y), end = std::min<i64>(above, h_ - 1 - y); dy <= end; ++dy) {
        auto& run = runs[static_cast<size_t>(y + dy)];
        const auto& cols = ext[static_cast<size_t>(dy + below)];
        run.first = std::min(run.first, x + cols.first);
        run.second = std::max(run.second, x + cols.second);
      }
    });
    for (i64 y = 0; y < h_; ++y) {
      const auto& run = runs[static_cast<size_t>(y)];
      if (run.first <= run.second) Span(run.first, run.second + 1, y, c_.Pen.Color);
    }
  }

  TCanvas& c_;
  bool xor_;
  int w_ = 0;
  int h_ = 0;
  uint32_t* bits_ = nullptr;
  i64 stride_ = 0;
};

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  Raster(*this, Pen.Mode).Stroke(penPos_.x, penPos_.y, x, y, 0);
  penPos_ = {x, y};
}

void TCanvas::Polyline(const TPoint* pts, int n) {
  Raster r(*this, Pen.Mode);
  int64_t pattern = 0;
  for (int i = 1; i < n; ++i) pattern = r.Stroke(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, pattern);
}

void TCanvas::Polygon(const TPoint* pts, int n) {
  Raster r(*this, Pen.Mode);
  if (n <= 0) return;
  const TRegion region(pts, n);
  r.OutlineAndFill(
      [&] {
        int64_t pattern = 0;
        for (int i = 0; i < n; ++i) {
          const TPoint& a = pts[i];
          const TPoint& b = pts[(i + 1) % n];
          pattern = r.Stroke(a.x, a.y, b.x, b.y, pattern);
        }
      },
      [&] { r.FillRegion(region, Brush); });
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  Raster r(*this, Pen.Mode);
  const int64_t l = std::min(left, right), rr = std::max(left, right);
  const int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  if (l < rr && t < b) r.Rectangle(l, t, rr, b);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  Raster r(*this, Pen.Mode);
  const int64_t l = std::min(left, right), rr = std::max(left, right);
  const int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  if (l < rr && t < b) r.Ellipse(l, t, rr, b);
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
  Raster r(*this, pmCopy);
  for (int64_t y = std::max(top, 0), end = std::min(bottom, r.Height()); y < end; ++y)
    r.BrushSpan(Brush, left, right, y);
}

void TCanvas::FillRegion(const TRegion& region, const TBrush& brush) {
  Raster(*this, pmCopy).FillRegion(region, brush);
}

TColor TCanvas::Pixel(int x, int y) const {
  const QImage& img = bmp_->image_;
  if (img.isNull() || x < 0 || y < 0 || x >= img.width() || y >= img.height()) return clInvalid;
  return PixelToColor(reinterpret_cast<const uint32_t*>(img.constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, TColor c) { Raster(*this, pmCopy).Put(x, y, c); }

void TCanvas::CopyFrom565(const TBitmap565& buffer, const TRect& src, int dstX, int dstY) {
  Raster r(*this, pmCopy);
  int64_t sx = src.Left, sy = src.Top, dx = dstX, dy = dstY;
  int64_t w = int64_t{src.Right} - src.Left, h = int64_t{src.Bottom} - src.Top;
  if (!ClipAxis(sx, dx, w, buffer.Width(), r.Width()) || !ClipAxis(sy, dy, h, buffer.Height(), r.Height()))
    return;
  for (int64_t j = 0; j < h; ++j) {
    const uint16_t* in = buffer.ScanLine(static_cast<int>(sy + j)) + sx;
    uint32_t* out = r.Row(dy + j) + dx;
    for (int64_t i = 0; i < w; ++i) out[i] = ColorToPixel(Expand565(in[i]));
  }
}

void TCanvas::CopyRect(const TRect& dst, const TBitmap& src, const TRect& srcRect) {
  Raster r(*this, pmCopy);
  if (src.image_.isNull()) return;
  int64_t sx = srcRect.Left, sy = srcRect.Top, dx = dst.Left, dy = dst.Top;
  int64_t w = std::min(int64_t{dst.Right} - dst.Left, int64_t{srcRect.Right} - srcRect.Left);
  int64_t h = std::min(int64_t{dst.Bottom} - dst.Top, int64_t{srcRect.Bottom} - srcRect.Top);
  if (!ClipAxis(sx, dx, w, src.image_.width(), r.Width()) ||
      !ClipAxis(sy, dy, h, src.image_.height(), r.Height()))
    return;
  // Within one bitmap, rows are taken in the order that reads each before it is overwritten.
  const bool upward = &src == bmp_ && dy > sy;
  for (int64_t k = 0; k < h; ++k) {
    const int64_t j = upward ? h - 1 - k : k;
    const uint32_t* in =
        reinterpret_cast<const uint32_t*>(src.image_.constScanLine(static_cast<int>(sy + j))) + sx;
    std::memmove(r.Row(dy + j) + dx, in, static_cast<size_t>(w) * sizeof(uint32_t));
  }
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_),
      height_(other.height_),
      image_(other.image_),
      generation_(other.generation_),
      canvas_(other.canvas_) {
  canvas_.bmp_ = this;
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    image_ = other.image_;
    generation_ = std::max(generation_, other.generation_) + 1;
    canvas_ = other.canvas_;
    canvas_.bmp_ = this;
  }
  return *this;
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  QImage image;
  if (width > 0 && height > 0) {
    image = QImage(width, height, QImage::Format_RGB32);
    if (image.isNull()) throw std::length_error("TBitmap::SetSize: no memory for the image");
    image.fill(ColorToPixel(clWhite));
    if (!image_.isNull()) {
      const int w = std::min(width, image_.width()), h = std::min(height, image_.height());
      for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), image_.constScanLine(y), static_cast<size_t>(w) * 4);
    }
  }
  image_ = std::move(image);
  width_ = width;
  height_ = height;
  Touch();
}

bool TBitmap::LoadFromFile(const std::string& gbkPath) {
  QImage image(QString::fromStdString(core::ToNativePath(gbkPath)));
  if (image.isNull()) return false;
  image_ = image.convertToFormat(QImage::Format_RGB32);
  width_ = image_.width();
  height_ = image_.height();
  Touch();
  return true;
}

uint32_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= height_ || image_.isNull())
    throw std::out_of_range("TBitmap::ScanLine: row outside the bitmap");
  return reinterpret_cast<uint32_t*>(image_.scanLine(y));
}

const uint32_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_ || image_.isNull())
    throw std::out_of_range("TBitmap::ScanLine: row outside the bitmap");
  return reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
}

}  // namespace draw
