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

// Whether the face's outline on screen leaves the pixel (cx, cy) uncovered: true when it lies on
// an edge (within 0.1 pixel by the triangle sum) or outside the polygon, or when a vertex point is
// missing so that no outline exists.
bool OutsideFace(const Engine& e, const Engine::mian& m, float cx, float cy) {
  const int n = std::clamp(m.vertexCount, 0, kMaxPlaneVertices);
  // Recomputation stores the coordinates of every vertex point of a defined face; they are used
  // when present, which spares a lookup by name per corner on every test of every redraw.
  const bool stored = m.defined == 1 && m.polyCount == n;
  draw::TPoint corners[kMaxPlaneVertices];
  for (int i = 0; i < n; ++i) {
    Point3 at;
    if (stored) {
      at = {m.polyXYZ[3 * i], m.polyXYZ[3 * i + 1], m.polyXYZ[3 * i + 2]};
    } else {
      const int d = FindDot(e, m.vertexNames[i]);
      if (d < 0) return true;
      const Engine::dot& p = *e.dotPool[d];
      at = {p.x, p.y, p.z};
    }
    float x, y;
    ViewPixel(e, at, x, y);
    corners[i] = {core::TruncToInt(x), core::TruncToInt(y)};
  }
  for (int j = 0; j < n; ++j) {
    const draw::TPoint& a = corners[j];
    const draw::TPoint& b = corners[j + 1 < n ? j + 1 : 0];
    if (ScreenDistance(a.x, a.y, cx, cy) + ScreenDistance(b.x, b.y, cx, cy) - ScreenDistance(a.x, a.y, b.x, b.y) <
        0.1)
      return true;
  }
  return !draw::TRegion(corners, n).Contains(core::TruncToInt(cx), core::TruncToInt(cy));
}

}  // namespace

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
  const Engine::mian& m = *e.mianPool[slot];
  const double s = double(m.a) * x + double(m.b) * y + double(m.c) * z + m.d;
  if (std::fabs(s) < 0.05) return true;  // on the plane: a face never hides its own points

  Point3 v;
  if (!ViewVector(e.projection, v)) return true;
  const double den = double(m.a) * v.x + double(m.b) * v.y + double(m.c) * v.z;
  if (std::fabs(den) < 0.00001) return true;  // the face is seen edge-on

  const double t = -s / den;
  const Point3 p{x, y, z};
  const Point3 c{float(x + t * v.x), float(y + t * v.y), float(z + t * v.z)};
  if (!PointInLineExtent(lkRay, c, p, {x + v.x, y + v.y, z + v.z})) return true;  // behind the point

  if (m.kind == pkTemporary) return false;
  if (m.kind != pkPolygon) return true;
  // The crossing lies on the view ray, so its image is the point's own image.
  float cx, cy;
  ViewPixel(e, c, cx, cy);
  return OutsideFace(e, m, cx, cy);
}

bool PointVisible(const Engine& e, float x, float y, float z) {
  const int n = std::clamp(e.mianCount, 0, kTempPlaneSlot);
  for (int i = 0; i < n; ++i) {
    const Engine::mian* m = e.mianPool[i].get();
    if (m && m->visible == 1 && m->defined == 1 && !PointVisibleToMian(e, x, y, z, i)) return false;
  }
  return true;
}

}  // namespace model
