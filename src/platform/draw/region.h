// A polygon region on integer vertices with the alternate (even-odd) rule. One inclusion rule serves
// both the point test and filling: pixel (x, y) belongs to the region when the horizontal ray from the
// point (x, y) crosses the polygon's edges an odd number of times. Whole coordinates name pixel centres,
// as they do for lines, so a fill stays within an outline drawn through the same vertices. Ties are
// settled half-open: an edge holds the rows from its upper end to just above its lower end, and a
// crossing exactly at x counts as left of the pixel. So a square (0,0)-(10,0)-(10,10)-(0,10) holds
// columns and rows 0..9, and polygons that share an edge share none of its pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw/types.h"

namespace draw {

// Whether pixel (x, y) lies in the polygon pts[0 .. n-1] by the rule above; what TRegion::Contains
// answers, without making a region.
bool PolygonContains(const TPoint* pts, size_t n, int x, int y);

class TRegion {
 public:
  TRegion() = default;
  TRegion(const TPoint* pts, int n);
  explicit TRegion(std::vector<TPoint> pts);

  const std::vector<TPoint>& Points() const { return pts_; }
  bool Contains(int x, int y) const;
  // Columns Left..Right-1 and rows Top..Bottom-1 hold every pixel of the region (all 0 for fewer
  // than 3 points).
  TRect Bounds() const;
  // For row y, the edge crossings as the first column at or right of each crossing, sorted.
  // The region's pixels on the row are the columns [starts[0], starts[1]), [starts[2], starts[3]), ...
  void RowStarts(int y, std::vector<int64_t>& starts) const;

 private:
  std::vector<TPoint> pts_;
};

}  // namespace draw
