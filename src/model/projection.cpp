#include "model/projection.h"

#include <algorithm>
#include <cmath>

#include "model/lookup.h"
#include "model/records.h"
#include "platform/core/pixels.h"

namespace model {

namespace {

constexpr double kPi6 = 0.5235987755982988;     // pi/6
constexpr double k5Pi6 = 2.6179938779914944;    // 5pi/6
constexpr double k7Pi6 = 3.665191429188092;     // 7pi/6
constexpr double k11Pi6 = 5.759586531581287;    // 11pi/6
constexpr double kTwoPi = 6.283185307179586;

// One coordinate of the ground point under the pixel (px, py), in the isometric projection: the
// line through the pixel along the other axis's image (angle `across`) crosses the line through the
// origin along this axis's image (angle `along`); the crossing's distance from the origin in model
// units is the value, negative when the crossing lies nearer the axis's negative end (1000 pixels
// out at angle `negativeEnd`, above the origin) than its positive end (at `positiveEnd`, below).
// Angles are of y-up screen vectors. False when the lines do not cross.
bool IsometricAxisValue(const Engine& e, int px, int py, double across, double along,
                        double negativeEnd, double positiveEnd, float& value) {
  const float x0 = float(px), y0 = -float(py);
  const float ox = float(e.originX), oy = -float(e.originY);
  const Line2D a = MakeLine2D(x0, y0, float(x0 + 1000 * std::cos(across)), y0 + 500, lkLine);
  const Line2D b = MakeLine2D(ox, oy, float(ox + 1000 * std::cos(along)), oy + 500, lkLine);
  float cx, cy;
  if (!CrossLines2D(a, b, cx, cy)) return false;
  cy = -cy;
  value = ScreenDistance(e.originX, e.originY, cx, cy) / e.scale;
  const float d1 = ScreenDistance(e.originX + 1000 * std::cos(negativeEnd), e.originY - 500, cx, cy);
  const float d2 = ScreenDistance(e.originX + 1000 * std::cos(positiveEnd), e.originY + 500, cx, cy);
  if (d1 < d2) value = -value;
  return true;
}

}  // namespace

void UnprojectPoint(const Engine& e, int projection, int sx, int sy, float& x, float& y) {
  if (projection == pjOblique) {
    // Not the exact inverse: 1.414·2.0 against 1/(1.414·0.25) brings y back as 0.9997·y.
    const long long dx = static_cast<long long>(sx) - e.originX;
    const long long dy = static_cast<long long>(e.originY) - sy;
    x = float(dx - dy) / e.scale;
    y = float(dy * 1.414 * 2.0 / e.scale);
  } else if (projection == pjIsometric) {
    // x: across along the y axis's image onto the x axis's image; its positive end lies down-left.
    // y: across along the x axis's image onto the y axis's image; its positive end lies down-right.
    float vx, vy;
    if (IsometricAxisValue(e, sx, sy, k5Pi6, kPi6, kPi6, k7Pi6, vx)) x = vx;
    if (IsometricAxisValue(e, sx, sy, kPi6, k5Pi6, k5Pi6, k11Pi6, vy)) y = vy;
  }
}

float AxisScreenAngle(const Engine& e, int axis) {
  float v[3] = {0, 0, 0};
  if (axis >= 0 && axis <= 2) v[axis] = 10;
  float sx = float(e.originX), sy = float(e.originY);
  ProjectToScreen(e, e.projection, v[0], v[1], v[2], sx, sy);
  return DirectionAngle(float(e.originX), float(e.originY), sx, sy);
}

void CircleScreenPolygon(const Engine& e, Point3 start, Point3 centre, Point3 axis, float step,
                         bool closed, Engine::yuan& target) {
  const int room = closed ? kCirclePolyCapacity - 1 : kCirclePolyCapacity;
  int count = 0;
  for (float theta = 0; theta < kTwoPi && count < room; theta += step) {
    const Point3 q = RotateAboutAxis(start, centre, axis, theta);
    float sx = 0, sy = 0;
    ProjectToScreen(e, e.projection, q.x, q.y, q.z, sx, sy);
    target.screenXY[2 * count] = core::TruncToInt(sx);
    target.screenXY[2 * count + 1] = core::TruncToInt(sy);
    ++count;
  }
  if (closed && count > 0) {
    target.screenXY[2 * count] = target.screenXY[0];
    target.screenXY[2 * count + 1] = target.screenXY[1];
    ++count;
  }
  target.polyCount = count;
}

void YuanScreenPolygon(const Engine& e, int slot, Engine::yuan& target) {
  target.polyCount = 0;
  if (slot < 0 || slot >= kTableSize || !e.yuanPool[slot]) return;
  const Engine::yuan& y = *e.yuanPool[slot];
  const int ci = FindDot(e, y.point1Name);
  if (ci < 0) return;
  const Engine::dot& c = *e.dotPool[ci];
  const Point3 centre{c.x, c.y, c.z};
  CircleScreenPolygon(e, CircleStartPoint(centre, y.a, y.b, y.radius), centre, {y.a, y.b, y.c},
                      y.angleStep, true, target);
}

void RotateYuanPolygon(Engine& e, int slot, int pointSlot) {
  if (slot < 0 || slot >= kTableSize || !e.yuanPool[slot]) return;
  if (pointSlot < 0 || pointSlot >= kTableSize || !e.dotPool[pointSlot]) return;
  Engine::yuan& y = *e.yuanPool[slot];
  const Engine::dot& p = *e.dotPool[pointSlot];
  float px = 0, py = 0;
  ProjectToScreen(e, e.projection, p.x, p.y, p.z, px, py);

  const int n = std::clamp(y.polyCount, 0, kCirclePolyCapacity);
  int k = 0;
  float best = 0;
  for (int i = 0; i < n / 2; ++i) {
    const float d = ScreenDistance(y.screenXY[2 * i], y.screenXY[2 * i + 1], px, py);
    if (d > best) {
      best = d;
      k = i;
    }
  }
  if (k == 0) return;
  std::rotate(y.screenXY.begin(), y.screenXY.begin() + 2 * k, y.screenXY.begin() + 2 * n);
}

}  // namespace model
