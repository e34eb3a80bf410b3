#include "model/visibility.h"

#include <algorithm>
#include <cmath>

#include "model/lookup.h"
#include "model/projection.h"
#include "model/records.h"
#include "platform/core/pixels.h"
#include "platform/draw/region.h"

namespace model {

namespace {

// Screen position of a model point through its view coordinates: X = originX + u·scale,
// Y = originY − v·scale (float pixels, y down).
void ViewPixel(const Engine& e, Point3 p, float& x, float& y) {
  float u = 0, v = 0;
  ProjectPoint(e.projection, p.x, p.y, p.z, u, v);
  x = e.originX + u * e.scale;
  y = e.originY - v * e.scale;
}

// Fills the outline part of `p` for the polygon face m: its corners' pixels, the lengths of its
// edges and the box of its pixels. No outline when a vertex point is missing.
void PrepareOutline(const Engine& e, const Engine::mian& m, HidingPlane& p) {
  const int n = std::clamp(m.vertexCount, 0, kMaxPlaneVertices);
  // Recomputation stores the coordinates of every vertex point of a defined face; they are used
  // when present, which spares a lookup by name per corner.
  const bool stored = m.defined == 1 && m.polyCount == n;
  for (int i = 0; i < n; ++i) {
    Point3 at;
    if (stored) {
      at = {m.polyXYZ[3 * i], m.polyXYZ[3 * i + 1], m.polyXYZ[3 * i + 2]};
    } else {
      const int d = FindDot(e, m.vertexNames[i]);
      if (d < 0) return;
      const Engine::dot& q = *e.dotPool[d];
      at = {q.x, q.y, q.z};
    }
    float x, y;
    ViewPixel(e, at, x, y);
    p.corner[i] = {core::TruncToInt(x), core::TruncToInt(y)};
  }
  p.corners = n;
  p.box = {};
  for (int j = 0; j < n; ++j) {
    const draw::TPoint& a = p.corner[j];
    const draw::TPoint& b = p.corner[j + 1 < n ? j + 1 : 0];
    p.edgeLength[j] = ScreenDistance(a.x, a.y, b.x, b.y);
    p.edgeReach[j] = PixelEdgeReach(p.edgeLength[j]);
  }
  if (n >= 3) {
    // The alternate rule keeps every pixel of the region within the corners' columns and rows,
    // short of the last ones.
    p.box = {p.corner[0].x, p.corner[0].y, p.corner[0].x, p.corner[0].y};
    for (int i = 1; i < n; ++i) {
      p.box.Left = std::min(p.box.Left, p.corner[i].x);
      p.box.Top = std::min(p.box.Top, p.corner[i].y);
      p.box.Right = std::max(p.box.Right, p.corner[i].x);
      p.box.Bottom = std::max(p.box.Bottom, p.corner[i].y);
    }
  }
  p.outlined = true;
}

HidingPlane Prepare(const Engine& e, const Engine::mian& m, const Point3* view) {
  HidingPlane p;
  p.kind = m.kind;
  p.a = m.a;
  p.b = m.b;
  p.c = m.c;
  p.d = m.d;
  if (view) p.alongView = double(m.a) * view->x + double(m.b) * view->y + double(m.c) * view->z;
  if (m.kind == pkPolygon) PrepareOutline(e, m, p);
  return p;
}

// Whether the face's outline on screen leaves the pixel (cx, cy) uncovered: true when it lies on
// an edge (within 0.1 pixel by the triangle sum) or outside the polygon, or when a vertex point is
// missing so that no outline exists.
bool OutsideFace(const HidingPlane& p, float cx, float cy) {
  if (!p.outlined) return true;
  const int x = core::TruncToInt(cx), y = core::TruncToInt(cy);
  // Outside the box the pixel is outside the polygon, whether on an edge or not.
  if (x < p.box.Left || x >= p.box.Right || y < p.box.Top || y >= p.box.Bottom) return true;
  const int n = p.corners;
  for (int j = 0; j < n; ++j)
    if (OnPixelEdge(p.corner[j], p.corner[j + 1 < n ? j + 1 : 0], p.edgeLength[j], p.edgeReach[j], cx, cy))
      return true;
  return !draw::PolygonContains(p.corner, static_cast<size_t>(n), x, y);
}

// Whether the plane hides the point from a viewer along `view` (none: nothing is hidden).
bool Hides(const Engine& e, const HidingPlane& m, const Point3* view, float x, float y, float z) {
  const double s = double(m.a) * x + double(m.b) * y + double(m.c) * z + m.d;
  if (std::fabs(s) < 0.05) return false;  // on the plane: a face never hides its own points
  if (!view) return false;
  const Point3& v = *view;
  const double den = m.alongView;
  if (std::fabs(den) < 0.00001) return false;  // the face is seen edge-on

  const double t = -s / den;
  const Point3 p{x, y, z};
  const Point3 c{float(x + t * v.x), float(y + t * v.y), float(z + t * v.z)};
  if (!PointInLineExtent(lkRay, c, p, {x + v.x, y + v.y, z + v.z})) return false;  // behind the point

  if (m.kind == pkTemporary) return true;
  if (m.kind != pkPolygon) return false;
  // The crossing lies on the view ray, so its image is the point's own image.
  float cx, cy;
  ViewPixel(e, c, cx, cy);
  return !OutsideFace(m, cx, cy);
}

// Fills reachPerUnit and reachBase of a polygon face (see HidingPlane). The crossing c = p + t·v
// with |t| <= (|a| + |b| + |c|)·m + |d|) / |alongView|; its image differs from p's by t times the
// image of v (zero but for rounding) and by the rounding of both images, bounded here with a
// wide margin, plus two pixels for the truncation to the box's whole pixels.
void PrepareReach(const Engine& e, const Point3& view, HidingPlane& p) {
  float vu = 0, vv = 0;
  ProjectPoint(e.projection, view.x, view.y, view.z, vu, vv);
  const double reachOfView = std::max({std::fabs(view.x), std::fabs(view.y), std::fabs(view.z)});
  const double imageOfView = std::max(std::fabs(vu), std::fabs(vv)) + 1e-6 * reachOfView;
  const double scale = std::fabs(e.scale);
  const double origin = std::max(std::abs(double(e.originX)), std::abs(double(e.originY)));
  const double den = std::fabs(p.alongView);
  const double tPerUnit = (std::fabs(p.a) + std::fabs(p.b) + std::fabs(p.c)) / den * 1.001;
  const double tBase = std::fabs(p.d) / den * 1.001;
  constexpr double kRounding = 1e-5;
  p.reachPerUnit = 1.01 * (scale * imageOfView * tPerUnit + kRounding * scale * (2 + tPerUnit * reachOfView));
  p.reachBase = 1.01 * (scale * imageOfView * tBase + kRounding * (scale * tBase * reachOfView + origin)) + 2;
}

}  // namespace

HidingPlanes::HidingPlanes(const Engine& e) : e_(e) {
  if (!ViewVector(e.projection, view_)) return;  // nothing is hidden
  const int n = std::clamp(e.mianCount, 0, kTempPlaneSlot);
  for (int i = 0; i < n; ++i) {
    const Engine::mian* m = e.mianPool[i].get();
    if (!m || m->visible != 1 || m->defined != 1) continue;
    HidingPlane p = Prepare(e, *m, &view_);
    // Planes that never hide: seen edge-on, of a kind other than face or temporary plane, or a face
    // without an outline.
    if (std::fabs(p.alongView) < 0.00001) continue;
    if (p.kind == pkPolygon) {
      if (!p.outlined) continue;
      PrepareReach(e, view_, p);
      faces_.push_back(static_cast<int>(planes_.size()));
    } else if (p.kind == pkTemporary) {
      unbounded_.push_back(static_cast<int>(planes_.size()));
    } else {
      continue;
    }
    planes_.push_back(p);
  }
  BuildGrid();
}

void HidingPlanes::BuildGrid() {
  // Each face's box grown by its reach for points within kGridUnits.
  struct Box {
    double left, top, right, bottom;
  };
  std::vector<Box> boxes;
  Box all{0, 0, 0, 0};
  for (int f : faces_) {
    const HidingPlane& p = planes_[f];
    const double reach = p.reachPerUnit * kGridUnits + p.reachBase;
    const Box b{p.box.Left - reach, p.box.Top - reach, p.box.Right + reach, p.box.Bottom + reach};
    if (!(b.right - b.left < 1e6 && b.bottom - b.top < 1e6)) continue;  // huge or not finite: off the grid
    all = boxes.empty() ? b
                        : Box{std::min(all.left, b.left), std::min(all.top, b.top),
                              std::max(all.right, b.right), std::max(all.bottom, b.bottom)};
    boxes.push_back(b);
  }
  if (boxes.size() != faces_.size() || boxes.empty()) return;  // no grid: every face is looked at
  // At most 64 cells along each side.
  constexpr int kCells = 64;
  cellSize_ = std::max({16.0, (all.right - all.left) / kCells, (all.bottom - all.top) / kCells}) * 1.001;
  perCell_ = 1 / cellSize_;
  gridLeft_ = all.left;
  gridTop_ = all.top;
  columns_ = std::min(kCells, static_cast<int>((all.right - all.left) * perCell_) + 1);
  rows_ = std::min(kCells, static_cast<int>((all.bottom - all.top) * perCell_) + 1);
  // Positions map to cells monotonically, so a box's cells hold every position inside it.
  const auto cellRange = [&](const Box& b, int& c0, int& c1, int& r0, int& r1) {
    c0 = std::clamp(static_cast<int>((b.left - gridLeft_) * perCell_), 0, columns_ - 1);
    c1 = std::clamp(static_cast<int>((b.right - gridLeft_) * perCell_), 0, columns_ - 1);
    r0 = std::clamp(static_cast<int>((b.top - gridTop_) * perCell_), 0, rows_ - 1);
    r1 = std::clamp(static_cast<int>((b.bottom - gridTop_) * perCell_), 0, rows_ - 1);
  };
  cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  for (const Box& b : boxes) {
    int c0, c1, r0, r1;
    cellRange(b, c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ++cellStart_[static_cast<size_t>(r) * columns_ + c + 1];
  }
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellFaces_.resize(static_cast<size_t>(cellStart_.back()));
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t k = 0; k < boxes.size(); ++k) {
    int c0, c1, r0, r1;
    cellRange(boxes[k], c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        cellFaces_[static_cast<size_t>(fill[static_cast<size_t>(r) * columns_ + c]++)] = faces_[k];
  }
}

bool HidingPlanes::Hidden(int plane, double m, float px, float py, float x, float y, float z) const {
  const HidingPlane& p = planes_[static_cast<size_t>(plane)];
  if (p.kind == pkPolygon) {
    // Far from the face's outline on screen: not hidden by it. (A comparison with a number that
    // is not finite skips nothing.)
    const double reach = p.reachPerUnit * m + p.reachBase;
    if (px < p.box.Left - reach || px > p.box.Right + reach || py < p.box.Top - reach ||
        py > p.box.Bottom + reach)
      return false;
  }
  return Hides(e_, p, &view_, x, y, z);
}

bool HidingPlanes::PointVisible(float x, float y, float z) const {
  const double m = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
  float px = 0, py = 0;
  ViewPixel(e_, {x, y, z}, px, py);
  for (int p : unbounded_)
    if (Hidden(p, m, px, py, x, y, z)) return false;
  // A point within the grid's reach and area: only the faces its cell lists can reach it.
  const double column = (px - gridLeft_) * perCell_, row = (py - gridTop_) * perCell_;
  if (!cellStart_.empty() && m <= kGridUnits && column >= 0 && column < columns_ && row >= 0 && row < rows_) {
    const size_t cell = static_cast<size_t>(row) * columns_ + static_cast<size_t>(column);
    for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
      if (Hidden(cellFaces_[static_cast<size_t>(k)], m, px, py, x, y, z)) return false;
    return true;
  }
  for (int p : faces_)
    if (Hidden(p, m, px, py, x, y, z)) return false;
  return true;
}

bool ViewVector(int projection, Point3& v) {
  if (projection == pjOblique) {
    float u = 0, w = 0;
    ProjectPoint(pjOblique, 100, 100, 100, u, w);
    v = {u - 100, -100, w - 100};
    return true;
  }
  if (projection == pjIsometric) {
    v = {100, 100, 100};
    return true;
  }
  return false;
}

bool PointVisibleToMian(const Engine& e, float x, float y, float z, int slot) {
  if (slot < 0 || slot >= kTableSize || !e.mianPool[slot]) return true;
  Point3 v;
  const Point3* view = ViewVector(e.projection, v) ? &v : nullptr;
  return !Hides(e, Prepare(e, *e.mianPool[slot], view), view, x, y, z);
}

bool PointVisible(const Engine& e, float x, float y, float z) {
  return HidingPlanes(e).PointVisible(x, y, z);
}

}  // namespace model
