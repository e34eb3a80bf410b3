#include "platform/draw/region.h"

#include <algorithm>

namespace draw {

namespace {

// xc = ax + (y - ay)·(bx - ax) / (by - ay) for an edge that is not level, as num / den with den > 0,
// exactly in the integer type Int.
template <class Int>
void Crossing(const TPoint& a, const TPoint& b, int y, Int& num, Int& den) {
  num = Int(a.x) * (Int(b.y) - a.y) + (Int(y) - a.y) * (Int(b.x) - a.x);
  den = Int(b.y) - a.y;
  if (den < 0) {
    num = -num;
    den = -den;
  }
}

// The first column at or right of xc.
template <class Int>
int64_t StartColumn(const TPoint& a, const TPoint& b, int y) {
  Int num, den;
  Crossing(a, b, y, num, den);
  Int q = num / den;
  if (num % den != 0 && num > 0) ++q;  // division truncates; round up for positive fractions
  return static_cast<int64_t>(q);      // |xc| <= the largest |x| of the edge, so it fits
}

// Whether that first column is at most x: xc <= x.
template <class Int>
bool StartsBy(const TPoint& a, const TPoint& b, int y, int x) {
  Int num, den;
  Crossing(a, b, y, num, den);
  return num <= Int(x) * den;
}

// The products of two int coordinates can need more than 64 bits; with every coordinate within
// ±2^30 all the arithmetic above fits in them.
bool Narrow(int v) { return v > -(1 << 30) && v < (1 << 30); }
bool Narrow(const TPoint& a, const TPoint& b, int y, int x = 0) {
  return Narrow(a.x) && Narrow(a.y) && Narrow(b.x) && Narrow(b.y) && Narrow(y) && Narrow(x);
}

// Whether the edge a-b crosses row y: an edge counts for the rows from its upper end down to, but
// not including, its lower end, so a row through a vertex meets each of its edges once or not at
// all, and level edges never.
bool CrossesRow(const TPoint& a, const TPoint& b, int y) {
  return std::min(a.y, b.y) <= y && std::max(a.y, b.y) > y;
}

// Where the edge a-b crosses row y, as the first column at or right of the crossing; false when it
// does not cross the row.
bool EdgeStart(const TPoint& a, const TPoint& b, int y, int64_t& start) {
  if (!CrossesRow(a, b, y)) return false;
  start = Narrow(a, b, y) ? StartColumn<int64_t>(a, b, y) : StartColumn<__int128>(a, b, y);
  return true;
}

// Whether the edge a-b crosses row y with its first column at or left of x.
bool EdgeStartsBy(const TPoint& a, const TPoint& b, int y, int x) {
  if (!CrossesRow(a, b, y)) return false;
  return Narrow(a, b, y, x) ? StartsBy<int64_t>(a, b, y, x) : StartsBy<__int128>(a, b, y, x);
}

}  // namespace

TRegion::TRegion(const TPoint* pts, int n) : pts_(pts, pts + std::max(n, 0)) {}

TRegion::TRegion(std::vector<TPoint> pts) : pts_(std::move(pts)) {}

TRect TRegion::Bounds() const {
  if (pts_.size() < 3) return {};
  TRect r{pts_[0].x, pts_[0].y, pts_[0].x, pts_[0].y};
  for (const TPoint& p : pts_) {
    r.Left = std::min(r.Left, p.x);
    r.Top = std::min(r.Top, p.y);
    r.Right = std::max(r.Right, p.x);
    r.Bottom = std::max(r.Bottom, p.y);
  }
  return r;
}

void TRegion::RowStarts(int y, std::vector<int64_t>& starts) const {
  starts.clear();
  const size_t n = pts_.size();
  if (n < 3) return;
  int64_t s;
  for (size_t i = 0; i < n; ++i)
    if (EdgeStart(pts_[i], pts_[(i + 1) % n], y, s)) starts.push_back(s);
  std::sort(starts.begin(), starts.end());
}

bool PolygonContains(const TPoint* pts, size_t n, int x, int y) {
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0; i < n; ++i)
    if (EdgeStartsBy(pts[i], pts[i + 1 < n ? i + 1 : 0], y, x)) inside = !inside;
  return inside;
}

bool TRegion::Contains(int x, int y) const { return PolygonContains(pts_.data(), pts_.size(), x, y); }

}  // namespace draw
