#include "view/hidden_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/lookup.h"
#include "model/projection.h"
#include "model/records.h"
#include "model/visibility.h"
#include "platform/core/pixels.h"
#include "platform/draw/region.h"
#include "view/faces.h"

namespace view {

namespace {

using model::Engine;
using model::Point3;

constexpr double kPi = 3.141592653589793;
// Split points of one line: its two ends and at most this many crossings between them.
constexpr int kMaxCrossings = Engine::kLineSegmentCapacity - 2;

Engine::yuan* CircleAt(Engine& e, int slot) {
  return slot >= 0 && slot < model::kTableSize ? e.yuanPool[slot].get() : nullptr;
}
const Engine::yuan* CircleAt(const Engine& e, int slot) {
  return slot >= 0 && slot < model::kTableSize ? e.yuanPool[slot].get() : nullptr;
}

int PolyCount(const Engine::yuan& y) { return std::clamp(y.polyCount, 0, model::kCirclePolyCapacity); }

// Turns the polygon so that it starts at point `first`, wrapping with its own count.
void TurnPolygon(Engine::yuan& y, int first) {
  const int n = PolyCount(y);
  if (n == 0) return;
  first %= n;
  std::rotate(y.screenXY.begin(), y.screenXY.begin() + 2 * first, y.screenXY.begin() + 2 * n);
}

bool NameIn(const std::string& name, const Engine::mian& m, int n) {
  for (int i = 0; i < n; ++i)
    if (m.vertexNames[i] == name) return true;
  return false;
}

Point3 Along(Point3 p, Point3 u, float t) { return {p.x + t * u.x, p.y + t * u.y, p.z + t * u.z}; }

// The point of the line P1 -> P1 + |.|·u whose view ray passes through the model point under the
// view-plane point (cx, cy), the crossing of the line's image (pu1, pv1) -> (pu2, pv2) with an edge.
Point3 SplitPoint(int projection, Point3 p1, Point3 p2, Point3 u, float pu1, float pv1, float pu2, float pv2,
                  float cx, float cy) {
  Point3 v;
  model::ViewVector(projection, v);
  const Point3 at =
      projection == model::pjOblique ? Point3{cx, 0, cy} : Point3{0, cx * 1.1547344f, cx * 0.57735f + cy};
  const float den = v.y * u.x - v.x * u.y;
  if (std::fabs(den) > 0.1f) {
    const float q = (at.x * v.y - at.y * v.x + v.x * p1.y - v.y * p1.x) / den;
    return Along(p1, u, q);
  }
  // The line runs (nearly) along the view vector's x-y direction, or along z: the formula above
  // would divide by (nearly) zero. The image of the line is an affine image, so the crossing's
  // ratio along the image is its ratio along the line.
  const float du = pu2 - pu1, dv = pv2 - pv1;
  const float len2 = du * du + dv * dv;
  const float r = len2 > 0 ? ((cx - pu1) * du + (cy - pv1) * dv) / len2 : 0.0f;
  return {p1.x + r * (p2.x - p1.x), p1.y + r * (p2.y - p1.y), p1.z + r * (p2.z - p1.z)};
}

model::Line2D ViewSegment(int projection, Point3 a, Point3 b) {
  float u1 = 0, v1 = 0, u2 = 0, v2 = 0;
  model::ProjectPoint(projection, a.x, a.y, a.z, u1, v1);
  model::ProjectPoint(projection, b.x, b.y, b.z, u2, v2);
  return model::MakeLine2D(u1, v1, u2, v2, model::lkSegment);
}

}  // namespace

bool LineCrossFace(const Engine& e, int kind, Point3 p1, Point3 p2, int slot, Point3& out) {
  if (slot < 0 || slot >= model::kTableSize || !e.mianPool[slot]) return false;
  Point3 c;
  if (!LineCrossMian(e, p1, p2, slot, c)) return false;
  if (!model::PointInLineExtent(kind, c, p1, p2) || !model::PointInMian(e, c, slot)) return false;
  out = c;
  return true;
}

void DrawLineHidden(Engine& e, int slot) {
  e.lineSegmentCount = 0;
  if (slot < 0 || slot >= model::kTableSize || !e.linePool[slot]) return;
  const Engine::line& l = *e.linePool[slot];

  // The record is only read; the extended ends live here.
  Point3 p1{l.x1, l.y1, l.z1}, p2{l.x2, l.y2, l.z2};
  const float len = model::PointDistance(p1, p2);
  const Point3 u = len > 0 ? Point3{(p2.x - p1.x) / len, (p2.y - p1.y) / len, (p2.z - p1.z) / len} : Point3{};
  if (l.kind == model::lkRay || l.kind == model::lkLine) p2 = Along(p2, u, 50);
  if (l.kind == model::lkLine) p1 = Along(p1, u, -50);

  const int projection = e.projection;
  const model::Line2D image = ViewSegment(projection, p1, p2);

  std::vector<Point3> pts;
  pts.reserve(Engine::kLineSegmentCapacity);
  pts.push_back(p1);
  auto room = [&] { return static_cast<int>(pts.size()) - 1 < kMaxCrossings; };

  const int planes = std::clamp(e.mianCount, 0, model::kTempPlaneSlot);
  for (int f = 0; f < planes && room(); ++f) {
    const Engine::mian* m = e.mianPool[f].get();
    if (!m || m->visible != 1 || m->defined != 1 || m->kind != model::pkPolygon) continue;
    const int names = std::clamp(m->vertexCount, 0, model::kMaxPlaneVertices);
    const bool has1 = NameIn(l.end1Name, *m, names), has2 = NameIn(l.end2Name, *m, names);
    if (has1 && has2) continue;  // the line lies in the face

    // The face's corners as recomputation stored them, one per vertex name.
    const int n = std::min(names, std::clamp(m->polyCount, 0, model::kPlanePolyCapacity));
    for (int j = 0; j < n && room(); ++j) {
      const int k = j + 1 < n ? j + 1 : 0;
      const std::string& a = m->vertexNames[j];
      const std::string& b = m->vertexNames[k];
      if (a == l.end1Name || a == l.end2Name || b == l.end1Name || b == l.end2Name) continue;
      const Point3 va{m->polyXYZ[3 * j], m->polyXYZ[3 * j + 1], m->polyXYZ[3 * j + 2]};
      const Point3 vb{m->polyXYZ[3 * k], m->polyXYZ[3 * k + 1], m->polyXYZ[3 * k + 2]};
      float cx, cy;
      if (model::CrossLines2D(image, ViewSegment(projection, va, vb), cx, cy))
        pts.push_back(SplitPoint(projection, p1, p2, u, image.x1, image.y1, image.x2, image.y2, cx, cy));
    }
    Point3 c;
    if (!has1 && !has2 && room() && LineCrossFace(e, model::lkSegment, p1, p2, f, c)) pts.push_back(c);
  }

  // Order the crossings along the line (selection sort; ties keep the earlier point).
  const Point3 from = Along(p1, u, -500);
  for (size_t i = 1; i < pts.size(); ++i) {
    size_t best = i;
    float bestDist = model::PointDistance(from, pts[i]);
    for (size_t k = i + 1; k < pts.size(); ++k) {
      const float d = model::PointDistance(from, pts[k]);
      if (d < bestDist) {
        best = k;
        bestDist = d;
      }
    }
    std::swap(pts[i], pts[best]);
  }
  pts.push_back(p2);

  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    Engine::LineSegment& s = e.lineSegments[k];
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    model::ProjectToScreen(e, projection, pts[k].x, pts[k].y, pts[k].z, x1, y1);
    model::ProjectToScreen(e, projection, pts[k + 1].x, pts[k + 1].y, pts[k + 1].z, x2, y2);
    s.x1 = core::TruncToInt(x1);
    s.y1 = core::TruncToInt(y1);
    s.x2 = core::TruncToInt(x2);
    s.y2 = core::TruncToInt(y2);
    const Point3 mid{(pts[k].x + pts[k + 1].x) / 2, (pts[k].y + pts[k + 1].y) / 2,
                     (pts[k].z + pts[k + 1].z) / 2};
    s.style = model::PointVisible(e, mid.x, mid.y, mid.z) ? 0 : 2;
  }
  e.lineSegmentCount = static_cast<int>(pts.size()) - 1;
}

