#include "view/faces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/visibility.h"
#include "platform/core/pixels.h"
#include "platform/draw/bitmap565.h"
#include "platform/draw/canvas.h"
#include "platform/draw/region.h"
#include "view/draw_helpers.h"

namespace view {

namespace {

using model::Engine;
using model::Point3;

// A polygon face that is filled: an ordinary slot holding a shown, defined, filled polygon.
const Engine::mian* FillableFace(const Engine& e, int slot) {
  const Engine::mian* m = e.mianPool[slot].get();
  if (!m || m->visible != 1 || m->defined != 1 || m->kind != model::pkPolygon || m->filled != 1)
    return nullptr;
  return m;
}

int CornerCount(const Engine::mian& m) { return std::clamp(m.polyCount, 0, model::kPlanePolyCapacity); }

uint16_t FaceValue(const Engine::mian& m) { return draw::ColorTo565(ColorOf(m)); }

// A face to fill: its plane slot and the range of its corners' y, from the least to the greatest
// (the whole range when a corner's y is not a number).
struct FillFace {
  int slot;
  float top, bottom;
};

// One crossing of a scan line with a face's edge.
struct Crossing {
  int x;
  int face;  // plane slot
};

// Gathers the crossings of scan line y with the edges of the given faces. An edge crosses the
// line when exactly one of its ends lies below it (a larger y): so a corner on the line between an
// edge going up and one going down counts once, a corner at a local top twice (an empty span) and
// a local bottom not at all, and a level edge on the line never counts. Every face thus brings an
// even number of crossings to every line, and the spans between them pair up inside the face,
// also where faces meet at a level edge and its corners.
void CollectCrossings(const Engine& e, const std::vector<FillFace>& faces, int y,
                      std::vector<Crossing>& out) {
  out.clear();
  const float fy = static_cast<float>(y);
  for (const FillFace& face : faces) {
    // All corners below the line, or none: no edge crosses it.
    if (fy < face.top || fy >= face.bottom) continue;
    const int slot = face.slot;
    const Engine::mian& m = *e.mianPool[slot];
    const int n = CornerCount(m);
    const float* xy = m.screenXY.data();
    for (int j = 0; j < n; ++j) {
      const int k = j + 1 < n ? j + 1 : 0;
      const float xj = xy[2 * j], yj = xy[2 * j + 1], xk = xy[2 * k], yk = xy[2 * k + 1];
      if ((yj > fy) == (yk > fy)) continue;
      // A corner on the line gives its own x; otherwise the edge is cut where it meets the line.
      const float x = yj == fy ? xj : yk == fy ? xk : xk - (yk - fy) * (xk - xj) / (yk - yj);
      out.push_back({core::TruncToInt(x), slot});
    }
  }
}

// Writes `value` into the pixels of screen columns [from, to) of a buffer row whose column 0 is
// screen column xoff; only columns inside both the view (below `viewRight`) and the row are written.
void WriteRun(uint16_t* row, int rowWidth, int xoff, int viewRight, long long from, long long to,
              uint16_t value) {
  from = std::max({from, 0LL, static_cast<long long>(xoff)});
  to = std::min({to, static_cast<long long>(viewRight), static_cast<long long>(xoff) + rowWidth});
  for (long long x = from; x < to; ++x) row[x - xoff] = value;
}

// The view ray of pixel (p, y) for the view vector v (see PixelRay).
void RayAlong(const Engine& e, Point3 v, float p, float y, Point3& s, Point3& end) {
  const float ox = static_cast<float>(e.originX), oy = static_cast<float>(e.originY);
  if (e.projection == model::pjOblique)
    s = {(p - ox) / e.scale, 0, (oy - y) / e.scale};
  else
    s = {(ox - p) / (0.866f * e.scale), 0, (ox - p) * 0.57735f / e.scale + (oy - y) / e.scale};
  end = {s.x + v.x, s.y + v.y, s.z + v.z};
}

}  // namespace

bool PixelRay(const Engine& e, float p, float y, Point3& s, Point3& end) {
  Point3 v;
  if (!model::ViewVector(e.projection, v)) return false;
  RayAlong(e, v, p, y, s, end);
  return true;
}

int NearestFaceOnRay(const Engine& e, Point3 s, Point3 end, const int* faces, int count) {
  int best = -1;
  float bestDepth = 0;
  for (int i = 0; i < count; ++i) {
    Point3 c;
    if (!LineCrossMian(e, s, end, faces[i], c)) continue;
    // Oblique: the viewer lies toward -y. Isometric: the distance from the ray's far end.
    const float depth = e.projection == model::pjIsometric ? model::PointDistance(end, c) : c.y;
    if (best < 0 || depth < bestDepth) {
      best = faces[i];
      bestDepth = depth;
    }
  }
  return best;
}

void FillSpan(const Engine& e, float x0, float x1, int y, int xoff, const int* active, int count,
              uint16_t* row, int rowWidth) {
  // The right edge beyond which nothing is written or split: the view's, within the buffer row.
  const long long right =
      std::min(static_cast<long long>(e.viewWidth), static_cast<long long>(xoff) + rowWidth);
  Point3 v, s, end;
  const bool viewed = model::ViewVector(e.projection, v);
  auto nearestAt = [&](float p) {
    if (!viewed) return -1;
    RayAlong(e, v, p, static_cast<float>(y), s, end);
    return NearestFaceOnRay(e, s, end, active, count);
  };
  // Every pixel ray runs along the view vector, so a plane that one probe's ray misses (it lies
  // along the view direction) is missed by all: the first probe from each end decides.
  const int g = x0 < x1 ? nearestAt(x0 + 1) : -1;
  const int h = x1 - 1 > x0 ? nearestAt(x1 - 2) : -1;
  if (g < 0 || h < 0) return;

  const int px0 = core::TruncToInt(x0);
  // Buffer column of px0, and from it the screen column that buffer column 0 stands for.
  const long long base = px0 - static_cast<long long>(core::TruncToInt(x0 - static_cast<float>(xoff)));
  if (g == h) {
    const Engine::mian* m = e.mianPool[g].get();
    const long long to = std::min(static_cast<long long>(std::ceil(static_cast<double>(x1))), right);
    WriteRun(row, rowWidth, static_cast<int>(base), static_cast<int>(right), px0, to, FaceValue(*m));
    return;
  }
  if ((x1 - 1) - x0 >= 5) {
    const float mid = (x0 + x1) * 0.5f;
    if (x0 < right && mid >= 0) FillSpan(e, x0, mid, y, xoff, active, count, row, rowWidth);
    if (mid < right && x1 >= 0) FillSpan(e, mid, x1, y, xoff, active, count, row, rowWidth);
    return;
  }
  // A narrow span: pixel by pixel, the first pixel taking the left probe's face.
  int face = g;
  for (long long p = px0; p < x1; ++p) {
    const long long col = p - base;
    if (face >= 0 && p >= 0 && p < right && col >= 0 && col < rowWidth)
      row[col] = FaceValue(*e.mianPool[face]);
    face = nearestAt(static_cast<float>(p + 1));
  }
}

void DrawMian(Engine& e) {
  draw::TBitmap* surface = e.mainView.bitmap;
  if (!surface) return;

  // Gather the fillable faces and the box around their corners.
  std::vector<int> faces;
  int left = 800, right = 0, top = 600, bottom = 0;
  const int planes = std::clamp(e.mianCount, 0, model::kTempPlaneSlot);
  for (int slot = 0; slot < planes; ++slot) {
    const Engine::mian* m = FillableFace(e, slot);
    if (!m) continue;
    faces.push_back(slot);
    for (int i = 0; i < CornerCount(*m); ++i) {
      const float x = m->screenXY[2 * i], y = m->screenXY[2 * i + 1];
      if (x < left) left = core::TruncToInt(x);
      if (x > right) right = core::TruncToInt(x);
      if (y < top) top = core::TruncToInt(y);
      if (y > bottom) bottom = core::TruncToInt(y);
    }
  }
  if (faces.empty()) return;

  draw::TCanvas& canvas = surface->Canvas();
  if (faces.size() == 1) {
    // A lone face needs no depth test: one even-odd polygon fill.
    const Engine::mian& m = *e.mianPool[faces[0]];
    std::vector<draw::TPoint> corners;
    for (int i = 0; i < CornerCount(m); ++i)
      corners.push_back({core::TruncToInt(m.screenXY[2 * i]), core::TruncToInt(m.screenXY[2 * i + 1])});
    canvas.Brush = {ColorOf(m), draw::bsSolid};
    canvas.FillRegion(draw::TRegion(std::move(corners)), canvas.Brush);
    return;
  }

  draw::TBitmap565* buffer = e.backBuffer;
  if (!buffer) return;
  const int surfaceWidth = e.mainView.width, surfaceHeight = e.mainView.height;
  if (surfaceHeight < top || surfaceWidth < left) return;
  if (top < 0) top = 0;
  if (bottom > surfaceHeight) bottom = surfaceHeight;
  if (right > surfaceWidth) right = surfaceWidth;
  const int xoff = left < 0 ? 0 : left;
  const int width = right - xoff;
  const int height = bottom - top;

  // Clear the part of the buffer that is copied back, as far as the buffer reaches.
  const int rowWidth = buffer->Width();
  const uint16_t back = draw::ColorTo565(e.backColor);
  for (int r = 0; r < std::min(height, buffer->Height()); ++r) {
    uint16_t* row = buffer->ScanLine(r);
    std::fill(row, row + std::clamp(width, 0, rowWidth), back);
  }

  std::vector<FillFace> fillFaces;
  for (int slot : faces) {
    const Engine::mian& m = *e.mianPool[slot];
    FillFace f{slot, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (int i = 0; i < CornerCount(m); ++i) {
      const float y = m.screenXY[2 * i + 1];
      if (std::isnan(y)) {
        f.top = -std::numeric_limits<float>::infinity();
        f.bottom = std::numeric_limits<float>::infinity();
        break;
      }
      f.top = std::min(f.top, y);
      f.bottom = std::max(f.bottom, y);
    }
    fillFaces.push_back(f);
  }

  std::vector<Crossing> xs;
  std::vector<int> activeList;
  const int rows = std::min(bottom, top + buffer->Height());
  for (int y = top + 1; y < rows; ++y) {
    CollectCrossings(e, fillFaces, y, xs);
    // By x; crossings at the same x keep the order in which they were gathered.
    std::stable_sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });

    uint16_t* row = buffer->ScanLine(y - top);
    activeList.clear();
    for (size_t c = 0; c + 1 < xs.size(); ++c) {
      const auto it = std::find(activeList.begin(), activeList.end(), xs[c].face);
      if (it != activeList.end())
        activeList.erase(it);
      else
        activeList.push_back(xs[c].face);
      if (activeList.size() == 1) {
        WriteRun(row, rowWidth, xoff, e.viewWidth, xs[c].x, xs[c + 1].x,
                 FaceValue(*e.mianPool[activeList[0]]));
      } else if (activeList.size() > 1 && xs[c + 1].x != xs[c].x) {
        FillSpan(e, static_cast<float>(xs[c].x), static_cast<float>(xs[c + 1].x), y, xoff, activeList.data(),
                 static_cast<int>(activeList.size()), row, rowWidth);
      }
    }
  }
  canvas.CopyFrom565(*buffer, {0, 0, width, height}, xoff, top);
}

}  // namespace view
