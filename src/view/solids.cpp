#include "view/solids.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/lookup.h"
#include "model/projection.h"
#include "model/records.h"
#include "platform/core/pixels.h"
#include "platform/draw/canvas.h"
#include "view/draw_helpers.h"
#include "view/hidden_lines.h"
#include "view/labels.h"
#include "view/scene.h"

namespace view {

namespace {

using model::Engine;

int T(float v) { return core::TruncToInt(v); }

void Line(draw::TCanvas& c, float x1, float y1, float x2, float y2) {
  c.MoveTo(T(x1), T(y1));
  c.LineTo(T(x2), T(y2));
}

// An ellipse in the box centre ± r on both axes.
void Ring(draw::TCanvas& c, float x, float y, float r) { c.Ellipse(T(x - r), T(y - r), T(x + r), T(y + r)); }

void SetLineFormPen(draw::TCanvas& c, const Engine::line& l) {
  draw::TPenStyle style;
  if (PenStyleOfLineForm(l.lineForm, style)) c.Pen.Style = style;
  c.Pen.Width = l.width;
}

// A circle's projected polygon as the drawing walks it.
class Polygon {
 public:
  explicit Polygon(const Engine::yuan& y)
      : y_(y), n_(std::clamp(y.polyCount, 0, model::kCirclePolyCapacity)) {}
  int Count() const { return n_; }
  // Point i, for any i (clamped into the polygon; the polygon must not be empty).
  draw::TPoint At(int i) const {
    i = std::clamp(i, 0, n_ - 1);
    return {y_.screenXY[2 * i], y_.screenXY[2 * i + 1]};
  }
  // A line through the points a, a+1, ..., b.
  void Polyline(draw::TCanvas& c, int a, int b) const {
    a = std::max(a, 0);
    b = std::min(b, n_ - 1);
    if (b < a) return;
    std::vector<draw::TPoint> pts;
    for (int i = a; i <= b; ++i) pts.push_back(At(i));
    c.Polyline(pts.data(), static_cast<int>(pts.size()));
  }
  // The points a .. b, each one pixel in the pen colour.
  void Dots(draw::TCanvas& c, int a, int b) const {
    for (int i = std::max(a, 0); i <= std::min(b, n_ - 1); ++i) c.SetPixel(At(i).x, At(i).y, c.Pen.Color);
  }
  // The whole polygon and a line from its last point back to its first.
  void Closed(draw::TCanvas& c) const {
    if (n_ == 0) return;
    Polyline(c, 0, n_ - 1);
    c.MoveTo(At(n_ - 1).x, At(n_ - 1).y);
    c.LineTo(At(0).x, At(0).y);
  }
  // Splits the curve at point k: the half farther from the reference point (by the probe points
  // p and q) solid, the nearer half dotted.
  void Split(draw::TCanvas& c, int k, ScreenPoint ref, int p, int q) const {
    if (n_ == 0) return;
    const float d1 = model::ScreenDistance(ref.x, ref.y, At(p).x, At(p).y);
    const float d2 = model::ScreenDistance(ref.x, ref.y, At(q).x, At(q).y);
    if (d1 > d2) {
      Polyline(c, 0, k);
      Dots(c, k + 1, n_ - 1);
    } else {
      Polyline(c, k, n_ - 1);
      Dots(c, 0, k - 1);
    }
  }