// --- Outlines of solids ---------------------------------------------------------------------

float DistPointLine2D(float qx, float qy, float a, float b, float c, float d) {
  const float alpha = model::DirectionAngle(a, b, c, d);
  const float beta = model::DirectionAngle(a, b, qx, qy);
  float delta = std::fabs(alpha - beta);
  if (delta > kPi) delta = static_cast<float>(delta - kPi);
  return static_cast<float>(model::ScreenDistance(a, b, qx, qy) * std::sin(delta));
}

int CrossedEdge(const Engine& e, int circle, int k, float x, float y) {
  const Engine::yuan* c = CircleAt(e, circle);
  if (!c) return -1;
  const int n = PolyCount(*c);
  if (k < 0 || k >= n) return -1;
  const auto& xy = c->screenXY;
  const model::Line2D ray = model::MakeLine2D(x, y, xy[2 * k], xy[2 * k + 1], model::lkSegment);
  for (int g = 0; g < n; ++g) {
    const int next = g + 1 < n ? g + 1 : 0;
    if (g == k || g + 1 == k || (k == 0 && g == n - 1)) continue;
    const model::Line2D edge =
        model::MakeLine2D(xy[2 * g], xy[2 * g + 1], xy[2 * next], xy[2 * next + 1], model::lkSegment);
    float cx, cy;
    if (model::CrossLines2D(ray, edge, cx, cy)) return g;
  }
  return -1;
}

