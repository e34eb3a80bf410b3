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

bool NumberIn(int number, const FacesInView::Face& face) {
  for (int i = 0; i < face.names; ++i)
    if (face.nameNumber[i] == number) return true;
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

model::Segment2D ViewSegment(int projection, Point3 a, Point3 b) {
  float u1 = 0, v1 = 0, u2 = 0, v2 = 0;
  model::ProjectPoint(projection, a.x, a.y, a.z, u1, v1);
  model::ProjectPoint(projection, b.x, b.y, b.z, u2, v2);
  return model::MakeSegment2D(u1, v1, u2, v2);
}

Point3 Corner(const Engine::mian& m, int i) {
  return {m.polyXYZ[3 * i], m.polyXYZ[3 * i + 1], m.polyXYZ[3 * i + 2]};
}

}  // namespace

FacesInView::FacesInView(const Engine& e) : hiding_(e) {
  const int planes = std::clamp(e.mianCount, 0, model::kTempPlaneSlot);
  for (int f = 0; f < planes; ++f) {
    const Engine::mian* m = e.mianPool[f].get();
    if (!m || m->visible != 1 || m->defined != 1 || m->kind != model::pkPolygon) continue;
    Face& face = faces_.emplace_back();
    face.slot = f;
    face.record = m;
    face.names = std::clamp(m->vertexCount, 0, model::kMaxPlaneVertices);
    for (int i = 0; i < face.names; ++i)
      face.nameNumber[i] =
          nameNumbers_.try_emplace(m->vertexNames[i], static_cast<int>(nameNumbers_.size())).first->second;
    Near& near = nears_.emplace_back();
    // The face's corners as recomputation stored them, one per vertex name.
    face.edges = std::min(face.names, std::clamp(m->polyCount, 0, model::kPlanePolyCapacity));
    for (int j = 0; j < face.edges; ++j) {
      face.edge[j] = ViewSegment(e.projection, Corner(*m, j), Corner(*m, j + 1 < face.edges ? j + 1 : 0));
      const model::SegmentBounds& s = face.edge[j].bounds;
      near.left = j == 0 ? s.left : std::min(near.left, s.left);
      near.right = j == 0 ? s.right : std::max(near.right, s.right);
      near.bottom = j == 0 ? s.bottom : std::min(near.bottom, s.bottom);
      near.top = j == 0 ? s.top : std::max(near.top, s.top);
      near.slack = std::max(near.slack, s.slack);
      if (s.steep) near.steepSlack = std::max(near.steepSlack, s.slack + 0.5 * s.reach);
    }
    near.a = m->a;
    near.b = m->b;
    near.c = m->c;
    near.d = m->d;
    face.outline = model::MakeFaceOnOutline(e, f);
  }
}

int FacesInView::NameNumber(std::string_view name) const {
  const auto it = nameNumbers_.find(name);
  return it == nameNumbers_.end() ? -1 : it->second;
}

bool LineCrossFace(const Engine& e, int kind, Point3 p1, Point3 p2, int slot, Point3& out) {
  if (slot < 0 || slot >= model::kTableSize || !e.mianPool[slot]) return false;
  Point3 c;
  if (!LineCrossMian(e, p1, p2, slot, c)) return false;
  if (!model::PointInLineExtent(kind, c, p1, p2) || !model::PointInMian(e, c, slot)) return false;
  out = c;
  return true;
}

void DrawLineHidden(Engine& e, int slot) { DrawLineHidden(e, slot, FacesInView(e)); }