 private:
  const Engine::yuan& y_;
  int n_;
};

Engine::line* OwnedLine(Engine& e, const std::string& name) {
  const int slot = model::FindLine(e, name);
  return slot >= 0 ? e.linePool[slot].get() : nullptr;
}
int OwnedCircle(const Engine& e, const std::string& name) {
  const int slot = model::FindYuan(e, name);
  return slot >= 0 && e.yuanPool[slot] ? slot : -1;
}

draw::TCanvas* MainCanvas(Engine& e) { return e.mainView.bitmap ? &e.mainView.bitmap->Canvas() : nullptr; }

void DrawCone(Engine& e, draw::TCanvas& c, const Engine::yuanzui& s, int c1, ScreenPoint a, ScreenPoint b) {
  SolidOutlineResult r;
  const Polygon base(*e.yuanPool[c1]);
  if (!SolidOutline(e, 0, c1, -1, T(a.x), T(a.y), T(b.x), T(b.y), r)) {
    base.Polyline(c, 0, base.Count() - 1);  // the apex sees no tangent
    return;
  }
  Line(c, b.x, b.y, r.x[0], r.y[0]);
  Line(c, b.x, b.y, r.x[1], r.y[1]);
  if (s.outlineCase == 1)
    base.Split(c, r.i2, b, (r.i1 + r.i2) / 2, (base.Count() + r.i2) / 2);
  else
    base.Closed(c);
}

void DrawCylinder(Engine& e, draw::TCanvas& c, const Engine::yuanzui& s, int c1, int c2, ScreenPoint a,
                  ScreenPoint b) {
  SolidOutlineResult r;
  if (SolidOutline(e, 1, c1, c2, T(a.x), T(a.y), T(b.x), T(b.y), r)) {
    Line(c, r.x[0], r.y[0], r.x[2], r.y[2]);
    Line(c, r.x[1], r.y[1], r.x[3], r.y[3]);
  }
  const Polygon first(*e.yuanPool[c1]), second(*e.yuanPool[c2]);
  if (s.outlineCase == 1) {
    second.Closed(c);
    const int n = first.Count();
    first.Split(c, n / 2, b, n / 4, 3 * n / 4);
  } else {
    first.Closed(c);
    const int n = second.Count();
    second.Split(c, n / 2, a, n / 4, 3 * n / 4);
  }
}

void DrawFrustum(Engine& e, draw::TCanvas& c, const Engine::yuanzui& s, int c1, int c2, ScreenPoint a,
                 ScreenPoint b) {
  const Polygon first(*e.yuanPool[c1]), second(*e.yuanPool[c2]);
  const float len = model::ScreenDistance(a.x, a.y, b.x, b.y);
  if (!(len > 0)) {
    // The axis is seen end-on (or lies out of reach): no silhouette, the two plain circles.
    first.Closed(c);
    second.Closed(c);
    return;
  }
  SolidOutlineResult r;
  int found;
  if (std::fabs(s.radius1 - s.radius2) <= 0.001f) {
    found = SolidOutline(e, 1, c1, c2, T(a.x), T(a.y), T(b.x), T(b.y), r);
    r.i1 = 0;
    r.i2 = first.Count() / 2;
  } else {
    // Where the silhouette lines meet: beyond the second end when the first radius is larger.
    const float t = len + len * s.radius2 / (s.radius1 - s.radius2);
    const float vx = a.x + (b.x - a.x) * t / len, vy = a.y + (b.y - a.y) * t / len;
    found = SolidOutline(e, 2, c1, c2, T(a.x), T(a.y), T(vx), T(vy), r);
  }
  if (!found) {
    if (s.radius1 >= s.radius2) {
      if (s.outlineCase == 1)
        second.Closed(c);
      else
        second.Dots(c, 0, second.Count() - 1);
      first.Closed(c);
    } else {
      if (s.outlineCase == 2)
        first.Closed(c);
      else
        first.Dots(c, 0, first.Count() - 1);
      second.Closed(c);
    }
    return;
  }
  if (second.Count() > 0) {
    Line(c, second.At(0).x, second.At(0).y, r.x[0], r.y[0]);
    Line(c, second.At(r.i2).x, second.At(r.i2).y, r.x[1], r.y[1]);
  }
  if (s.outlineCase == 1) {
    second.Polyline(c, 0, second.Count() - 1);
    first.Split(c, r.i2, b, (r.i1 + r.i2) / 2, (first.Count() + r.i2) / 2);
  }
  if (s.outlineCase == 2) {
    first.Polyline(c, 0, first.Count() - 1);
    second.Split(c, r.i2, a, (r.i1 + r.i2) / 2, (second.Count() + r.i2) / 2);
  }
}

}  // namespace

void DrawYuanzui(Engine& e, int slot) {
  draw::TCanvas* canvas = MainCanvas(e);
  if (!canvas || slot < 0 || slot >= model::kTableSize || !e.yuanzuiPool[slot]) return;
  const Engine::yuanzui& s = *e.yuanzuiPool[slot];
  if (s.visible != 1 || s.defined != 1) return;
  const Engine::line* axis = OwnedLine(e, s.axisLineName);
  const int c1 = OwnedCircle(e, s.circle1Name);
  const bool cone =
      s.kind == model::skCone ||
      (s.kind == model::skFrustum && (std::fabs(s.radius1) < 0.001f || std::fabs(s.radius2) < 0.001f));
  const int c2 = cone ? -1 : OwnedCircle(e, s.circle2Name);
  if (!axis || c1 < 0 || (!cone && c2 < 0)) return;  // a stale reference: nothing to draw from

  draw::TCanvas& c = *canvas;
  const ScreenPoint a = Project(e, axis->x1, axis->y1, axis->z1);
  const ScreenPoint b = Project(e, axis->x2, axis->y2, axis->z2);
  c.Pen.Color = ColorOf(s);
  SetLineFormPen(c, *axis);  // this width stays for the whole solid
  Line(c, a.x, a.y, b.x, b.y);

  // The dot at the middle of the axis.
  c.Pen.Style = draw::psSolid;
  c.Brush = {c.Pen.Color, draw::bsSolid};
  Ring(c, (a.x + b.x) / 2, (a.y + b.y) / 2, 4);
  c.Brush.Style = draw::bsClear;

  if (cone)
    DrawCone(e, c, s, c1, a, b);
  else if (s.kind == model::skCylinder)
    DrawCylinder(e, c, s, c1, c2, a, b);
  else if (s.kind == model::skFrustum)
    DrawFrustum(e, c, s, c1, c2, a, b);
}

void DrawQiu(Engine& e, int slot) {
  draw::TCanvas* canvas = MainCanvas(e);
  if (!canvas || slot < 0 || slot >= model::kTableSize || !e.qiuPool[slot]) return;
  const Engine::qiu& q = *e.qiuPool[slot];
  if (q.visible != 1 || q.defined != 1) return;
  const int centreSlot = model::FindDot(e, q.point1Name);
  const Engine::line* axis = OwnedLine(e, q.axisLineName);
  const int circle = OwnedCircle(e, q.circleName);
  if (centreSlot < 0 || !axis || circle < 0) return;  // a stale reference: nothing to draw from

  draw::TCanvas& c = *canvas;
  const Engine::dot& centre = *e.dotPool[centreSlot];
  const ScreenPoint m = Project(e, centre.x, centre.y, centre.z);
  c.Pen.Style = draw::psSolid;
  c.Pen.Color = ColorOf(q);
  c.Pen.Width = 1;
  c.Brush.Style = draw::bsClear;

  // The outline: a circle through the polygon point farthest from the centre's image.
  const Polygon ring(*e.yuanPool[circle]);
  float rho = 0;
  for (int i = 0; i < ring.Count(); ++i)
    rho = std::max(rho, model::ScreenDistance(m.x, m.y, ring.At(i).x, ring.At(i).y));
  Ring(c, m.x, m.y, rho);

  const ScreenPoint p1 = Project(e, axis->x1, axis->y1, axis->z1);
  const ScreenPoint p2 = Project(e, axis->x2, axis->y2, axis->z2);
  SetLineFormPen(c, *axis);
  Line(c, p1.x, p1.y, p2.x, p2.y);

  c.Pen.Style = draw::psSolid;
  c.Brush = {c.Pen.Color, draw::bsSolid};
  Ring(c, (p1.x + p2.x) / 2, p1.y + (p2.y - p1.y) / 4, 4);

  // The circle: its back half dotted, its front half solid.
  c.Brush.Style = draw::bsClear;
  const int n = ring.Count();
  ring.Dots(c, 0, n / 2 - 1);
  ring.Polyline(c, n / 2, n - 1);
}

void DrawYuanzuiMarks(Engine& e, int slot) {
  draw::TCanvas* canvas = MainCanvas(e);
  if (!canvas || slot < 0 || slot >= model::kTableSize || !e.yuanzuiPool[slot]) return;
  const Engine::yuanzui& s = *e.yuanzuiPool[slot];
  const Engine::line* axis = OwnedLine(e, s.axisLineName);
  if (s.defined != 1 || !axis) return;

  draw::TCanvas& c = *canvas;
  const ScreenPoint a = Project(e, axis->x1, axis->y1, axis->z1);
  const ScreenPoint b = Project(e, axis->x2, axis->y2, axis->z2);
  c.Pen.Color = draw::clRed;
  c.Brush.Style = draw::bsClear;
  Ring(c, (a.x + b.x) / 2, (a.y + b.y) / 2, 6);
  Ring(c, (a.x + b.x) / 2, (a.y + b.y) / 2, 1);

  // Radius handles, as long as the radius in pixels, pointing right from the axis ends.
  c.Brush = {draw::clRed, draw::bsSolid};
  const float r1 = s.radius1 * e.scale;
  Line(c, a.x, a.y, a.x + r1, a.y);
  DrawJt(c, 10, a.x, a.y, a.x + r1, a.y);
  if (s.kind == model::skFrustum) {
    const float r2 = s.radius2 * e.scale;
    Line(c, b.x, b.y, b.x + r2, b.y);
    DrawJt(c, 10, b.x, b.y, b.x + r2, b.y);
  }
}

void DrawQiuMarks(Engine& e, int slot) {
  draw::TCanvas* canvas = MainCanvas(e);
  if (!canvas || slot < 0 || slot >= model::kTableSize || !e.qiuPool[slot]) return;
  const Engine::qiu& q = *e.qiuPool[slot];
  const Engine::line* axis = OwnedLine(e, q.axisLineName);
  if (q.defined != 1 || !axis) return;

  draw::TCanvas& c = *canvas;
  const ScreenPoint p1 = Project(e, axis->x1, axis->y1, axis->z1);
  const ScreenPoint p2 = Project(e, axis->x2, axis->y2, axis->z2);
  const float mx = (p1.x + p2.x) / 2, my = p1.y + (p2.y - p1.y) / 4;
  c.Pen.Color = draw::clRed;
  c.Brush.Style = draw::bsClear;
  Ring(c, mx, my, 6);
  Ring(c, mx, my, 1);
}

}  // namespace view
