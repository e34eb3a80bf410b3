// The main view's coordinate system, the side views' frames and point marks, and the tripod.
#include "view/frames.h"

#include <cmath>

#include "model/projection.h"
#include "platform/core/pixels.h"
#include "view/draw_helpers.h"
#include "view/labels.h"

namespace view {

using core::TruncToInt;
using model::Engine;

namespace {

// Coordinates stay in floating point up to here, and each end is cut to whole pixels on its own,
// so callers can pass int, float or double without rounding first.
void Line(draw::TCanvas& c, double x1, double y1, double x2, double y2) {
  c.MoveTo(TruncToInt(x1), TruncToInt(y1));
  c.LineTo(TruncToInt(x2), TruncToInt(y2));
}

// An axis: its line from tail to tip and an arrowhead of `len` at the tip.
void Arrow(draw::TCanvas& c, float len, float x1, float y1, float x2, float y2) {
  Line(c, x1, y1, x2, y2);
  DrawJt(c, len, x1, y1, x2, y2);
}

// Leaves Font.Color alone; DrawCoordinateSystem sets it before calling this.
void SetAxisFont(draw::TCanvas& c) {
  c.Font.Name = "宋体";
  c.Font.Size = 10;
  c.Font.Style = 0;
}

}  // namespace

float AxisUnitFactor(const Engine& e, int axis) {
  // The oblique projection draws y at half length, so one unit along y takes two.
  return e.projection == model::pjOblique && axis == 1 ? 2.0f : 1.0f;
}

// Screen v grows downwards, so the model's upward coordinate is subtracted from the origin. With
// sideScale 10 and the x-y origin at (100, 80), the point (2, 3, 4) lands on u = 120, v = 50 with
// depth 4. A larger depth means nearer to the viewer in every view, which the mark sizes rely on.
// An unknown view value counts as y-z, as in SideViewCanvas.
void SideViewPosition(const Engine& e, int view, float x, float y, float z, float& u, float& v,
                      float& depth) {
  const float s = e.sideScale;
  switch (view) {
    case svXY:
      u = x * s + e.sideOriginX1;
      v = e.sideOriginY1 - y * s;
      depth = z;
      break;
    case svXZ:
      u = x * s + e.sideOriginX2;
      v = e.sideOriginY2 - z * s;
      depth = -y;  // seen from -y: a smaller y is nearer
      break;
    default:
      u = y * s + e.sideOriginX3;
      v = e.sideOriginY3 - z * s;
      depth = x;
      break;
  }
}

// The canvas belongs to the engine's bitmap. Callers must test for null and skip just that view,
// since each of the three bitmaps can be absent on its own.
draw::TCanvas* SideViewCanvas(Engine& e, int view) {
  if (!e.drawOptions.sideViews) return nullptr;
  Engine::ViewSurface& s = view == svXY ? e.sideViewXY : view == svXZ ? e.sideViewXZ : e.sideViewYZ;
  return s.bitmap ? &s.bitmap->Canvas() : nullptr;
}

void DrawCoordinateSystem(Engine& e, draw::TCanvas& c) {
  const draw::TColor fore = e.foreColor, back = e.backColor;
  const float ox = static_cast<float>(e.originX), oy = static_cast<float>(e.originY);
  c.Font.Color = fore;
  c.Pen.Color = fore;
  c.Pen.Width = 1;
  c.Brush.Style = draw::bsSolid;
  c.Brush.Color = back;
  if (e.projection == model::pjOblique) {
    const int h = e.viewHeight;
    c.Pen.Style = draw::psDot;
    Line(c, 0, oy, e.viewWidth, oy);
    Line(c, ox, 0, ox, h);
    Line(c, ox - h / 2, h, ox + h / 2, 0);
    c.Pen.Style = draw::psSolid;
    c.Brush.Color = fore;
    Arrow(c, 20, ox - 200, oy, ox + 200, oy);
    Arrow(c, 20, ox, oy, ox, oy - 300);
    // The y axis rises at 45 degrees: 140 pixels each way give a half length of 140 * 1.414, about
    // 198, close to the 200 of the x axis.
    Arrow(c, 20, ox - 140, oy + 140, ox + 140, oy - 140);
    c.Brush.Color = back;
    SetAxisFont(c);
    c.TextOut(TruncToInt(ox + 190), TruncToInt(oy + 5), "x");
    c.TextOut(TruncToInt(ox + 145), TruncToInt(oy - 135), "y");
    c.TextOut(TruncToInt(ox + 5), TruncToInt(oy - 300), "z");
  } else if (e.projection == model::pjIsometric) {
    // The isometric x and y axes slope at 30 degrees. A length L therefore runs L * k across and L
    // / 2 down: 1000 gives about 866 and 500 for the guides, 200 gives about 173 and 100 for the
    // arrows.
    const double k = std::cos(3.14159265358979323846 / 6);
    c.Pen.Style = draw::psDot;
    Line(c, ox, 0, ox, e.viewHeight);
    Line(c, ox + 1000 * k, oy - 500, ox - 1000 * k, oy + 500);
    Line(c, ox - 1000 * k, oy - 500, ox + 1000 * k, oy + 500);
    c.Pen.Style = draw::psSolid;
    c.Brush.Color = fore;
    const float ax = static_cast<float>(200 * k);
    // Runs from upper right to lower left, so +x points down and to the left, while +y below
    // points down and to the right.
    Arrow(c, 20, ox + ax, oy - 100, ox - ax, oy + 100);
    Arrow(c, 20, ox, oy, ox, oy - 300);
    Arrow(c, 20, ox - ax, oy - 100, ox + ax, oy + 100);
    c.Brush.Color = back;
    SetAxisFont(c);
    c.TextOut(TruncToInt(ox - 200 * k - 10), TruncToInt(oy + 105), "x");
    c.TextOut(TruncToInt(ox + 200 * k - 10), TruncToInt(oy + 105), "y");
    c.TextOut(TruncToInt(ox + 5), TruncToInt(oy - 300), "z");
  }
}

void DrawSideViewFrames(Engine& e) {
  // Letters of the horizontal and vertical axis of each view, and which of them is written first.
  struct Letters {
    const char* horizontal;
    const char* vertical;
    bool verticalFirst;
  };
  // Indexed by the SideView value, so the rows must keep the order svXY, svXZ, svYZ. The writing
  // order matters only where the two letters overlap, as the later one lies on top.
  static constexpr Letters kLetters[3] = {{"x", "y", false}, {"x", "z", true}, {"y", "z", false}};
  const float w = static_cast<float>(e.sideWidth), h = static_cast<float>(e.sideHeight);
  for (int view = svXY; view <= svYZ; ++view) {
    draw::TCanvas* c = SideViewCanvas(e, view);
    if (!c) continue;
    float sx = 0, sy = 0, depth = 0;
    // The image of the model origin is where the two axes cross; the depth is not needed here.
    SideViewPosition(e, view, 0, 0, 0, sx, sy, depth);
    c->Pen.Color = e.foreColor;
    c->Pen.Style = draw::psSolid;
    c->Pen.Width = 1;
    c->Brush.Style = draw::bsSolid;
    c->Brush.Color = e.foreColor;
    Arrow(*c, 10, 0, sy, w, sy);
    // Drawn from the bottom edge up to row 0, so that the arrowhead sits at the top.
    Arrow(*c, 10, sx, h, sx, 0);
    c->Brush.Color = e.backColor;
    const Letters& l = kLetters[view];
    const int hx = TruncToInt(w - 5), hy = TruncToInt(sy + 5);
    const int vx = TruncToInt(sx + 5), vy = 5;
    if (l.verticalFirst) c->TextOut(vx, vy, l.vertical);
    c->TextOut(hx, hy, l.horizontal);
    if (!l.verticalFirst) c->TextOut(vx, vy, l.vertical);
  }
}

void DrawSideViewMarks(Engine& e, const Engine::dot& d) {
  const draw::TColor color = ColorOf(d);
  for (int view = svXY; view <= svYZ; ++view) {
    draw::TCanvas* c = SideViewCanvas(e, view);
    if (!c) continue;
    // Stays in force for any point form other than hollow and solid, leaving just the outline.
    c->Brush.Style = draw::bsClear;
    float u = 0, v = 0, depth = 0;
    SideViewPosition(e, view, d.x, d.y, d.z, u, v, depth);
    c->Pen.Color = color;
    c->Pen.Style = draw::psSolid;
    c->Pen.Width = 1;
    if (d.pointForm == model::pfHollow) {
      c->Brush.Style = draw::bsSolid;
      c->Brush.Color = e.backColor;
    } else if (d.pointForm == model::pfSolid) {
      c->Brush.Style = draw::bsSolid;
      c->Brush.Color = color;
    }
    // The nearer the point to the viewer of the view, the bigger its mark.
    float lo = 1, hi = 1;
    // The limits are strict: depth 12 gives a box 6 pixels wide, 10 gives 4, 0 gives 3, and -10 or
    // less gives 2. In the x-z view depth is -y, so y = -12 gets the biggest mark.
    if (depth > 10) {
      lo = hi = 3;
    } else if (depth > 0) {
      lo = hi = 2;
    } else if (depth > -10) {
      lo = 1;
      hi = 2;
    }
    c->Ellipse(TruncToInt(u - lo), TruncToInt(v - lo), TruncToInt(u + hi), TruncToInt(v + hi));
  }
}

void DrawTripod(Engine& e, draw::TCanvas& c, float x, float y, float z) {
  c.Pen.Color = draw::clRed;
  c.Brush.Style = draw::bsSolid;
  c.Brush.Color = draw::clRed;
  float sx = 0, sy = 0;
  model::ProjectToScreen(e, e.projection, x, y, z, sx, sy);
  for (int axis = 0; axis < 3; ++axis) {
    // In the oblique projection y takes 3 units instead of 1.5, which makes up for its halved
    // drawing length.
    const float f = 1.5f * AxisUnitFactor(e, axis);
    float p[3] = {0, 0, 0};
    p[axis] = f;
    float ex = 0, ey = 0;
    model::ProjectToScreen(e, e.projection, p[0], p[1], p[2], ex, ey);
    // Both projected points include the screen origin, so it is taken off once; what remains is
    // the arrow's offset from the tripod's foot.
    const float tx = sx + ex - e.originX, ty = sy + ey - e.originY;
    Arrow(c, 10, sx, sy, tx, ty);
  }
}

}  // namespace view
