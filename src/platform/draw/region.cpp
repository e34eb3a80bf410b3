#include "platform/draw/region.h"

#include <algorithm>

namespace draw {

namespace {

// Where the edge a-b crosses row y, as the first column at or right of the crossing. False when the
// edge does not cross the row: an edge counts for the rows from its upper end down to, but not
// including, its lower end, so a row through a vertex meets each of its edges once or not at all.
// Exact integer arithmetic: the products of two int coordinates need more than 64 bits.
bool EdgeStart(const TPoint& a, const TPoint& b, int y, int64_t& start) {
  if (std::min(a.y, b.y) > y || std::max(a.y, b.y) <= y) return false;  // also drops level edges
  using Wide = __int128;
  // xc = ax + (y - ay)·(bx - ax) / (by - ay)
  Wide num = Wide(a.x) * (Wide(b.y) - a.y) + (Wide(y) - a.y) * (Wide(b.x) - a.x);
  Wide den = Wide(b.y) - a.y;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  Wide q = num / den;
  if (num % den != 0 && num > 0) ++q;  // division truncates; round up for positive fractions
  start = static_cast<int64_t>(q);     // |xc| <= the largest |x| of the edge, so it fits
  return true;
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

bool TRegion::Contains(int x, int y) const {
  const size_t n = pts_.size();
  if (n < 3) return false;
  bool inside = false;
  int64_t s;
  for (size_t i = 0; i < n; ++i)
    if (EdgeStart(pts_[i], pts_[(i + 1) % n], y, s) && s <= x) inside = !inside;
  return inside;
}

}  // namespace draw