int SeekTangentVertex(const Engine& e, int circle, int k, float x, float y, int depth) {
  const Engine::yuan* c = CircleAt(e, circle);
  const int n = c ? PolyCount(*c) : 0;
  for (;; ++depth) {
    int r = CrossedEdge(e, circle, k, x, y);
    if (r == -1) return k;
    const int gap = std::abs(r - k);
    if (gap == 1 || gap == n - 1) return r;
    if (gap < n / 2) {
      k = (k + r) / 2;
    } else {
      // The two indices straddle the wrap-around: bisect across it.
      if (n / 2 < r)
        r -= n;
      else if (n / 2 < k)
        k -= n;
      k = (k + r) / 2;
      if (k < 0) k += n;
    }
    if (depth >= 10) return k;
  }
}

bool RotateYuanFromLine(Engine& e, int circle, int circle2, float a, float b, float c, float d, float& ex,
                        float& ey) {
  Engine::yuan* y = CircleAt(e, circle);
  if (!y) return false;
  const int n = PolyCount(*y);
  int far = -1;
  float best = 0;
  for (int i = 0; i < n; ++i) {
    const float dist = DistPointLine2D(y->screenXY[2 * i], y->screenXY[2 * i + 1], a, b, c, d);
    if (dist > best) {
      best = dist;
      far = i;
    }
  }
  if (far < 0) return false;
  ex = static_cast<float>(y->screenXY[2 * far]);
  ey = static_cast<float>(y->screenXY[2 * far + 1]);
  if (far == 0) return true;
  TurnPolygon(*y, far);
  if (Engine::yuan* y2 = CircleAt(e, circle2)) TurnPolygon(*y2, far);
  return true;
}

bool TangentIndices(Engine& e, int circle, int circle2, float a, float b, float x, float y, int& i0,
                    int& i1) {
  const Engine::yuan* c = CircleAt(e, circle);
  if (!c) return false;
  const int n = PolyCount(*c);
  std::vector<draw::TPoint> corners(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) corners[i] = {c->screenXY[2 * i], c->screenXY[2 * i + 1]};
  if (draw::TRegion(std::move(corners)).Contains(core::TruncToInt(x), core::TruncToInt(y)))
    return false;  // a point inside the curve sees no tangent
  float ex, ey;
  if (!RotateYuanFromLine(e, circle, circle2, a, b, x, y, ex, ey)) return false;
  i0 = SeekTangentVertex(e, circle, 0, x, y, 0);
  i1 = SeekTangentVertex(e, circle, n / 2, x, y, 0);
  if (i1 < i0) std::swap(i0, i1);
  return true;
}

int SolidOutline(Engine& e, int outlineCase, int circle, int circle2, int a, int b, int c, int d,
                 SolidOutlineResult& out) {
  Engine::yuan* base = CircleAt(e, circle);
  if (!base) return 0;
  const float fa = static_cast<float>(a), fb = static_cast<float>(b);
  const float fc = static_cast<float>(c), fd = static_cast<float>(d);

  if (outlineCase == 1) {
    float ex, ey;
    if (!RotateYuanFromLine(e, circle, circle2, fa, fb, fc, fd, ex, ey)) return 0;
    out.x[0] = ex;
    out.y[0] = ey;
    out.x[1] = 2 * fa - ex;
    out.y[1] = 2 * fb - ey;
    out.x[2] = ex - fa + fc;
    out.y[2] = ey - fb + fd;
    out.x[3] = fa - ex + fc;
    out.y[3] = fb - ey + fd;
    return 1;
  }
  if (outlineCase != 0 && outlineCase != 2) return 0;

  int i0 = 0, i1 = 0;
  if (!TangentIndices(e, circle, outlineCase == 2 ? circle2 : -1, fa, fb, fc, fd, i0, i1)) return 0;
  out.x[0] = static_cast<float>(base->screenXY[2 * i0]);
  out.y[0] = static_cast<float>(base->screenXY[2 * i0 + 1]);
  out.x[1] = static_cast<float>(base->screenXY[2 * i1]);
  out.y[1] = static_cast<float>(base->screenXY[2 * i1 + 1]);
  // Start the polygons at the first tangent point; the top circle of a frustum is the base scaled
  // about the meeting point, so the same indices mark its tangent points.
  TurnPolygon(*base, i0);
  if (outlineCase == 2)
    if (Engine::yuan* top = CircleAt(e, circle2)) TurnPolygon(*top, i0);
  out.i1 = 0;
  out.i2 = i1 - i0;
  return 1;
}

}  // namespace view
