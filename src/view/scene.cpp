// The scene pass: clears the four views and draws faces, coordinate references, every logged
// object in log order, the selection marks, the status-bar read-out and the tripod.
#include "view/scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "model/geometry.h"
#include "model/projection.h"
#include "model/records.h"
#include "model/visibility.h"
#include "platform/core/pixels.h"
#include "platform/draw/canvas.h"
#include "platform/draw/region.h"
#include "view/draw_helpers.h"
#include "view/faces.h"
#include "view/frames.h"
#include "view/hidden_lines.h"
#include "view/labels.h"
#include "view/solids.h"

namespace view {

using core::TruncToInt;
using draw::TCanvas;
using draw::TColor;
using model::Engine;

namespace {

constexpr TColor kAuxLineColor = draw::RGB(200, 200, 200);

// The record in `slot` of a table, or null when the slot lies outside the table or is empty.
template <class Pool>
auto Record(Pool& pool, int slot) -> decltype(pool[0].get()) {
  if (slot < 0 || slot >= static_cast<int>(pool.size())) return nullptr;
  return pool[slot].get();
}
// The same for the ordinary records a log entry names: slots below the table's count.
template <class Pool>
auto Ordinary(Pool& pool, int count, int slot) -> decltype(pool[0].get()) {
  return slot < count ? Record(pool, slot) : nullptr;
}

void Line(TCanvas& c, ScreenPoint a, ScreenPoint b) {
  c.MoveTo(TruncToInt(a.x), TruncToInt(a.y));
  c.LineTo(TruncToInt(b.x), TruncToInt(b.y));
}

// An ellipse in the box from (x - r, y - r) to (x + r, y + r).
void Ring(TCanvas& c, float x, float y, float r) {
  c.Ellipse(TruncToInt(x - r), TruncToInt(y - r), TruncToInt(x + r), TruncToInt(y + r));
}

// The stored polygon of a circle as canvas points; n is limited to the polygon's capacity.
int CirclePoints(const Engine::yuan& y, std::array<draw::TPoint, model::kCirclePolyCapacity>& pts) {
  const int n = std::clamp(y.polyCount, 0, model::kCirclePolyCapacity);
  for (int i = 0; i < n; ++i) pts[i] = {y.screenXY[2 * i], y.screenXY[2 * i + 1]};
  return n;
}

void DrawPoint(Engine& e, TCanvas& c, const FacesInView& faces, Engine::dot& d) {
  c.Pen.Style = faces.Hiding().PointVisible(d.x, d.y, d.z) ? draw::psSolid : draw::psDot;
  c.Brush.Style = draw::bsClear;
  const ScreenPoint s = Project(e, d.x, d.y, d.z);
  const TColor color = ColorOf(d);
  c.Pen.Color = color;
  if (d.pointForm == model::pfHollow) {
    c.Brush.Style = draw::bsSolid;
    c.Brush.Color = e.backColor;
  } else if (d.pointForm == model::pfSolid) {
    c.Brush.Style = draw::bsSolid;
    c.Brush.Color = color;
  }
  Ring(c, s.x, s.y, 3);
  if (d.parent1Type > 0) Ring(c, s.x, s.y, 2);  // a point on a parent: a ring within a ring
  c.Brush.Color = e.backColor;
  if (d.labelShown == 1) DrawLabel(c, LabelOf(d), color, s.x, s.y);
  c.Brush.Style = draw::bsSolid;
  c.Pen.Style = draw::psDot;
  if (d.auxLinesShown == 1) {
    // The foot in the x-y plane joined to both axes, and the vertical from the foot to the point.
    c.Pen.Color = kAuxLineColor;
    const ScreenPoint onX = Project(e, d.x, 0, 0), foot = Project(e, d.x, d.y, 0);
    const ScreenPoint onY = Project(e, 0, d.y, 0);
    const draw::TPoint path[3] = {{TruncToInt(onX.x), TruncToInt(onX.y)},
                                  {TruncToInt(foot.x), TruncToInt(foot.y)},
                                  {TruncToInt(onY.x), TruncToInt(onY.y)}};
    c.Polyline(path, 3);
    Line(c, foot, s);
  }
}

void DrawLine(Engine& e, TCanvas& c, const FacesInView& faces, int slot) {
  const Engine::line& l = *e.linePool[slot];
  ScreenPoint p1 = Project(e, l.x1, l.y1, l.z1), p2 = Project(e, l.x2, l.y2, l.z2);
  const bool automatic = l.lineForm == model::lfAuto;
  PenStyleOfLineForm(l.lineForm, c.Pen.Style);
  c.Pen.Width = l.width;
  const TColor color = ColorOf(l);
  c.Pen.Color = color;
  if (l.labelShown == 1) {
    const float t = l.labelPos;
    DrawLabel(c, LabelOf(*e.linePool[slot]), color, p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t);
  }
  // Arrowheads sit at the unextended ends: the start arrow at the second end, the end arrow at the
  // first.
  if (l.startArrow == 1 || l.endArrow == 1) {
    c.Pen.Style = draw::psSolid;
    c.Brush.Style = draw::bsSolid;
    c.Brush.Color = c.Pen.Color;
    if (l.startArrow == 1) DrawJt(c, 10, p1.x, p1.y, p2.x, p2.y);
    if (l.endArrow == 1) DrawJt(c, 10, p2.x, p2.y, p1.x, p1.y);
  }
  if (automatic) {
    DrawLineHidden(e, slot, faces);
    const int n = std::clamp(e.lineSegmentCount, 0, Engine::kLineSegmentCapacity);
    for (int i = 0; i < n; ++i) {
      const Engine::LineSegment& s = e.lineSegments[i];
      c.Brush.Style = draw::bsClear;
      const bool seen = s.style == 0;
      c.Pen.Style = seen ? draw::psSolid : draw::psDot;
      c.Pen.Width = seen ? l.width : 1;
      c.MoveTo(s.x1, s.y1);
      c.LineTo(s.x2, s.y2);
    }
  } else {
    if (c.Pen.Style != draw::psSolid) c.Pen.Width = 1;
    if (l.kind == model::lkRay || l.kind == model::lkLine) {
      // Rays and whole lines run 1000 pixels along their screen direction.
      const double theta = model::DirectionAngle(p1.x, p1.y, p2.x, p2.y);
      const float dx = static_cast<float>(1000 * std::cos(theta));
      const float dy = static_cast<float>(-1000 * std::sin(theta));
      p2 = {p1.x + dx, p1.y + dy};
      if (l.kind == model::lkLine) p1 = {p1.x - dx, p1.y - dy};
    }
    Line(c, p1, p2);
  }
  c.Pen.Width = 1;
}

void DrawCircle(TCanvas& c, Engine::yuan& y) {
  c.Pen.Color = ColorOf(y);
  c.Pen.Style = draw::psSolid;
  c.Brush.Style = draw::bsClear;
  std::array<draw::TPoint, model::kCirclePolyCapacity> pts;
  const int n = CirclePoints(y, pts);
  c.Polyline(pts.data(), n);
  // A label index outside the polygon (only a document can bring one) has no anchor.
  if (y.labelShown == 1 && y.labelPos >= 0 && y.labelPos < n)
    DrawLabel(c, LabelOf(y), ColorOf(y), static_cast<float>(pts[y.labelPos].x),
              static_cast<float>(pts[y.labelPos].y));
}

// Step 6: every logged object in log order.
void DrawLoggedObjects(Engine& e, TCanvas* main) {
  const FacesInView faces(e);  // drawing changes no plane
  const int n = std::clamp(e.buildLogCount, 0, model::kLogCapacity);
  for (int i = 0; i < n; ++i) {
    const int slot = e.BuildLog[i].slot;
    switch (e.BuildLog[i].drawType) {
      case model::otPoint:
        if (Engine::dot* d = Ordinary(e.dotPool, e.dotCount, slot); d && d->visible == 1 && d->defined == 1) {
          if (main) DrawPoint(e, *main, faces, *d);
          DrawSideViewMarks(e, *d);
        }
        break;
      case model::otLine:
        if (Engine::line* l = Ordinary(e.linePool, e.lineCount, slot);
            main && l && l->visible == 1 && l->defined == 1)
          DrawLine(e, *main, faces, slot);
        break;
      case model::otCircle:
        if (Engine::yuan* y = Ordinary(e.yuanPool, e.yuanCount, slot);
            main && y && y->visible == 1 && y->defined == 1)
          DrawCircle(*main, *y);
        break;
      case model::otSolid:
        if (main && Ordinary(e.yuanzuiPool, e.yuanzuiCount, slot)) DrawYuanzui(e, slot);
        break;
      case model::otSphere:
        if (main && Ordinary(e.qiuPool, e.qiuCount, slot)) DrawQiu(e, slot);
        break;
      case model::otDevice:
        if (Engine::fxbl* f = Ordinary(e.fxblPool, e.fxblCount, slot); main && f && f->visible == 1)
          DrawDevice(e, *main, *f);
        break;
      default:  // planes appear only as faces and selection marks
        break;
    }
  }
}

void DrawPlaneMark(TCanvas& c, const Engine::mian& m) {
  const int n = std::clamp(m.polyCount, 0, model::kPlanePolyCapacity);
  std::array<draw::TPoint, model::kPlanePolyCapacity> pts;
  for (int i = 0; i < n; ++i) pts[i] = {TruncToInt(m.screenXY[2 * i]), TruncToInt(m.screenXY[2 * i + 1])};
  c.Brush.Style = draw::bsClear;
  c.Pen.Color = draw::clRed;
  c.Polygon(pts.data(), n);
  // The red hatch leaves its gaps alone, so the face shows through.
  c.FillRegion(draw::TRegion(pts.data(), n), draw::TBrush{draw::clRed, draw::bsBDiagonal});
}

void DrawDeviceMark(TCanvas& c, const Engine::fxbl& f) {
  c.Pen.Color = draw::clBlue;
  c.Brush.Style = draw::bsClear;
  c.Rectangle(TruncToInt(f.left), TruncToInt(f.top), TruncToInt(f.right), TruncToInt(f.bottom));
  c.Brush.Style = draw::bsSolid;
  c.Brush.Color = draw::clWhite;
  const float corners[4][2] = {{f.left, f.top}, {f.left, f.bottom}, {f.right, f.top}, {f.right, f.bottom}};
  for (const auto& k : corners)
    c.Rectangle(TruncToInt(k[0] - 3.0), TruncToInt(k[1] - 3.0), TruncToInt(k[0] + 3.0),
                TruncToInt(k[1] + 3.0));
}

// Step 7: the selection marks. Returns the slot of the last selected free point, or -1.
int DrawSelectionMarks(Engine& e, TCanvas* main) {
  if (main) {
    main->Brush.Style = draw::bsClear;
    main->Pen.Style = draw::psSolid;
  }
  int lastFree = -1;
  const int n = std::clamp(e.selCount, 0, model::kSelectionCapacity);
  for (int i = 0; i < n; ++i) {
    const int slot = e.selList[i].index;
    switch (e.selList[i].type) {
      case model::otPoint: {
        const Engine::dot* d = Record(e.dotPool, slot);
        if (!d || d->defined != 1) break;
        if (d->derivation == model::pdFree) lastFree = slot;
        if (main) {
          main->Brush.Style = draw::bsClear;  // a device's handles before may have left it white
          main->Pen.Color = draw::clRed;
          const ScreenPoint s = Project(e, d->x, d->y, d->z);
          Ring(*main, s.x, s.y, 5);
          Ring(*main, s.x, s.y, 1);
        }
        for (int view = svXY; view <= svYZ; ++view) {
          TCanvas* c = SideViewCanvas(e, view);
          if (!c) continue;
          float u = 0, v = 0, depth = 0;
          SideViewPosition(e, view, d->x, d->y, d->z, u, v, depth);
          c->Brush.Style = draw::bsClear;
          c->Pen.Color = draw::clRed;
          Ring(*c, u, v, 4);
        }
        break;
      }
      case model::otLine: {
        const Engine::line* l = Record(e.linePool, slot);
        if (!main || !l || l->defined != 1) break;
        main->Brush.Style = draw::bsClear;
        main->Pen.Color = draw::clRed;
        const ScreenPoint p1 = Project(e, l->x1, l->y1, l->z1), p2 = Project(e, l->x2, l->y2, l->z2);
        for (float t : {1.0f / 3.0f, 2.0f / 3.0f})
          Ring(*main, p1.x + (p2.x - p1.x) * t, p1.y + (p2.y - p1.y) * t, 3);
        break;
      }
      case model::otPlane:
        if (const Engine::mian* m = Record(e.mianPool, slot); main && m && m->defined == 1)
          DrawPlaneMark(*main, *m);
        break;
      case model::otCircle: {
        const Engine::yuan* y = Record(e.yuanPool, slot);
        if (!main || !y || y->defined != 1) break;
        const int count = std::clamp(y->polyCount, 0, model::kCirclePolyCapacity);
        if (count == 0) break;
        main->Brush.Style = draw::bsClear;
        main->Pen.Color = draw::clRed;
        for (int k = 0; k < 4; ++k) {
          const int p = count * k / 4;
          Ring(*main, static_cast<float>(y->screenXY[2 * p]), static_cast<float>(y->screenXY[2 * p + 1]), 3);
        }
        break;
      }
      case model::otSolid:
        if (const Engine::yuanzui* s = Record(e.yuanzuiPool, slot); main && s && s->defined == 1)
          DrawYuanzuiMarks(e, slot);
        break;
      case model::otSphere:
        if (const Engine::qiu* q = Record(e.qiuPool, slot); main && q && q->defined == 1)
          DrawQiuMarks(e, slot);
        break;
      case model::otDevice:
        if (const Engine::fxbl* f = Record(e.fxblPool, slot); main && f) DrawDeviceMark(*main, *f);
        break;
      default:
        break;
    }
  }
  return lastFree;
}

std::string CoordinateText(const Engine& e, const Engine::dot& d) { return CoordinateReadout(e, d.x, d.y, d.z); }

}  // namespace

std::string CoordinateReadout(const Engine& e, float x, float y) {
  return "X:" + model::FormatValue(x, e.valueDecimals) + "  Y:" + model::FormatValue(y, e.valueDecimals);
}

std::string CoordinateReadout(const Engine& e, float x, float y, float z) {
  return CoordinateReadout(e, x, y) + "  Z:" + model::FormatValue(z, e.valueDecimals);
}

bool PenStyleOfLineForm(int lineForm, draw::TPenStyle& style) {
  switch (lineForm) {
    case model::lfSolid:
      style = draw::psSolid;
      return true;
    case model::lfDot:
      style = draw::psDot;
      return true;
    case model::lfDash:
      style = draw::psDash;
      return true;
    case model::lfDashDot:
      style = draw::psDashDot;
      return true;
    case model::lfDashDotDot:
      style = draw::psDashDotDot;
      return true;
    default:
      return false;
  }
}

void ReDraw(Engine& e) {
  Engine::ViewSurface* const views[4] = {&e.mainView, &e.sideViewXY, &e.sideViewXZ, &e.sideViewYZ};
  const int viewCount = e.drawOptions.sideViews ? 4 : 1;
  // Steps 1 and 2: a rectangle from (-1, -1) fills each image with the background and leaves a
  // foreground line along its right and bottom edges; without the frame line, the rectangle's
  // outline falls outside the image on every side.
  const int frameOut = e.drawOptions.frameLine ? 0 : 1;
  for (Engine::ViewSurface* v : std::span(views, viewCount)) {
    if (!v->bitmap) continue;
    TCanvas& c = v->bitmap->Canvas();
    c.Pen.Mode = draw::pmCopy;
    c.Pen.Style = draw::psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = draw::bsSolid;
    c.Brush.Color = e.backColor;
    c.Pen.Color = e.foreColor;
    c.Rectangle(-1, -1, v->width + frameOut, v->height + frameOut);
  }
  TCanvas* main = e.mainView.bitmap ? &e.mainView.bitmap->Canvas() : nullptr;
  DrawMian(e);
  if (main && e.showAxes == 1) DrawCoordinateSystem(e, *main);
  DrawSideViewFrames(e);
  DrawLoggedObjects(e, main);
  const int lastFree = DrawSelectionMarks(e, main);

  // Step 8: the read-out shows the one selected point, or else the last selected free point.
  if (e.selCount == 1 && e.selList[0].type == model::otPoint)
    if (const Engine::dot* d = Record(e.dotPool, e.selList[0].index)) e.ShowReadoutHook(CoordinateText(e, *d));
  if (lastFree >= 0) {
    const Engine::dot& d = *e.dotPool[lastFree];
    e.ShowReadoutHook(CoordinateText(e, d));
    e.selPointXYZ = {d.x, d.y, d.z};
    if (main) DrawTripod(e, *main, d.x, d.y, d.z);
  } else {
    e.selPointXYZ = {-100.0f, -100.0f, 0.0f};
  }
  for (Engine::ViewSurface* v : std::span(views, viewCount))
    if (v->bitmap) v->bitmap->Canvas().Brush.Style = draw::bsSolid;
}

}  // namespace view
