// What lies under the mouse on the drawing surface.
#include "editing/hit_tests.h"

#include <algorithm>
#include <cmath>

#include "model/geometry.h"
#include "model/lookup.h"
#include "model/projection.h"
#include "model/records.h"
#include "platform/core/pixels.h"
#include "platform/draw/region.h"
#include "view/frames.h"

namespace editing {

namespace {

constexpr float kLineEndExclusion = 3.0f;
constexpr float kLineReach = 500.0f;
// A numerator in pixels squared, not a distance: IsNearLine divides it by the line's length to get
// the bound it compares with.
constexpr float kLineCloseness = 30.0f;
constexpr float kCircleCloseness = 2.0f;
constexpr float kCornerHalfWidth = 5.0f;
constexpr float kAxisHandleLength = 1.5f;

void Screen(const model::Engine& e, float x, float y, float z, float& sx, float& sy) {
  model::ProjectToScreen(e, e.projection, x, y, z, sx, sy);
}

// The two screen ends of a solid's or sphere's axis line; false when the line is missing.
bool AxisEnds(const model::Engine& e, const std::string& name, float& x1, float& y1, float& x2, float& y2) {
  // The axis is referred to by name, so its slot is looked up on each call and checked for range
  // and for a record before use.
  const int slot = model::FindLine(e, name);
  if (slot < 0 || slot >= model::kTableSize || !e.linePool[static_cast<size_t>(slot)]) return false;
  const auto& l = *e.linePool[static_cast<size_t>(slot)];
  Screen(e, l.x1, l.y1, l.z1, x1, y1);
  Screen(e, l.x2, l.y2, l.z2, x2, y2);
  return true;
}

}  // namespace

bool IsNearPoint(const model::Engine& e, const model::Engine::dot& p, int x, int y, bool wholePixels,
                 float tolerance, bool strict) {
  float sx = 0, sy = 0;
  Screen(e, p.x, p.y, p.z, sx, sy);
  // Truncating before measuring can change the answer: a projected x of 104.9 becomes 104, so a
  // mouse at 99 on the same row is exactly 5 away and hits with tolerance 5 unless strict, while
  // the exact distance of 5.9 would miss.
  if (wholePixels) {
    sx = static_cast<float>(core::TruncToInt(sx));
    sy = static_cast<float>(core::TruncToInt(sy));
  }
  const float d = model::ScreenDistance(sx, sy, x, y);
  return strict ? d < tolerance : d <= tolerance;
}

bool IsNearLine(const model::Engine& e, const model::Engine::line& l, int x, int y, float epsilon) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Screen(e, l.x1, l.y1, l.z1, x1, y1);
  Screen(e, l.x2, l.y2, l.z2, x2, y2);
  // Ends less than a pixel apart give no direction worth the name; the closeness bound 30/L would
  // grow without limit for a segment.
  if (!(model::ScreenDistance(x1, y1, x2, y2) >= 1.0f)) return false;
  if (l.kind == model::lkRay || l.kind == model::lkLine) {
    const float a = model::DirectionAngle(x1, y1, x2, y2);
    const float px = x1, py = y1;
    // Screen y grows downward, so the sine is subtracted: a direction of 90 degrees puts the far
    // end 500 pixels above the first. The backward end of a full line takes the opposite signs.
    x2 = px + kLineReach * std::cos(a);
    y2 = py - kLineReach * std::sin(a);
    if (l.kind == model::lkLine) {
      x1 = px - kLineReach * std::cos(a);
      y1 = py + kLineReach * std::sin(a);
    }
  }
  const float d1 = model::ScreenDistance(x1, y1, x, y);
  const float d2 = model::ScreenDistance(x2, y2, x, y);
  // Measured after the extension, so a ray counts as 500 pixels long against epsilon and gets a
  // closeness bound of 30 / 500 = 0.06.
  const float len = model::ScreenDistance(x1, y1, x2, y2);
  // d1 + d2 exceeds len by about 2h²/len for a mouse h pixels beside the middle. Dividing the
  // bound by len cancels the length: at 100 pixels the excess h²/50 must stay below 0.3, so h is
  // under about 3.9, and much the same holds for longer lines. The accepted band narrows toward
  // the ends.
  return len > epsilon && d1 > kLineEndExclusion && d2 > kLineEndExclusion &&
         d1 + d2 - len < kLineCloseness / len;
}

int CircleEdgeNear(const model::Engine::yuan& c, int x, int y, float tolerance) {
  const int n = std::min(c.polyCount, model::kCirclePolyCapacity);
  // Points are stored as x, y pairs, and fewer than two leave no edge to test. The edge from the
  // last point back to the first is not tried, so it counts only if the cache repeats the first
  // point at its end.
  for (int j = 0; j + 1 < n; ++j) {
    const float ax = static_cast<float>(c.screenXY[static_cast<size_t>(2 * j)]);
    const float ay = static_cast<float>(c.screenXY[static_cast<size_t>(2 * j + 1)]);
    const float bx = static_cast<float>(c.screenXY[static_cast<size_t>(2 * j + 2)]);
    const float by = static_cast<float>(c.screenXY[static_cast<size_t>(2 * j + 3)]);
    const float d1 = model::ScreenDistance(ax, ay, x, y);
    const float d2 = model::ScreenDistance(bx, by, x, y);
    const float len = model::ScreenDistance(ax, ay, bx, by);
    // The bound is fixed, so the reach grows with the edge: with tolerance 2, a mouse beside the
    // middle of a 10-pixel edge hits within about 3.3 pixels, and beside a 40-pixel edge within
    // about 6.4.
    if (d1 + d2 - len < tolerance) return j;
  }
  return -1;
}

