// The mouse moving over the drawing surface, and the main window's wheel.
#include "editing/mouse_move.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "editing/hit_tests.h"
#include "editing/mouse.h"
#include "model/geometry.h"
#include "model/lookup.h"
#include "model/projection.h"
#include "model/recalc.h"
#include "model/records.h"
#include "platform/core/pixels.h"
#include "platform/draw/canvas.h"
#include "view/frames.h"
#include "view/scene.h"

namespace editing {

namespace {

using core::TruncToInt;
using draw::TCanvas;
using draw::TPoint;
using model::Engine;

constexpr double kTwoPi = 6.283185307179586;
// A foot farther than this angle (radians) from the direction of the second end lies behind the
// first end.
constexpr float kBehindAngle = 0.2f;
// A movement whose direction is farther than this (radians) from the axis runs against it.
constexpr float kAgainstAxisAngle = 1.0f;
// Steps along an axis up to this many model units keep their sign.
constexpr float kLeastAxisStep = 0.0001f;
// Length in model units of the axis vector that gives the screen direction of an axis drag.
constexpr float kAxisVectorLength = 10.0f;
// A polygon edge is near the mouse when the way through the mouse is less than this much longer.
constexpr float kEdgeTolerance = 5.0f;
// The free rotation turns by one radian for 5·scale pixels of mouse movement.
constexpr float kPixelsPerRadianPerScale = 5.0f;
// Rays and lines being built are drawn this many times the distance from the first point.
constexpr int64_t kRubberReach = 100;
// Half length, in model units, of the strokes of the point tool's cross.
constexpr float kCrossHalf = 50.0f;
// The wheel's angle (radians) and zoom step.
constexpr float kWheelStep = 0.05f;
// The program that runs while a point is dragged in run mode ("系统移动事件").
constexpr int kMoveEventProgram = 1;

int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

TCanvas* MainCanvas(Engine& e) { return e.mainView.bitmap ? &e.mainView.bitmap->Canvas() : nullptr; }

// The screen position of a model point in whole pixels.
TPoint Pixel(const Engine& e, float x, float y, float z) {
  float sx = 0, sy = 0;
  model::ProjectToScreen(e, e.projection, x, y, z, sx, sy);
  return {TruncToInt(sx), TruncToInt(sy)};
}

void Stroke(TCanvas& c, TPoint a, TPoint b) {
  c.MoveTo(a.x, a.y);
  c.LineTo(b.x, b.y);
}

bool Unchanged(const Engine& e, int x, int y) { return x == e.lastMouseX && y == e.lastMouseY; }

// Erases the figure drawn for the last position by drawing it again, draws it for (x, y) and
// remembers (x, y) as the last position.
template <class Figure>
void MoveFigure(Engine& e, int x, int y, Figure&& figure) {
  if (TCanvas* c = MainCanvas(e)) {
    figure(*c, TPoint{e.lastMouseX, e.lastMouseY});
    figure(*c, TPoint{x, y});
  }
  e.lastMouseX = x;
  e.lastMouseY = y;
}

// The first ordinary point, in slot order, that is visible, defined and drawn within 5 pixels of
// (x, y) takes the mouse to its screen position.
void Snap(const Engine& e, int& x, int& y) {
  for (int i = 0; i < e.dotCount; ++i) {
    const Engine::dot* d = e.dotPool[static_cast<size_t>(i)].get();
    if (d && d->visible == 1 && d->defined == 1 && IsNearPoint(e, *d, x, y, true, kPointTolerance, false)) {
      const TPoint p = Pixel(e, d->x, d->y, d->z);
      x = p.x;
      y = p.y;
      return;
    }
  }
}

// The place along the line of the foot of (x, y) on its drawn image, as the ratio of its distance
// from the first end to the line's drawn length: a point's position or a label's labelPos. Behind
// the first end a line of infinite length gives the negative ratio, a segment or ray 0. False when
// the foot is not accepted for the line's kind; `ratio` is left when the ends fall on one pixel.
bool RatioAlongLine(const Engine& e, const Engine::line& l, int x, int y, float& ratio) {
  const TPoint p1 = Pixel(e, l.x1, l.y1, l.z1), p2 = Pixel(e, l.x2, l.y2, l.z2);
  float fx = 0, fy = 0;
  if (!model::FootOnLine2D(p1.x, p1.y, p2.x, p2.y, x, y, l.kind, fx, fy)) return false;
  const int footX = TruncToInt(fx), footY = TruncToInt(fy);
  const float d = model::ScreenDistance(p1.x, p1.y, footX, footY);
  const float a1 = model::DirectionAngle(p1.x, p1.y, footX, footY);
  const float a2 = model::DirectionAngle(p1.x, p1.y, p2.x, p2.y);
  const float len = model::ScreenDistance(p1.x, p1.y, p2.x, p2.y);
  if (len > 0) {
    ratio = d / len;
    const float turn = std::fabs(a1 - a2);
    if (turn > kBehindAngle && kTwoPi - turn > kBehindAngle) ratio = l.kind == model::lkLine ? -ratio : 0.0f;
  }
  return true;
}

// While editing, the first change of the model in a gesture counts one change of the document.
void NoteChange(Engine& e) {
  if (e.runState != 0 || e.gestureChanged) return;
  e.gestureChanged = 1;
  ++e.modifiedCount;
}

template <class T>
void SetValue(Engine& e, T& field, T value) {
  if (field == value) return;
  field = value;
  NoteChange(e);
}

void Redraw(MouseWindow& w) {
  if (w.redraw) w.redraw();
}

void Refresh(Engine& e, MouseWindow& w, int flag) {
  model::RecalcModel(e, flag);
  Redraw(w);
}

void ShowCoordinates(Engine& e, float x, float y, float z) {
  e.ShowStatus(view::CoordinateReadout(e, x, y, z));
}

// --- Gestures of the select and free-rotation tools --------------------------------------------

// The whole figure turns: horizontal movement about the z axis, vertical movement about the x
// axis; with Shift only about the axis of the larger movement (x when they are equal).
void FreeRotation(Engine& e, MouseWindow& w, bool shift, int x, int y) {
  if (Unchanged(e, x, y)) return;
  const float unit = kPixelsPerRadianPerScale * e.scale;
  const float dx = static_cast<float>(double(x) - e.lastMouseX) / unit;
  const float dy = static_cast<float>(double(y) - e.lastMouseY) / unit;
  if (!shift) {
    model::TurnPoints(e, 2, dx);
    model::TurnPoints(e, 0, dy);
  } else if (std::fabs(dx) > std::fabs(dy)) {
    model::TurnPoints(e, 2, dx);
  } else {
    model::TurnPoints(e, 0, dy);
  }
  Refresh(e, w, 0);
  e.lastMouseX = x;
  e.lastMouseY = y;
}

// The dragged point of a carrier drag: the point of the first selection entry.
Engine::dot* DraggedPoint(Engine& e) {
  if (e.selCount < 1 || e.selList[0].type != model::otPoint) return nullptr;
  return model::RecordAt(e.dotPool, e.selList[0].index);
}

// A point bound to a line follows the foot of the mouse on the line's image: true when the drag
// step is done (false: no carrier line or no foot, the common end follows).
bool DragAlongLine(Engine& e, MouseWindow& w, Engine::dot& p, int x, int y) {
  const Engine::line* l = model::RecordAt(e.linePool, model::FindLine(e, p.parent1Name));
  float position = p.position;
  if (!l || !RatioAlongLine(e, *l, x, y, position)) return false;
  SetValue(e, p.position, position);
  model::RecalcModel(e, 1);
  ShowCoordinates(e, p.x, p.y, p.z);
  Redraw(w);
  return true;
}

// A point bound to a circle goes to the polygon point that starts the first edge near the mouse:
// its position is that point's index. Owned circles are sampled afresh, since their stored
// polygon is turned by the drawing.
bool DragAlongCircle(Engine& e, MouseWindow& w, Engine::dot& p, int x, int y) {
  const int slot = model::FindYuan(e, p.parent1Name);
  const Engine::yuan* c = model::RecordAt(e.yuanPool, slot);
  if (!c) return false;
  int k = -1;
  if (slot < e.yuanCount) {
    k = CircleEdgeNear(*c, x, y, kEdgeTolerance);
  } else {
    Engine::yuan scratch;
    model::YuanScreenPolygon(e, slot, scratch);
    k = CircleEdgeNear(scratch, x, y, kEdgeTolerance);
  }
  if (k < 0) return false;
  SetValue(e, p.position, static_cast<float>(k));
  Refresh(e, w, 1);
  return true;
}

// The selected free points move along axis dragAxis - 1 by the mouse's movement along that
// axis's image through the last position; (x, y) becomes the foot on that image.
void DragAlongAxis(Engine& e, int& x, int& y) {
  const int axis = e.dragAxis - 1;
  float v[3] = {0, 0, 0};
  v[axis] = kAxisVectorLength;
  float vx = static_cast<float>(e.originX), vy = static_cast<float>(e.originY);
  model::ProjectToScreen(e, e.projection, v[0], v[1], v[2], vx, vy);
  const int ax = TruncToInt(double(e.lastMouseX) + vx - e.originX);
  const int ay = TruncToInt(double(e.lastMouseY) + vy - e.originY);
  float fx = 0, fy = 0;
  if (!model::FootOnLine2D(ax, ay, e.lastMouseX, e.lastMouseY, x, y, model::lkLine, fx, fy)) return;
  x = TruncToInt(fx);
  y = TruncToInt(fy);
  float step =
      model::ScreenDistance(e.lastMouseX, e.lastMouseY, x, y) * view::AxisUnitFactor(e, axis) / e.scale;
  if (step > kLeastAxisStep && std::fabs(model::DirectionAngle(e.lastMouseX, e.lastMouseY, x, y) -
                                         model::AxisScreenAngle(e, axis)) > kAgainstAxisAngle)
    step = -step;
  for (int i = 0; i < e.selCount; ++i) {
    if (e.selList[i].type != model::otPoint) continue;
    Engine::dot* d = model::RecordAt(e.dotPool, e.selList[i].index);
    if (!d || d->derivation != model::pdFree) continue;
    float* coordinate[3] = {&d->x, &d->y, &d->z};
    SetValue(e, *coordinate[axis], *coordinate[axis] + step);
    e.placeX = d->x;
    e.placeY = d->y;
    e.placeZ = d->z;
  }
}

// Points dragged along their carrier (dragAxis 0) or along an axis (1, 2, 3). Every move is
// handled, also at the same pixel.
void PointDrag(Engine& e, MouseWindow& w, int x, int y) {
  const bool alongAxis = e.dragAxis >= 1 && e.dragAxis <= 3;
  if (e.dragAxis == 0) {
    if (Engine::dot* p = DraggedPoint(e)) {
      if (p->parent1Type == model::otLine && DragAlongLine(e, w, *p, x, y)) return;
      if (p->parent1Type == model::otCircle && DragAlongCircle(e, w, *p, x, y)) return;
    }
  } else if (alongAxis) {
    DragAlongAxis(e, x, y);
  }
  // The common end: the move event program runs only here, and only in run mode.
  if (alongAxis) ShowCoordinates(e, e.placeX, e.placeY, e.placeZ);
  e.lastMouseX = x;
  e.lastMouseY = y;
  if ((e.runState == 1 || e.runState == 2) && w.runProgram) w.runProgram(kMoveEventProgram);
  Refresh(e, w, 1);
}

// Every selected device moves with the mouse.
void MoveDevices(Engine& e, MouseWindow& w, int x, int y) {
  if (Unchanged(e, x, y)) return;
  const float dx = static_cast<float>(double(x) - e.lastMouseX);
  const float dy = static_cast<float>(double(y) - e.lastMouseY);
  for (int i = 0; i < e.selCount; ++i) {
    if (e.selList[i].type != model::otDevice) continue;
    if (Engine::fxbl* f = model::RecordAt(e.fxblPool, e.selList[i].index)) {
      SetValue(e, f->left, f->left + dx);
      SetValue(e, f->right, f->right + dx);
      SetValue(e, f->top, f->top + dy);
      SetValue(e, f->bottom, f->bottom + dy);
    }
  }
  e.lastMouseX = x;
  e.lastMouseY = y;
  Refresh(e, w, 1);
}

// The outline of the one selected device with corner deviceCorner at the mouse; the device itself
// changes at the release.
void ResizeOutline(Engine& e, int x, int y) {
  if (e.selCount != 1 || e.selList[0].type != model::otDevice) return;
  const Engine::fxbl* f = model::RecordAt(e.fxblPool, e.selList[0].index);
  if (!f) return;
  const int l = TruncToInt(f->left), t = TruncToInt(f->top), r = TruncToInt(f->right),
            b = TruncToInt(f->bottom);
  const int corner = e.deviceCorner;
  MoveFigure(e, x, y, [&](TCanvas& c, TPoint m) {
    switch (corner) {
      case 1:
        c.Rectangle(m.x, m.y, r, b);
        break;
      case 2:
        c.Rectangle(m.x, t, r, m.y);
        break;
      case 3:
        c.Rectangle(l, m.y, m.x, b);
        break;
      case 4:
        c.Rectangle(l, t, m.x, m.y);
        break;
      default:
        break;
    }
  });
}

// The label of line or circle dragIndex (dragKind 2 or 4) follows the mouse.
void LabelDrag(Engine& e, MouseWindow& w, int x, int y) {
  if (e.dragKind == model::otLine) {
    // The label's top-left corner is where the mouse is, less the grab offset.
    if (Engine::line* l = model::RecordAt(e.linePool, e.dragIndex)) {
      float ratio = l->labelPos;
      if (RatioAlongLine(e, *l, Saturate(int64_t{x} - e.anchorX), Saturate(int64_t{y} - e.anchorY), ratio))
        SetValue(e, l->labelPos, ratio);
    }
    Redraw(w);
  } else if (e.dragKind == model::otCircle) {
    Engine::yuan* c = model::RecordAt(e.yuanPool, e.dragIndex);
    const int k = c ? CircleEdgeNear(*c, x, y, kEdgeTolerance) : -1;
    if (k < 0) return;
    SetValue(e, c->labelPos, k);
    Redraw(w);
  }
}

// The grabbed radius handle of the solid in slot dragAxis follows the mouse horizontally.
void RadiusDrag(Engine& e, MouseWindow& w, bool second, int x) {
  Engine::yuanzui* s = model::RecordAt(e.yuanzuiPool, e.dragAxis);
  if (!s) return;
  if (const Engine::dot* q =
          model::RecordAt(e.dotPool, model::FindDot(e, second ? s->point2Name : s->point1Name))) {
    float qx = 0, qy = 0;
    model::ProjectToScreen(e, e.projection, q->x, q->y, q->z, qx, qy);
    const float r = static_cast<float>(std::fabs(double(x) + e.anchorX - qx) / e.scale);
    if (second) {
      SetValue(e, s->radius2, r);
    } else {
      SetValue(e, s->radius1, r);
      if (s->kind == model::skCylinder) SetValue(e, s->radius2, r);
    }
  }
  Refresh(e, w, 1);
}

// The selection band from the anchor to the mouse.
void Band(Engine& e, int x, int y) {
  if (Unchanged(e, x, y)) return;
  MoveFigure(e, x, y, [&](TCanvas& c, TPoint m) { c.Rectangle(e.anchorX, e.anchorY, m.x, m.y); });
}

void SelectToolMove(Engine& e, MouseWindow& w, int x, int y) {
  switch (e.toolState) {
    case model::tsDrag:
      PointDrag(e, w, x, y);
      break;
    case model::tsMoveDevices:
      MoveDevices(e, w, x, y);
      break;
    case model::tsResizeDevice:
      ResizeOutline(e, x, y);
      break;
    case model::tsLabelDrag:
      LabelDrag(e, w, x, y);
      break;
    case model::tsRadiusDrag1:
      RadiusDrag(e, w, false, x);
      break;
    case model::tsRadiusDrag2:
      RadiusDrag(e, w, true, x);
      break;
    case model::tsRubberBand:
      Band(e, x, y);
      break;
    default:
      break;
  }
}

// --- The point tool ------------------------------------------------------------------------------

// The cross through (x, y) along the images of the x and y axes.
void DrawCross(const Engine& e, TCanvas& c, int x, int y) {
  auto at = [&](float px, float py) {
    float sx = static_cast<float>(e.originX), sy = static_cast<float>(e.originY);
    model::ProjectToScreen(e, e.projection, px, py, 0, sx, sy);
    return TPoint{TruncToInt(double(x) + sx - e.originX), TruncToInt(double(y) + sy - e.originY)};
  };
  Stroke(c, at(-kCrossHalf, 0), at(kCrossHalf, 0));
  Stroke(c, at(0, -kCrossHalf), at(0, kCrossHalf));
}

// With no button held the cross follows the mouse and the read-out shows the ground position
// under it; with Shift it jumps between whole model units. After a redraw (the pen is back in copy
// mode) the pen is set up again and no cross is on the screen.
void CrossCursor(Engine& e, bool shift, int x, int y) {
  TCanvas* c = MainCanvas(e);
  if (c && c->Pen.Mode != draw::pmXor) {
    c->Pen.Mode = draw::pmXor;
    c->Pen.Style = draw::psDot;
    c->Brush.Style = draw::bsClear;
    c->Pen.Color = e.curColor ^ e.backColor;
    e.lastMouseX = e.lastMouseY = -1;
  }
  if (shift) {
    float u = 0, v = 0;
    model::UnprojectPoint(e, e.projection, x, y, u, v);
    e.placeX = static_cast<float>(std::trunc(u));
    e.placeY = static_cast<float>(std::trunc(v));
    const TPoint p = Pixel(e, e.placeX, e.placeY, 0);
    x = p.x;
    y = p.y;
  }
  if (Unchanged(e, x, y)) return;
  if (c) {
    if (e.lastMouseX != -1 && e.lastMouseY != -1) DrawCross(e, *c, e.lastMouseX, e.lastMouseY);
    DrawCross(e, *c, x, y);
  }
  e.lastMouseX = x;
  e.lastMouseY = y;
  if (!shift) model::UnprojectPoint(e, e.projection, x, y, e.placeX, e.placeY);
  e.ShowStatus(view::CoordinateReadout(e, e.placeX, e.placeY));
}

// With the button held after a press of the point tool, moving up raises the new point: a
// vertical stroke from its ground position shows the height; with Shift in whole units.
void PointHeight(Engine& e, bool shift, int x, int y) {
  if (shift) {
    const float k = std::trunc(static_cast<float>(double(e.anchorY) - y) / e.scale);
    y = TruncToInt(e.anchorY - double(k) * e.scale);
  }
  if (y == e.lastMouseY) return;
  const TPoint g = Pixel(e, e.placeX, e.placeY, 0);
  if (TCanvas* c = MainCanvas(e)) {
    Stroke(*c, g, {g.x, e.lastMouseY});
    Stroke(*c, g, {g.x, y});
  }
  e.placeZ = static_cast<float>(double(e.anchorY) - y) / e.scale;
  ShowCoordinates(e, e.placeX, e.placeY, e.placeZ);
  e.lastMouseX = x;
  e.lastMouseY = y;
}

// --- Figures being built ---------------------------------------------------------------------------

// The segment, ray or line from the first point through m.
void RubberLine(int toolMode, TCanvas& c, TPoint a, TPoint m) {
  const int64_t dx = int64_t{m.x} - a.x, dy = int64_t{m.y} - a.y;
  const TPoint ahead{Saturate(a.x + kRubberReach * dx), Saturate(a.y + kRubberReach * dy)};
  if (toolMode == model::tmSegment)
    Stroke(c, a, m);
  else if (toolMode == model::tmRay)
    Stroke(c, a, ahead);
  else
    Stroke(c, {Saturate(a.x - kRubberReach * dx), Saturate(a.y - kRubberReach * dy)}, ahead);
}

// The circle being built: from its centre alone a screen circle through the mouse; with the point
// on the circle picked too, strokes from the centre and from that point to the mouse.
void RubberCircle(const Engine& e, TCanvas& c, TPoint a, TPoint m) {
  if (e.selCount == 1) {
    const int64_t dx = int64_t{m.x} - a.x, dy = int64_t{m.y} - a.y;
    const double r = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    c.Ellipse(TruncToInt(a.x - r), TruncToInt(a.y - r), TruncToInt(a.x + r), TruncToInt(a.y + r));
  } else if (e.selCount == 2) {
    if (e.selList[0].type == model::otPoint)
      if (const Engine::dot* centre = model::RecordAt(e.dotPool, e.selList[0].index))
        Stroke(c, Pixel(e, centre->x, centre->y, centre->z), m);
    Stroke(c, a, m);
  }
}

void BuildingMove(Engine& e, int x, int y) {
  const TPoint anchor{e.anchorX, e.anchorY};
  const int mode = e.toolMode;
  switch (mode) {
    case model::tmSegment:
    case model::tmRay:
    case model::tmLine:
      if (Unchanged(e, x, y) || e.toolState != model::tsFirstPoint) return;
      Snap(e, x, y);
      MoveFigure(e, x, y, [&](TCanvas& c, TPoint m) { RubberLine(mode, c, anchor, m); });
      return;
    case model::tmPlane:
      if (e.toolState != model::tsPolygon || Unchanged(e, x, y)) return;
      Snap(e, x, y);
      MoveFigure(e, x, y, [&](TCanvas& c, TPoint m) { Stroke(c, anchor, m); });
      return;
    case model::tmCircle:
      if (e.toolState != model::tsCircle || Unchanged(e, x, y)) return;
      Snap(e, x, y);
      MoveFigure(e, x, y, [&](TCanvas& c, TPoint m) { RubberCircle(e, c, anchor, m); });
      return;
    case model::tmText:
      if (e.toolState != model::tsTextRect || Unchanged(e, x, y)) return;
      MoveFigure(e, x, y, [&](TCanvas& c, TPoint m) { c.Rectangle(anchor.x, anchor.y, m.x, m.y); });
      return;
    default:
      return;
  }
}

}  // namespace

void MouseMove(Engine& e, MouseWindow& w, bool shift, int x, int y) {
  switch (e.toolMode) {
    case model::tmFreeRotate:
      if (e.toolState == model::tsDrag) FreeRotation(e, w, shift, x, y);
      break;
    case model::tmSelect:
      SelectToolMove(e, w, x, y);
      break;
    case model::tmPoint:
      if (e.toolState == model::tsIdle)
        CrossCursor(e, shift, x, y);
      else if (e.toolState == model::tsPlacePoint)
        PointHeight(e, shift, x, y);
      break;
    default:
      BuildingMove(e, x, y);
      break;
  }
}

void MouseWheel(Engine& e, MouseWindow& w, bool up, forms::TShiftState keys) {
  if (e.viewAnim != model::vaNone || e.toolMode != model::tmFreeRotate) return;
  e.rotationStep = kWheelStep;
  const float s = e.rotationStep;
  const float turn = up ? -s : s;
  if (keys & forms::ssShift)
    model::TurnPoints(e, 0, turn);
  else if (keys & forms::ssAlt)
    model::TurnPoints(e, 1, turn);
  else if (keys & forms::ssCtrl)
    model::ScaleFigure(e, up ? 1 + s : 1 - s);
  else
    model::TurnPoints(e, 2, turn);
  Refresh(e, w, 0);
}

}  // namespace editing