void DrawLineHidden(Engine& e, int slot, const FacesInView& faces) {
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
  const model::Segment2D image = ViewSegment(projection, p1, p2);

  std::vector<Point3> pts;
  pts.reserve(Engine::kLineSegmentCapacity);
  pts.push_back(p1);
  auto room = [&] { return static_cast<int>(pts.size()) - 1 < kMaxCrossings; };

  // Whether a point of the line lies so far beyond an end that the segment's extent test refuses
  // it: d beyond an end makes the sum of its distances from the ends exceed their distance by 2d,
  // and the test allows 0.001 (the margins cover the rounding of the three distances).
  const double ux = double(p2.x) - p1.x, uy = double(p2.y) - p1.y, uz = double(p2.z) - p1.z;
  const double span = std::sqrt(ux * ux + uy * uy + uz * uz), perSpan = 1 / span;
  auto beyondEnds = [&](Point3 c) {
    if (!(span > 0)) return false;
    const double along =
        ((c.x - double(p1.x)) * ux + (c.y - double(p1.y)) * uy + (c.z - double(p1.z)) * uz) * perSpan;
    const double past = along < 0 ? -along : along - span;
    return past > 0.001 + 1e-5 * (span + past);
  };

  // The line's end names by their numbers among the faces' vertex names.
  const int end1 = faces.NameNumber(l.end1Name), end2 = faces.NameNumber(l.end2Name);
  const std::vector<FacesInView::Near>& nears = faces.Nears();
  for (size_t k = 0; k < nears.size(); ++k) {
    if (!room()) break;
    const FacesInView::Near& box = nears[k];
    const FacesInView::Face& face = faces.Faces()[k];
    // Whether the face holds the line's ends, looked up when a crossing needs it.
    int holds = -1;  // bit 1: the first end, bit 2: the second
    auto endsHeld = [&] {
      if (holds < 0) holds = (NumberIn(end1, face) ? 1 : 0) | (NumberIn(end2, face) ? 2 : 0);
      return holds;
    };
    // Far from every edge's box, the line crosses none of them (see model::CrossingSlack).
    const model::SegmentBounds& line = image.bounds;
    const double reach =
        line.slack + (line.steep ? std::max(box.slack, box.steepSlack + 0.5 * line.reach) : box.slack);
    const bool near = !(line.left - box.right > reach || box.left - line.right > reach ||
                        line.bottom - box.top > reach || box.bottom - line.top > reach);
    for (int j = 0; near && j < face.edges && room(); ++j) {
      if (!model::SegmentsMayCross(line, face.edge[j].bounds)) continue;
      if (endsHeld() == 3) break;  // the line lies in the face
      const int a = face.nameNumber[j], b = face.nameNumber[j + 1 < face.edges ? j + 1 : 0];
      if (a == end1 || a == end2 || b == end1 || b == end2) continue;
      float cx, cy;
      if (model::CrossSegments2D(image, face.edge[j], cx, cy))
        pts.push_back(SplitPoint(projection, p1, p2, u, image.line.x1, image.line.y1, image.line.x2,
                                 image.line.y2, cx, cy));
    }
    // Where the line pierces the face.
    Point3 c;
    if (room() && LineCrossPlane(box.a, box.b, box.c, box.d, p1, p2, c) && !beyondEnds(c) &&
        model::PointInMian(e, c, face.outline) && model::PointInLineExtent(model::lkSegment, c, p1, p2) &&
        endsHeld() == 0)
      pts.push_back(c);
  }

  // Order the crossings along the line by their distance from a point far behind its start
  // (selection sort; ties keep the earlier point).
  const Point3 from = Along(p1, u, -500);
  std::vector<float> dist(pts.size());
  for (size_t i = 1; i < pts.size(); ++i) dist[i] = model::PointDistance(from, pts[i]);
  for (size_t i = 1; i < pts.size(); ++i) {
    // The first least distance, chosen without branches (the comparisons follow no pattern).
    size_t best = i;
    float least = dist[i];
    for (size_t k = i + 1; k < pts.size(); ++k) {
      const bool less = dist[k] < least;
      best = less ? k : best;
      least = less ? dist[k] : least;
    }
    std::swap(pts[i], pts[best]);
    std::swap(dist[i], dist[best]);
  }
  pts.push_back(p2);

  const model::HidingPlanes& hiding = faces.Hiding();
  // Each split point ends one piece and starts the next.
  float x2 = 0, y2 = 0;
  model::ProjectToScreen(e, projection, pts[0].x, pts[0].y, pts[0].z, x2, y2);
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    Engine::LineSegment& s = e.lineSegments[k];
    const float x1 = x2, y1 = y2;
    x2 = y2 = 0;
    model::ProjectToScreen(e, projection, pts[k + 1].x, pts[k + 1].y, pts[k + 1].z, x2, y2);
    s.x1 = core::TruncToInt(x1);
    s.y1 = core::TruncToInt(y1);
    s.x2 = core::TruncToInt(x2);
    s.y2 = core::TruncToInt(y2);
    const Point3 mid{(pts[k].x + pts[k + 1].x) / 2, (pts[k].y + pts[k + 1].y) / 2,
                     (pts[k].z + pts[k + 1].z) / 2};
    s.style = hiding.PointVisible(mid.x, mid.y, mid.z) ? 0 : 2;
  }
  e.lineSegmentCount = static_cast<int>(pts.size()) - 1;
}

// --- Outlines of solids ---------------------------------------------------------------------

namespace {

// DistPointLine2D with the line's direction angle alpha worked out already.
float DistPointLineAt(float qx, float qy, float a, float b, float alpha) {
  const float beta = model::DirectionAngle(a, b, qx, qy);
  float delta = std::fabs(alpha - beta);
  if (delta > kPi) delta = static_cast<float>(delta - kPi);
  return static_cast<float>(model::ScreenDistance(a, b, qx, qy) * std::sin(delta));
}

}  // namespace

float DistPointLine2D(float qx, float qy, float a, float b, float c, float d) {
  return DistPointLineAt(qx, qy, a, b, model::DirectionAngle(a, b, c, d));
}

int CrossedEdge(const Engine& e, int circle, int k, float x, float y) {
  const Engine::yuan* c = CircleAt(e, circle);
  if (!c) return -1;
  const int n = PolyCount(*c);
  if (k < 0 || k >= n) return -1;
  const auto& xy = c->screenXY;
  const model::Line2D ray = model::MakeLine2D(x, y, xy[2 * k], xy[2 * k + 1], model::lkSegment);
  const model::SegmentBounds rayBounds = model::BoundsOf(x, y, xy[2 * k], xy[2 * k + 1]);
  for (int g = 0; g < n; ++g) {
    const int next = g + 1 < n ? g + 1 : 0;
    if (g == k || g + 1 == k || (k == 0 && g == n - 1)) continue;
    const float gx = xy[2 * g], gy = xy[2 * g + 1], nx = xy[2 * next], ny = xy[2 * next + 1];
    if (!model::SegmentsMayCross(rayBounds, model::BoundsOf(gx, gy, nx, ny))) continue;
    const model::Line2D edge = model::MakeLine2D(gx, gy, nx, ny, model::lkSegment);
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
  const float alpha = model::DirectionAngle(a, b, c, d);
  for (int i = 0; i < n; ++i) {
    const float dist = DistPointLineAt(y->screenXY[2 * i], y->screenXY[2 * i + 1], a, b, alpha);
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
  draw::TPoint corners[model::kCirclePolyCapacity];
  for (int i = 0; i < n; ++i) corners[i] = {c->screenXY[2 * i], c->screenXY[2 * i + 1]};
  if (draw::PolygonContains(corners, static_cast<size_t>(n), core::TruncToInt(x), core::TruncToInt(y)))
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