bool IsNearCircle(const model::Engine::yuan& c, int x, int y, int& segment) {
  const int j = CircleEdgeNear(c, x, y, kCircleCloseness);
  if (j < 0) return false;
  // Written only on a hit; after a miss the caller's value is unchanged.
  segment = j;
  return true;
}

bool IsNearCircle(const model::Engine::yuan& c, int x, int y) {
  int segment = 0;
  return IsNearCircle(c, x, y, segment);
}

bool IsInPlane(const model::Engine::mian& m, int x, int y) {
  const int n = std::min(m.polyCount, model::kMaxPlaneVertices);
  // Fewer than three vertices enclose no area, and this also stops a zero or negative count before
  // the array is filled.
  if (n < 3) return false;
  draw::TPoint pts[model::kMaxPlaneVertices];
  for (int i = 0; i < n; ++i) {
    pts[i].x = core::TruncToInt(m.screenXY[static_cast<size_t>(2 * i)]);
    pts[i].y = core::TruncToInt(m.screenXY[static_cast<size_t>(2 * i + 1)]);
  }
  return draw::PolygonContains(pts, static_cast<size_t>(n), x, y);
}

bool IsInDevice(const model::Engine::fxbl& d, int x, int y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // Edges are excluded, and a rectangle whose left exceeds its right, or top its bottom, contains
  // no point.
  return d.left < fx && fx < d.right && d.top < fy && fy < d.bottom;
}

bool IsInLabel(int left, int top, int right, int bottom, int x, int y) {
  return left < x && x < right && top < y && y < bottom;
}

bool SolidGrabPoint(const model::Engine& e, const model::Engine::yuanzui& s, int& gx, int& gy) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!AxisEnds(e, s.axisLineName, x1, y1, x2, y2)) return false;
  gx = core::TruncToInt((x1 + x2) * 0.5f);
  gy = core::TruncToInt((y1 + y2) * 0.5f);
  return true;
}

bool SphereGrabPoint(const model::Engine& e, const model::Engine::qiu& q, int& gx, int& gy) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!AxisEnds(e, q.axisLineName, x1, y1, x2, y2)) return false;
  gx = core::TruncToInt((x1 + x2) * 0.5f);
  // The height is a quarter of the way from the first axis end to the second, while x is the
  // midpoint: ends at y 100 and 200 give 125, where SolidGrabPoint gives 150.
  gy = core::TruncToInt((y2 - y1) * 0.25f + y1);
  return true;
}

bool IsOnDeviceCorner(const model::Engine::fxbl& d, int corner, int x, int y) {
  float cx = 0, cy = 0;
  switch (corner) {
    case 1: cx = d.left, cy = d.top; break;
    case 2: cx = d.left, cy = d.bottom; break;
    case 3: cx = d.right, cy = d.top; break;
    case 4: cx = d.right, cy = d.bottom; break;
    default: return false;
  }
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // The axes are tested separately, so the grab area is a square: an offset of 4 by 4 hits
  // although it is about 5.7 pixels away.
  return cx - kCornerHalfWidth < fx && fx < cx + kCornerHalfWidth && cy - kCornerHalfWidth < fy &&
         fy < cy + kCornerHalfWidth;
}

bool RadiusHandle(const model::Engine& e, const model::Engine::yuanzui& s, bool second, int& hx, int& hy) {
  const int slot = model::FindDot(e, second ? s.point2Name : s.point1Name);
  if (slot < 0 || slot >= model::kTableSize || !e.dotPool[static_cast<size_t>(slot)]) return false;
  const auto& d = *e.dotPool[static_cast<size_t>(slot)];
  float px = 0, py = 0;
  Screen(e, d.x, d.y, d.z, px, py);
  // The handle sits to the right of the projected axis point, with the radius scaled directly and
  // not projected: px 300, radius 2 and scale 40 give 380.
  hx = core::TruncToInt(px + (second ? s.radius2 : s.radius1) * e.scale);
  hy = core::TruncToInt(py);
  return true;
}

bool IsOnRadiusHandle(const model::Engine& e, const model::Engine::yuanzui& s, bool second, int x, int y) {
  int hx = 0, hy = 0;
  return RadiusHandle(e, s, second, hx, hy) && model::ScreenDistance(hx, hy, x, y) < kHandleTolerance;
}

int AxisHandleAt(const model::Engine& e, int x, int y) {
  float sx = 0, sy = 0;
  Screen(e, e.selPointXYZ[0], e.selPointXYZ[1], e.selPointXYZ[2], sx, sy);
  for (int k = 0; k < 3; ++k) {
    float v[3] = {0, 0, 0};
    // A point on axis k is projected from the model origin, and its screen offset from there is
    // then carried to the selected point. With the origin at (400, 300), an end projected to (460,
    // 300) and the point at (200, 150), the handle lies at (260, 150).
    v[k] = kAxisHandleLength * view::AxisUnitFactor(e, k);
    float vx = 0, vy = 0;
    Screen(e, v[0], v[1], v[2], vx, vy);
    const float hx = sx + (vx - static_cast<float>(e.originX));
    const float hy = sy + (vy - static_cast<float>(e.originY));
    if (model::ScreenDistance(hx, hy, x, y) < kHandleTolerance) return k + 1;
  }
  return 0;
}

}  // namespace editing
