// The drawing tools and the press, release and double click on the drawing surface.
#include "editing/mouse.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "editing/construction.h"
#include "editing/edit_commands.h"
#include "editing/hit_tests.h"
#include "model/geometry.h"
#include "model/lookup.h"
#include "model/names.h"
#include "model/projection.h"
#include "model/recalc.h"
#include "model/records.h"
#include "platform/core/pixels.h"
#include "platform/draw/canvas.h"

namespace editing {

using model::Engine;

namespace {

constexpr uint32_t kResizePenColor = 255;  // red
constexpr const char* kRotationPausedNote = "自动旋转处于暂停状态,按鼠标右键或左键继续";

// An empty callback is skipped, so a hook run through here may stay unset. The dialogs (editPoint,
// editLabel, editButton, editTextBox) do not go through it: their callers test them first, because
// the answer decides whether anything is changed.
template <class F>
void Call(const std::function<F>& f, auto&&... args) {
  if (f) f(std::forward<decltype(args)>(args)...);
}

void Redraw(MouseWindow& w) { Call(w.redraw); }
// The picks pass `open` as true when one press found two or more objects of a group; every other
// refresh passes false.
void RefreshManager(MouseWindow& w, bool open = false) { Call(w.selectionManager, open); }

// The pen (and a clear brush) of the main view for the rubber figures of a gesture.
void SetRubberPen(Engine& e, draw::TPenMode mode, draw::TPenStyle style, uint32_t color, bool keepStyle = false) {
  // Without a bitmap there is no canvas to prepare; the gesture's state is still set by the caller
  // and goes on.
  if (!e.mainView.bitmap) return;
  draw::TCanvas& c = e.mainView.bitmap->Canvas();
  // With pmXor a figure drawn a second time at the same place restores the pixels under it, so a
  // rubber figure can be moved without a full redraw. The mode stays on the canvas until something
  // sets it back, as RubberBandRelease does.
  c.Pen.Mode = mode;
  if (!keepStyle) c.Pen.Style = style;
  c.Pen.Color = color;
  c.Brush.Style = draw::bsClear;
}
// The XOR with the background makes the figure appear in the current colour: background FFFFFF and
// colour 0000FF give the pen FFFF00, and FFFFFF xor FFFF00 is 0000FF again. Drawing it once more
// brings back FFFFFF.
void SetFigurePen(Engine& e) { SetRubberPen(e, draw::pmXor, draw::psSolid, e.curColor ^ e.backColor); }
void SetPointCrossPen(Engine& e) { SetRubberPen(e, draw::pmXor, draw::psDot, e.curColor ^ e.backColor); }

// A full selection drops the new entry without a message, and entries are not compared with those
// already there. The order of the calls is the click order, which the plane, circle and line tools
// rely on.
void Append(Engine& e, int type, int slot) {
  if (e.selCount < model::kSelectionCapacity) e.selList[static_cast<size_t>(e.selCount++)] = {type, slot};
}
void SelectOnly(Engine& e, int type, int slot) {
  // Entry 0 is overwritten, so a caller that still needs the old first entry has to read it before
  // the call, as LineRelease does.
  e.selList[0] = {type, slot};
  e.selCount = 1;
}

const Engine::dot* Dot(const Engine& e, int slot) { return model::RecordAt(e.dotPool, slot); }
const Engine::line* Line(const Engine& e, int slot) { return model::RecordAt(e.linePool, slot); }
const Engine::yuan* Circle(const Engine& e, int slot) { return model::RecordAt(e.yuanPool, slot); }
Engine::fxbl* Device(Engine& e, int slot) { return model::RecordAt(e.fxblPool, slot); }

// Works for every record type with `visible` and `defined`. A null record counts as not shown, so
// after a true result the pointer may be used without another test.
bool Shown(const auto* r) { return r && r->visible != 0 && r->defined != 0; }

// A point the scans take: shown and within 5 pixels in whole pixels.
bool PointUnder(const Engine& e, int slot, int x, int y) {
  const Engine::dot* d = Dot(e, slot);
  return Shown(d) && IsNearPoint(e, *d, x, y, true, kPointTolerance, false);
}
// The first ordinary point under (x, y), or -1.
int FirstPointUnder(const Engine& e, int x, int y) {
  // Where points overlap the lowest slot wins. Only slots below dotCount are scanned; PickObjects
  // tries kOriginSlot by itself, the drawing tools do not.
  for (int i = 0; i < e.dotCount; ++i)
    if (PointUnder(e, i, x, y)) return i;
  return -1;
}

void ScreenOf(const Engine& e, const Engine::dot& d, float& sx, float& sy) {
  model::ProjectToScreen(e, e.projection, d.x, d.y, d.z, sx, sy);
}
// The point's screen position in whole pixels becomes the anchor and the last drawn position.
void AnchorAtPoint(Engine& e, int slot) {
  // The slot must hold a record, since the pointer is used untested; callers pass a slot that
  // FirstPointUnder has just returned. Anchoring at the point and not at the mouse makes the
  // rubber line start at the point's centre even when the press was a few pixels off.
  float sx = 0, sy = 0;
  ScreenOf(e, *Dot(e, slot), sx, sy);
  e.anchorX = e.lastMouseX = core::TruncToInt(sx);
  e.anchorY = e.lastMouseY = core::TruncToInt(sy);
}

// Owned lines, then the axes: the slots above the ordinary lines that the scans try.
int FirstOwnedLineSlot(const Engine& e) { return model::kFirstOwnedLineSlot + 1 - e.ownedLineCount; }
// Owned slots are counted downwards from kFirstOwnedCircleSlot: with 3 owned circles the scan
// starts at kFirstOwnedCircleSlot - 2 and covers that slot, the next and kFirstOwnedCircleSlot
// itself. With none it starts one slot above.
int FirstOwnedCircleSlot(const Engine& e) { return model::kFirstOwnedCircleSlot + 1 - e.ownedYuanCount; }

// A button (device kind 3, shown, active) under (x, y) whose program exists: says why it cannot
// run or runs it. With `doubleClick`, each button under the mouse first empties the selection and
// makes the next press be ignored. False when no such button was found.
bool PressButton(Engine& e, MouseWindow& w, int x, int y, bool doubleClick) {
  for (int i = 0; i < e.fxblCount; ++i) {
    const Engine::fxbl* d = Device(e, i);
    if (!d || d->kind != model::dkButton || d->visible == 0 || d->inactive != 0 || !IsInDevice(*d, x, y)) continue;
    // This runs before the program is looked up, so a button whose program does not exist also
    // empties the selection and sets the flag, though the search then goes on.
    if (doubleClick) {
      e.swallowNextPress = 1;
      e.selCount = 0;
    }
    const int program = model::FindCx(e, d->programName);
    // A button without an existing program does not end the search; another one lying at the same
    // place may still answer.
    if (program < 0) continue;
    // A refusal counts as handled: true is returned after the message too, so the press does not
    // go on to the tools behind the button.
    if (e.clockTimerEnabled) e.Message(kClockBusyMessage);
    else if (e.stopRotationEnabled) e.Message(kRotationBusyMessage);
    else Call(w.runProgram, program);
    return true;
  }
  return false;
}

// ---- the right button ---------------------------------------------------------------------------

void RightPress(Engine& e, MouseWindow& w, int x, int y) {
  // The two kinds of animation pause differently. A point animation (viewAnim 0) keeps its timer
  // running and only sets animPaused; a view animation has its timer switched off, so
  // animTimerEnabled itself is its pause state. That is why viewAnim is tested here as well as the
  // timer.
  if (e.animTimerEnabled && e.viewAnim == 0) {
    if (e.animPaused == 0) {
      e.animPaused = 1;
      e.ShowStatus("动画处于暂停状态,按鼠标右键继续,按左键停止");
    } else {
      e.animPaused = 0;
    }
  } else if (e.viewAnim > 0) {
    if (e.animTimerEnabled) {
      e.animTimerEnabled = false;
      e.ShowStatus(kRotationPausedNote);
    } else {
      e.animTimerEnabled = true;
    }
  } else if (e.toolMode == model::tmPlane || e.toolMode == model::tmCircle) {
    // The polygon or circle under construction is abandoned; the picked points stay selected.
    e.toolState = model::tsIdle;
    Redraw(w);
  } else {
    Call(w.popupMenu, x, y);
  }
}

// ---- the select tool -------------------------------------------------------------------------------

// Whether selection entry `s` lies under the press, by its kind's test (devices are not tried).
bool SelectedUnder(const Engine& e, Engine::SelEntry s, int x, int y) {
  // Only the existence of the record is tested, not whether it is shown; PickObjects adds the
  // Shown test itself when it reuses this for solids and spheres.
  switch (s.type) {
    case model::otPoint: {
      const Engine::dot* d = Dot(e, s.index);
      return d && IsNearPoint(e, *d, x, y, true, kPointTolerance, false);
    }
    case model::otLine: {
      const Engine::line* l = Line(e, s.index);
      return l && IsNearLine(e, *l, x, y, 0.00001f);
    }
    case model::otCircle: {
      const Engine::yuan* c = Circle(e, s.index);
      return c && IsNearCircle(*c, x, y);
    }
    case model::otPlane: {
      const Engine::mian* m = model::RecordAt(e.mianPool, s.index);
      return m && IsInPlane(*m, x, y);
    }
    case model::otSolid: {
      const Engine::yuanzui* r = model::RecordAt(e.yuanzuiPool, s.index);
      int gx = 0, gy = 0;
      // gx and gy are read only when SolidGrabPoint returned true; the order of the && operands
      // matters.
      return r && SolidGrabPoint(e, *r, gx, gy) && model::ScreenDistance(gx, gy, x, y) <= kPointTolerance;
    }
    case model::otSphere: {
      const Engine::qiu* q = model::RecordAt(e.qiuPool, s.index);
      int gx = 0, gy = 0;
      return q && SphereGrabPoint(e, *q, gx, gy) && model::ScreenDistance(gx, gy, x, y) <= kPointTolerance;
    }
    default:
      return false;
  }
}

void StartDrag(Engine& e, int axis, int x, int y) {
  // Axis 0 means a point dragged along its carrier; a positive number is the axis handle that
  // AxisHandleAt found. The last mouse position is the starting point for the first movement.
  e.dragAxis = axis;
  e.toolState = model::tsDrag;
  e.lastMouseX = x;
  e.lastMouseY = y;
}

void StartDeviceMove(Engine& e, int x, int y) {
  e.dragAxis = 1;
  // SelectRelease has no case of its own for this state: the release just returns the tool to
  // idle.
  e.toolState = model::tsMoveDevices;
  e.lastMouseX = x;
  e.lastMouseY = y;
}

// Step 8: the groups of objects under the press, in order; the first group that finds anything
// appends it and ends the press (true).
bool PickObjects(Engine& e, MouseWindow& w, int x, int y) {
  // Points: all of them; a point on a carrier alone, and its drag starts.
  int found = 0, firstBound = -1;
  for (int i = 0; i < e.dotCount; ++i) {
    if (!PointUnder(e, i, x, y)) continue;
    Append(e, model::otPoint, i);
    ++found;
    // PointUnder has already proved that the record exists, so Dot is not null here. The lowest
    // slot among the points on carriers is the one that gets dragged.
    if (firstBound < 0 && Dot(e, i)->derivation == model::pdOnObject) firstBound = i;
  }
  if (found > 0) {
    if (firstBound >= 0) {
      // This also drops entries that Shift or Ctrl had kept, because a drag along a carrier works
      // on one point alone.
      SelectOnly(e, model::otPoint, firstBound);
      StartDrag(e, 0, x, y);
      RefreshManager(w);
    } else {
      RefreshManager(w, found >= 2);
    }
    Redraw(w);
    return true;
  }
  if (PointUnder(e, model::kOriginSlot, x, y)) {
    Append(e, model::otPoint, model::kOriginSlot);
    RefreshManager(w);
    Redraw(w);
    return true;
  }
  // Solids of revolution, then spheres: the first one under its grab point.
  for (auto [type, count] : {std::pair{int(model::otSolid), e.yuanzuiCount}, std::pair{int(model::otSphere), e.qiuCount}}) {
    for (int i = 0; i < count; ++i) {
      // SelectedUnder is reused with a temporary entry, so a solid or sphere is hit by the same
      // grab point whether or not it is selected.
      if (!model::WithRecord(e, type, i, [](const auto* r) { return Shown(r); }) || !SelectedUnder(e, {type, i}, x, y))
        continue;
      Append(e, type, i);
      RefreshManager(w);
      Redraw(w);
      return true;
    }
  }
  // Lines: every ordinary one; the first owned line or axis ends the press at once.
  found = 0;
  // Used for ordinary and owned slots alike; an empty slot gives a null record, which Shown turns
  // into a miss.
  auto lineUnder = [&](int slot) {
    const Engine::line* l = Line(e, slot);
    return Shown(l) && IsNearLine(e, *l, x, y, 0.0f);
  };
  for (int i = 0; i < e.lineCount; ++i)
    if (lineUnder(i)) {
      Append(e, model::otLine, i);
      ++found;
    }
  for (int i = FirstOwnedLineSlot(e); i < model::kTableSize; ++i)
    if (lineUnder(i)) {
      Append(e, model::otLine, i);
      Redraw(w);
      return true;
    }
  if (found > 0) {
    RefreshManager(w, found >= 2);
    Redraw(w);
    return true;
  }
  auto circleUnder = [&](int slot) {
    const Engine::yuan* c = Circle(e, slot);
    return Shown(c) && IsNearCircle(*c, x, y);
  };
  for (int i = 0; i < e.yuanCount; ++i)
    if (circleUnder(i)) Append(e, model::otCircle, i), ++found;
  for (int i = FirstOwnedCircleSlot(e); i < model::kTableSize; ++i)
    if (circleUnder(i)) Append(e, model::otCircle, i), ++found;
  // Planes are areas and are tried only when no circle was hit; otherwise a press on a circle
  // drawn over a plane would select both.
  if (found == 0) {
    for (int i = 0; i < e.mianCount; ++i) {
      const Engine::mian* m = model::RecordAt(e.mianPool, i);
      if (Shown(m) && IsInPlane(*m, x, y)) Append(e, model::otPlane, i), ++found;
    }
  }
  if (found > 0) {
    RefreshManager(w, found >= 2);
    Redraw(w);
    return true;
  }
  // Nothing was found and nothing was appended, so SelectPress can go on to the devices with the
  // selection as it was.
  return false;
}

void SelectPress(Engine& e, MouseWindow& w, bool shift, int x, int y) {
  // 1. A corner of the one selected device.
  if (e.selCount == 1 && e.selList[0].type == model::otDevice) {
    if (const Engine::fxbl* d = Device(e, e.selList[0].index)) {
      // Corners are numbered 1 left top, 2 left bottom, 3 right top, 4 right bottom, the order of
      // the two arrays below; ResizeRelease uses the same numbers to decide which sides follow the
      // mouse. 0 means no corner is held.
      e.deviceCorner = 0;
      const float cornerX[] = {d->left, d->left, d->right, d->right};
      const float cornerY[] = {d->top, d->bottom, d->top, d->bottom};
      for (int k = 1; k <= 4; ++k) {
        if (!IsOnDeviceCorner(*d, k, x, y)) continue;
        e.deviceCorner = k;
        e.anchorX = core::TruncToInt(cornerX[k - 1]);
        e.anchorY = core::TruncToInt(cornerY[k - 1]);
        e.lastMouseX = x;
        e.lastMouseY = y;
        e.toolState = model::tsResizeDevice;
        SetRubberPen(e, draw::pmXor, draw::psSolid, kResizePenColor, true);
        return;
      }
    }
  }
  // 2. Only devices selected: a press inside one moves them all.
  bool onlyDevices = e.selCount > 0;
  // Starting from "not empty" keeps an empty selection from counting as devices only. A device
  // followed by a point gives true, true, false.
  for (int i = 0; i < e.selCount; ++i) onlyDevices = onlyDevices && e.selList[static_cast<size_t>(i)].type == model::otDevice;
  if (onlyDevices) {
    for (int i = 0; i < e.selCount; ++i) {
      const Engine::fxbl* d = Device(e, e.selList[static_cast<size_t>(i)].index);
      if (d && IsInDevice(*d, x, y)) {
        StartDeviceMove(e, x, y);
        return;
      }
    }
  }
  // 3. A selected point on a carrier, exactly within 5 pixels: it alone is dragged along it.
  for (int i = 0; i < e.selCount; ++i) {
    const Engine::SelEntry s = e.selList[static_cast<size_t>(i)];
    if (s.type != model::otPoint) continue;
    const Engine::dot* d = Dot(e, s.index);
    if (!Shown(d) || d->derivation != model::pdOnObject || !IsNearPoint(e, *d, x, y, false, kPointTolerance, true))
      continue;
    SelectOnly(e, s.type, s.index);
    RefreshManager(w);
    StartDrag(e, 0, x, y);
    return;
  }
  // 4. The radius handles of the selected solids.
  for (int i = 0; i < e.selCount; ++i) {
    const Engine::SelEntry s = e.selList[static_cast<size_t>(i)];
    const Engine::yuanzui* r = s.type == model::otSolid ? model::RecordAt(e.yuanzuiPool, s.index) : nullptr;
    if (!r) continue;
    // The second radius exists only for a frustum, so the other kinds leave after the first
    // handle. On a frustum the first handle wins if both are within reach.
    for (bool second : {false, true}) {
      if (second && r->kind != model::skFrustum) break;
      int hx = 0, hy = 0;
      if (RadiusHandle(e, *r, second, hx, hy) && model::ScreenDistance(hx, hy, x, y) < kHandleTolerance) {
        // In a radius drag dragAxis holds the slot of the solid, not an axis, and anchorX holds
        // the distance from the mouse to the handle. A handle at 120 pressed at 117 gives 3, so
        // mouse x plus anchorX is the handle's position and the radius need not jump at the first
        // move.
        e.dragAxis = s.index;
        e.toolState = second ? model::tsRadiusDrag2 : model::tsRadiusDrag1;
        e.anchorX = hx - x;
        return;
      }
    }
  }
  // 5. The axis handles at the selected free point.
  bool anyPoint = false;
  for (int i = 0; i < e.selCount; ++i) anyPoint = anyPoint || e.selList[static_cast<size_t>(i)].type == model::otPoint;
  if (anyPoint) {
    // A result of 0 or less means no handle is under the mouse. The handles come before the object
    // tests because step 7 would empty the selection they belong to.
    if (const int axis = AxisHandleAt(e, x, y); axis > 0) {
      StartDrag(e, axis, x, y);
      return;
    }
  }
  // 6. Shift or Ctrl on the first selected object under the press takes it out of the selection.
  if (!onlyDevices) {
    for (int i = 0; i < e.selCount; ++i) {
      if (!SelectedUnder(e, e.selList[static_cast<size_t>(i)], x, y)) continue;
      // A plain press on a selected object is not handled here; it falls through to step 7 and
      // picks afresh.
      if (!shift) break;
      // The entries behind move up by one, which keeps the click order: taking B out of A, B, C
      // copies C over it and leaves A, C.
      std::copy(e.selList.begin() + i + 1, e.selList.begin() + e.selCount, e.selList.begin() + i);
      --e.selCount;
      RefreshManager(w);
      Redraw(w);
      return;
    }
  }
  // 7. A plain press starts a new selection.
  if (!shift) {
    e.selCount = 0;
    // Cleared along with the selection so that step 8 runs: a plain press beside the selected
    // devices can pick a figure. With Shift or Ctrl it stays true, step 8 is skipped, and the
    // press can only add another device.
    onlyDevices = false;
    RefreshManager(w);
  }
  // 8. The objects under the press.
  if (!onlyDevices && PickObjects(e, w, x, y)) return;
  // 9. A device under the press, added and moved.
  if (onlyDevices || e.selCount == 0) {
    for (int i = 0; i < e.fxblCount; ++i) {
      const Engine::fxbl* d = Device(e, i);
      if (!d || d->visible == 0 || !IsInDevice(*d, x, y)) continue;
      // This cannot add a device twice: a press inside a selected one was already taken by step 2
      // as a move.
      Append(e, model::otDevice, i);
      RefreshManager(w);
      Redraw(w);
      StartDeviceMove(e, x, y);
      return;
    }
  }
  // 10. Nothing: a label drag or a rubber band, unless Shift or Ctrl keeps the selection.
  if (shift) return;
  e.selCount = 0;
  Redraw(w);
  for (int i = 0; i < e.lineCount; ++i) {
    const Engine::line* l = Line(e, i);
    if (l && l->labelShown != 0 && IsInLabel(l->labelLeft, l->labelTop, l->labelRight, l->labelBottom, x, y)) {
      e.toolState = model::tsLabelDrag;
      e.dragKind = model::otLine;
      e.dragIndex = i;
      // For a line's label the anchor is the mouse's offset inside the label: a press at 130 on a
      // label starting at 100 gives 30. For a circle's label, below, it is the press position
      // itself. Code that reads the anchor during a label drag has to look at dragKind.
      e.anchorX = x - l->labelLeft;
      e.anchorY = y - l->labelTop;
      return;
    }
  }
  for (int i = 0; i < e.yuanCount; ++i) {
    const Engine::yuan* c = Circle(e, i);
    if (c && c->labelShown != 0 && IsInLabel(c->labelLeft, c->labelTop, c->labelRight, c->labelBottom, x, y)) {
      e.toolState = model::tsLabelDrag;
      e.dragKind = model::otCircle;
      e.dragIndex = i;
      e.anchorX = x;
      e.anchorY = y;
      return;
    }
  }
  e.toolState = model::tsRubberBand;
  // XOR with the background colour needs no colour mixing here: over a background pixel it gives
  // 0, black, and a second drawing restores the pixel.
  SetRubberPen(e, draw::pmXor, draw::psDot, e.backColor);
  e.anchorX = e.lastMouseX = x;
  e.anchorY = e.lastMouseY = y;
}

// ---- the other tools ----------------------------------------------------------------------------------

void PointPress(Engine& e, bool shift, int x, int y) {
  float u = 0, v = 0;
  // The mouse gives two screen coordinates, so the place is found on the ground plane and z starts
  // at 0. Nothing is created yet: PointRelease makes the record from placeX, placeY and placeZ as
  // they stand at the release.
  model::UnprojectPoint(e, e.projection, x, y, u, v);
  if (shift) {
    // Truncation goes towards zero: 2.7 becomes 2 and -2.7 becomes -2.
    u = std::trunc(u);
    v = std::trunc(v);
  }
  e.placeX = u;
  e.placeY = v;
  e.placeZ = 0;
  e.anchorY = y;
  e.toolState = model::tsPlacePoint;
  e.ShowStatus("X:" + model::FormatValue(e.placeX, e.valueDecimals) + "  Y:" +
               model::FormatValue(e.placeY, e.valueDecimals) + "  Z:" + model::FormatValue(e.placeZ, e.valueDecimals));
}

void PlanePress(Engine& e, MouseWindow& w, int p) {
  // The state carries the polygon from press to press: idle starts one with its first corner,
  // tsPolygon adds corners, and a press on the first corner closes it. The selection is the list
  // of corners in press order, so anything that changes it in between changes the polygon.
  if (e.toolState == model::tsIdle) {
    SelectOnly(e, model::otPoint, p);
    AnchorAtPoint(e, p);
    SetFigurePen(e);
    e.toolState = model::tsPolygon;
    return;
  }
  if (e.toolState != model::tsPolygon || e.selCount == 0) return;
  // Tested before the closing test, so pressing the only corner again does nothing instead of
  // counting as closing the figure.
  if (e.selList[static_cast<size_t>(e.selCount - 1)].index == p) return;
  if (e.selList[0].index == p) {
    // Two corners enclose no area: A, B, A abandons the figure, while A, B, C, A calls makePlane
    // with A, B, C selected. The closing press is not appended.
    if (e.selCount == 2) {
      e.selCount = 0;
      e.toolState = model::tsIdle;
      Redraw(w);
    } else {
      // The tool is idle before the callback runs, so the next press starts a new polygon whatever
      // the callback did.
      e.toolState = model::tsIdle;
      Call(w.makePlane);
    }
    return;
  }
  Append(e, model::otPoint, p);
  // The next rubber edge starts at the newest corner.
  AnchorAtPoint(e, p);
}

void CirclePress(Engine& e, MouseWindow& w, int p) {
  if (e.toolState == model::tsIdle) {
    SelectOnly(e, model::otPoint, p);
    AnchorAtPoint(e, p);
    SetFigurePen(e);
    e.toolState = model::tsCircle;
    return;
  }
  if (e.toolState != model::tsCircle || e.selCount == 0) return;
  // At most two points are held at this time, so comparing with the first and the last covers
  // both: the three points of a circle are always different slots.
  if (e.selList[static_cast<size_t>(e.selCount - 1)].index == p || e.selList[0].index == p) return;
  // The third point completes the circle; unlike the polygon, no closing press is needed.
  // makeCircle finds the three points selected in press order.
  if (e.selCount >= 2) {
    Append(e, model::otPoint, p);
    e.toolState = model::tsIdle;
    Call(w.makeCircle);
    return;
  }
  Append(e, model::otPoint, p);
  AnchorAtPoint(e, p);
}

void ToolPress(Engine& e, MouseWindow& w, bool shift, int x, int y) {
  switch (e.toolMode) {
    case model::tmFreeRotate:
      e.anchorX = e.lastMouseX = x;
      e.anchorY = e.lastMouseY = y;
      e.toolState = model::tsDrag;
      break;
    case model::tmSelect:
      SelectPress(e, w, shift, x, y);
      break;
    case model::tmPoint:
      PointPress(e, shift, x, y);
      break;
    case model::tmSegment:
    case model::tmRay:
    case model::tmLine:
      // A press that misses every point leaves the state alone, and since LineRelease needs
      // tsFirstPoint the release then does nothing.
      if (const int p = FirstPointUnder(e, x, y); p >= 0) {
        SelectOnly(e, model::otPoint, p);
        AnchorAtPoint(e, p);
        SetFigurePen(e);
        e.toolState = model::tsFirstPoint;
      }
      break;
    case model::tmPlane:
      // A press beside the points does not end an open polygon; closing it or a right press does.
      if (const int p = FirstPointUnder(e, x, y); p >= 0) PlanePress(e, w, p);
      break;
    case model::tmCircle:
      if (const int p = FirstPointUnder(e, x, y); p >= 0) CirclePress(e, w, p);
      break;
    case model::tmText:
      e.toolState = model::tsTextRect;
      e.anchorX = e.lastMouseX = x;
      e.anchorY = e.lastMouseY = y;
      SetRubberPen(e, draw::pmXor, draw::psSolid, e.backColor);
      break;
    default:
      break;
  }
}

// ---- releases ----------------------------------------------------------------------------------------

void RubberBandRelease(Engine& e, MouseWindow& w, int x, int y) {
  if (e.mainView.bitmap) {
    draw::TCanvas& c = e.mainView.bitmap->Canvas();
    // The XOR pen of the band is taken back before the redraw, so that ordinary drawing replaces
    // pixels again.
    c.Pen.Mode = draw::pmCopy;
    c.Pen.Style = draw::psSolid;
  }
  e.toolState = model::tsIdle;
  // The band may be drawn in any direction; from 300 back to 120 gives left 120 and right 300.
  const float left = static_cast<float>(std::min(x, e.anchorX)), right = static_cast<float>(std::max(x, e.anchorX));
  const float top = static_cast<float>(std::min(y, e.anchorY)), bottom = static_cast<float>(std::max(y, e.anchorY));
  e.anchorX = static_cast<int>(left), e.anchorY = static_cast<int>(top);
  for (int i = 0; i < e.dotCount && e.selCount < model::kSelectionCapacity; ++i) {
    const Engine::dot* d = Dot(e, i);
    if (!Shown(d)) continue;
    float px = 0, py = 0;
    ScreenOf(e, *d, px, py);
    // The comparisons are strict, so a point exactly on the border is not taken. The selection was
    // emptied when the band began, so no point can be entered twice.
    if (left < px && px < right && top < py && py < bottom) Append(e, model::otPoint, i);
  }
  RefreshManager(w);
  Redraw(w);
}

void ResizeRelease(Engine& e, MouseWindow& w, int x, int y) {
  if (e.selCount != 1 || e.selList[0].type != model::otDevice) return;
  Engine::fxbl* d = Device(e, e.selList[0].index);
  if (!d) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // Only the two sides meeting at the held corner follow the mouse; the opposite corner stays
  // where it is.
  switch (e.deviceCorner) {
    case 1: d->left = fx, d->top = fy; break;
    case 2: d->left = fx, d->bottom = fy; break;
    case 3: d->right = fx, d->top = fy; break;
    case 4: d->right = fx, d->bottom = fy; break;
    default: break;
  }
  // A corner dragged past the opposite side would turn the rectangle inside out. With left 100 and
  // right 200, corner 1 dropped at x 250 gives left 250, right 200, which is put back in order as
  // 200 and 250.
  const float l = std::min(d->left, d->right), r = std::max(d->left, d->right);
  const float t = std::min(d->top, d->bottom), b = std::max(d->top, d->bottom);
  d->left = static_cast<float>(core::TruncToInt(l));
  d->right = static_cast<float>(core::TruncToInt(r));
  d->top = static_cast<float>(core::TruncToInt(t));
  d->bottom = static_cast<float>(core::TruncToInt(b));
  // In run mode the resize takes effect but does not count as a change of the document.
  if (e.runState == 0) ++e.modifiedCount;
  model::RecalcModel(e, 1);
  Redraw(w);
}

void SelectRelease(Engine& e, MouseWindow& w, int x, int y) {
  switch (e.toolState) {
    case model::tsDrag:
      e.toolState = model::tsIdle;
      Redraw(w);
      break;
    case model::tsRubberBand:
      // A band without width or height, such as a plain click, encloses nothing and is not
      // evaluated.
      if (x != e.anchorX && y != e.anchorY) RubberBandRelease(e, w, x, y);
      break;
    case model::tsResizeDevice:
      ResizeRelease(e, w, x, y);
      break;
    default:
      break;
  }
  // Reached by every state, so label drags and device moves, which have no case above, also end
  // here.
  e.toolState = model::tsIdle;
}

// Where a point released at (x, y) on line `l` sits on it: the ratio of its distance from the
// first end to the line's drawn length, negative behind the first end of a line, 0 behind that
// of a segment or ray.
float LinePositionAt(const Engine& e, const Engine::line& l, int x, int y) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  model::ProjectToScreen(e, e.projection, l.x1, l.y1, l.z1, x1, y1);
  model::ProjectToScreen(e, e.projection, l.x2, l.y2, l.z2, x2, y2);
  // The ratio is measured on the screen: a release 50 pixels from the first end of a line drawn
  // 200 long gives 0.25, and 300 pixels gives 1.5, beyond the second end.
  const float r = model::ScreenDistance(x1, y1, x, y);
  const float length = model::ScreenDistance(x1, y1, x2, y2);
  const float turn = std::fabs(model::DirectionAngle(x1, y1, x, y) - model::DirectionAngle(x1, y1, x2, y2));
  // Both tests are needed because angles wrap around: a difference of 6.2 is almost a full turn,
  // and 2π - 6.2 is about 0.08, so the directions still agree. Only when both exceed 0.2 does the
  // release lie behind the first end, where a line gives -0.25 for the example above and a segment
  // or ray stays at its first end.
  if (turn > 0.2f && 2 * std::numbers::pi_v<float> - turn > 0.2f) return l.kind == model::lkLine ? -r / length : 0.0f;
  return r / length;
}

// A point on the ground plane (placeZ 0) snaps onto the first line, else the first circle, under
// the release.
void SnapPoint(const Engine& e, Engine::dot& d, int x, int y) {
  // The carrier is remembered by type and name, not by slot. The meaning of `position` depends on
  // the type: a ratio along a line, a segment number on a circle.
  auto bindTo = [&](int type, const std::string& name, float position) {
    d.derivation = model::pdOnObject;
    d.parent1Type = type;
    d.parent1Name = name;
    d.position = position;
  };
  auto tryLine = [&](int slot) {
    const Engine::line* l = Line(e, slot);
    if (!Shown(l) || !IsNearLine(e, *l, x, y, 0.0f)) return false;
    bindTo(model::otLine, l->name, LinePositionAt(e, *l, x, y));
    return true;
  };
  // The first hit ends the search, in the order ordinary lines, owned lines and axes, ordinary
  // circles, owned circles. Near a crossing of a line and a circle the point therefore goes to the
  // line.
  for (int i = 0; i < e.lineCount; ++i)
    if (tryLine(i)) return;
  for (int i = FirstOwnedLineSlot(e); i < model::kTableSize; ++i)
    if (tryLine(i)) return;
  auto tryCircle = [&](int slot) {
    const Engine::yuan* c = Circle(e, slot);
    int segment = 0;
    if (!Shown(c) || !IsNearCircle(*c, x, y, segment)) return false;
    bindTo(model::otCircle, c->name, static_cast<float>(segment));
    return true;
  };
  for (int i = 0; i < e.yuanCount; ++i)
    if (tryCircle(i)) return;
  // Without owned circles this scan does not start, whereas the line scan above always goes on to
  // the axes.
  for (int i = FirstOwnedCircleSlot(e); e.ownedYuanCount > 0 && i < model::kTableSize; ++i)
    if (tryCircle(i)) return;
}

void PointRelease(Engine& e, MouseWindow& w, int x, int y) {
  // The record is filled inside the creation call, so the carrier is already set when the call
  // returns. A false result means no point was made, and only the tool state is reset.
  const bool made = CreatePointWith(e, [&](Engine::dot& d) {
    d.x = e.placeX;
    d.y = e.placeY;
    d.z = e.placeZ;
    // Only a point still on the ground plane is tested for a carrier; one whose placeZ was changed
    // keeps its coordinates unbound, even if a line passes under the mouse.
    if (e.placeZ == 0) SnapPoint(e, d, x, y);
  });
  e.toolState = model::tsIdle;
  if (!made) return;
  // The same starting values that ChooseTool sets. The tool stays active, and the cross pen is set
  // again after the redraw, ready for the next point.
  e.lastMouseX = e.lastMouseY = -1;
  Redraw(w);
  SetPointCrossPen(e);
}

void LineRelease(Engine& e, MouseWindow& w, int x, int y) {
  const int second = FirstPointUnder(e, x, y);
  e.toolState = model::tsIdle;
  // Released off any point, or with the first point no longer selected: no line is made and the
  // selection is emptied.
  if (second < 0 || e.selCount < 1) {
    e.selCount = 0;
    Redraw(w);
    return;
  }
  // Read before the selection is rebuilt. makeLine then finds exactly two entries, first and
  // second, and their order matters because a ray runs from one to the other.
  const int first = e.selList[0].index;
  SelectOnly(e, model::otPoint, first);
  Append(e, model::otPoint, second);
  // Pressing and releasing on the same point gives no direction, so it counts as a cancelled line.
  if (first == second) {
    e.selCount = 0;
    Redraw(w);
    return;
  }
  const int kind = e.toolMode == model::tmRay ? model::lkRay : e.toolMode == model::tmLine ? model::lkLine : model::lkSegment;
  Call(w.makeLine, kind);
}

void TextRelease(Engine& e, MouseWindow& w, int x, int y) {
  e.toolState = model::tsIdle;
  const bool button = e.textToolKind == model::dkButton;
  std::string text;
  // The dialog starts from the current device font in black; what it leaves in `font` and `text`
  // goes into the new record.
  draw::TFont font{e.deviceFontName, e.deviceFontSize, e.deviceFontStyle, draw::clBlack};
  // A missing dialog is treated like a cancelled one below: a redraw removes the rubber rectangle
  // and nothing is created.
  const auto& ask = button ? w.editButton : w.editTextBox;
  // Room in the log and the device table is checked before anyone types into the dialog.
  if (!LogHasRoom(e) || !model::FxblNamesLeft(e, 1) || !ask || !ask(text, font)) {
    Redraw(w);
    return;
  }
  if (!button) e.lastCommand = "文本框";
  const int ax = e.anchorX, ay = e.anchorY;
  CreateDeviceWith(e, [&](Engine::fxbl& d) {
    d.text = text;
    d.kind = button ? model::dkButton : model::dkTextBox;
    d.colorR = draw::GetRValue(font.Color);
    d.colorG = draw::GetGValue(font.Color);
    d.colorB = draw::GetBValue(font.Color);
    d.fontName = font.Name;
    d.fontSize = font.Size;
    d.fontStyle = font.Style;
    // The rectangle may be drawn from any corner: from (200, 150) to (80, 60) gives left 80, top
    // 60, right 200, bottom 150.
    d.left = static_cast<float>(std::min(ax, x));
    d.right = static_cast<float>(std::max(ax, x));
    d.top = static_cast<float>(std::min(ay, y));
    d.bottom = static_cast<float>(std::max(ay, y));
    if (button) {
      d.captionDx = 20;
      d.captionDy = 5;
    }
  });
  Redraw(w);
}

// ---- double click ----------------------------------------------------------------------------------

// The label dialog on one record's label; true when confirmed (the label is then changed).
template <class Record>
bool EditLabel(Engine& e, MouseWindow& w, Record& r) {
  // The dialog works on copies, so cancelling leaves the record and the change count untouched.
  std::string text = r.labelText, sub = r.labelSub;
  if (!w.editLabel || !w.editLabel(text, sub)) return false;
  r.labelText = text;
  r.labelSub = sub;
  ++e.modifiedCount;
  return true;
}

template <class Pool>
bool EditLabelUnder(Engine& e, MouseWindow& w, Pool& pool, int count, int x, int y) {
  for (int i = 0; i < count; ++i) {
    auto* r = model::RecordAt(pool, i);
    if (!r || r->visible == 0 || r->labelShown == 0 ||
        !IsInLabel(r->labelLeft, r->labelTop, r->labelRight, r->labelBottom, x, y))
      continue;
    // Cancelling does not end the search: if another label lies under the mouse, its dialog opens
    // next. True is returned only after a confirmed change.
    if (EditLabel(e, w, *r)) return true;
  }
  return false;
}

}  // namespace

void ChooseTool(Engine& e, int mode, int textKind) {
  e.toolMode = mode;
  // The text tool sets only its mode and kind here; its pen and state are set by the press in
  // ToolPress.
  if (mode == model::tmText) {
    e.textToolKind = textKind;
    return;
  }
  e.toolState = model::tsIdle;
  // The select tool leaves the pen alone, since each of its gestures that draws a rubber figure
  // sets its own at the press.
  if (mode == model::tmSelect) return;
  e.lastMouseX = e.lastMouseY = -1;
  if (mode == model::tmPoint) SetPointCrossPen(e);
  else SetRubberPen(e, draw::pmXor, draw::psDot, e.foreColor);
}

void SnapshotCoords(Engine& e) {
  std::vector<float>& s = e.rotationSnapshot;
  s.clear();
  for (int i = 0; i < e.dotCount; ++i) {
    const Engine::dot* d = Dot(e, i);
    // The copy is one flat list: three values per point, then two per solid, then one per sphere.
    // An empty slot writes zeros so that later entries keep their places; 2 points, 1 solid and 1
    // sphere make 6 + 2 + 1 = 9 values. RestoreCoords depends on this layout.
    s.insert(s.end(), {d ? d->x : 0.0f, d ? d->y : 0.0f, d ? d->z : 0.0f});
  }
  for (int i = 0; i < e.yuanzuiCount; ++i) {
    const Engine::yuanzui* r = model::RecordAt(e.yuanzuiPool, i);
    s.insert(s.end(), {r ? r->radius1 : 0.0f, r ? r->radius2 : 0.0f});
  }
  for (int i = 0; i < e.qiuCount; ++i) {
    const Engine::qiu* q = model::RecordAt(e.qiuPool, i);
    s.push_back(q ? q->radius : 0.0f);
  }
  // The counts at the time of the copy are the only key to its layout and must be stored with it.
  e.snapshotDotCount = e.dotCount;
  e.snapshotSolidCount = e.yuanzuiCount;
  e.snapshotSphereCount = e.qiuCount;
  // Besides marking a rotation in progress, this makes PressButton refuse to run programs until
  // RestoreCoords clears it.
  e.stopRotationEnabled = true;
}

void RestoreCoords(Engine& e) {
  const std::vector<float>& s = e.rotationSnapshot;
  // The counts cannot change meanwhile (menus and tools are disabled); should they have, only the
  // objects that both the copy and the tables hold are written back. A copy whose length does not
  // match the counts it was taken with is dropped rather than read out of step.
  const size_t dots = static_cast<size_t>(std::max(e.snapshotDotCount, 0));
  const size_t solids = static_cast<size_t>(std::max(e.snapshotSolidCount, 0));
  const size_t spheres = static_cast<size_t>(std::max(e.snapshotSphereCount, 0));
  if (s.size() == dots * 3 + solids * 2 + spheres) {
    const int nDots = std::min(e.dotCount, e.snapshotDotCount);
    const int nSolids = std::min(e.yuanzuiCount, e.snapshotSolidCount);
    const int nSpheres = std::min(e.qiuCount, e.snapshotSphereCount);
    for (int i = 0; i < nDots; ++i) {
      const size_t k = static_cast<size_t>(i) * 3;
      if (Engine::dot* d = model::RecordAt(e.dotPool, i)) d->x = s[k], d->y = s[k + 1], d->z = s[k + 2];
    }
    for (int i = 0; i < nSolids; ++i) {
      // The offsets use the counts of the copy, not the current ones. With 2 points and 1 solid
      // copied, solid 0 starts at 6 and sphere 0 at 8, even if the tables have grown since.
      const size_t k = dots * 3 + static_cast<size_t>(i) * 2;
      if (Engine::yuanzui* r = model::RecordAt(e.yuanzuiPool, i)) r->radius1 = s[k], r->radius2 = s[k + 1];
    }
    for (int i = 0; i < nSpheres; ++i) {
      const size_t k = dots * 3 + solids * 2 + static_cast<size_t>(i);
      if (Engine::qiu* q = model::RecordAt(e.qiuPool, i)) q->radius = s[k];
    }
  }
  // Done even when the copy was rejected, so a finished rotation leaves neither an old copy nor
  // the flag behind.
  e.rotationSnapshot.clear();
  e.stopRotationEnabled = false;
}

bool StartViewAnimation(Engine& e, int anim) {
  // A number outside the range is refused before anything is changed.
  if (anim < 1 || anim > model::vaZoomOut) return false;
  // The copy is taken only when no rotation is under way. Changing from one view animation to
  // another, or from free rotation, keeps the first copy; a second one would store turned
  // coordinates, and StopRotation could no longer return to the original figure.
  if (e.viewAnim == 0 && e.toolMode != model::tmFreeRotate) {
    e.EnableMenus(0);
    e.EnableTools(0);
    e.EnableFileButtons(0);
    SnapshotCoords(e);
  }
  e.toolMode = model::tmSelect;
  e.viewAnim = anim;
  const bool zoom = anim == model::vaZoomIn || anim == model::vaZoomOut;
  e.rotationStep = zoom ? 0.01f : 0.05f;
  e.rotationAngle = zoom ? 1.0f : 0.0f;
  e.animTimerEnabled = true;
  return true;
}

bool StartFreeRotation(Engine& e) {
  if (e.toolMode == model::tmFreeRotate) return false;
  // Coming from a view animation, the menus are already disabled and the copy exists. The test
  // must come before viewAnim is reset below.
  if (e.viewAnim == 0) {
    e.EnableMenus(0);
    e.EnableTools(0);
    e.EnableFileButtons(0);
    SnapshotCoords(e);
  }
  e.selCount = 0;
  e.toolMode = model::tmFreeRotate;
  e.viewAnim = model::vaNone;
  e.animTimerEnabled = false;
  e.toolState = model::tsIdle;
  return true;
}

void StopRotation(Engine& e) {
  // True exactly for the states that StartViewAnimation and StartFreeRotation set up. In any other
  // state nothing is restored, but the tool, timer and recording are still reset below.
  if (e.toolMode == model::tmFreeRotate || e.viewAnim > 0) {
    e.EnableMenus(1);
    e.EnableTools(1);
    e.EnableFileButtons(1);
    // The coordinates must be back before the recalculation, which derives the dependent objects
    // from them.
    RestoreCoords(e);
    // Twice: points derived from points derived later in the log settle on the second pass.
    model::RecalcModel(e, 1);
    model::RecalcModel(e, 1);
  }
  e.toolMode = model::tmSelect;
  e.viewAnim = model::vaNone;
  e.toolState = model::tsIdle;
  e.animTimerEnabled = false;
  if (e.recording == 1) e.EndRecording();
}

void MousePress(Engine& e, MouseWindow& w, bool right, bool shiftOrCtrl, int x, int y) {
  e.gestureChanged = 0;  // a new gesture: its first change counts
  // Kept because DoubleClick receives no coordinates and uses these.
  e.clickX = x;
  e.clickY = y;
  if (right) {
    RightPress(e, w, x, y);
    return;
  }
  // A courseware button in run mode.
  if (e.runState > 0 && PressButton(e, w, x, y, false)) return;
  // A click ends a point animation after its first 10 ticks.
  if (e.animTimerEnabled && e.viewAnim == 0 && e.animTicks > 10) {
    // A press during the first 10 ticks does not end the animation; outside the player it is then
    // ignored by the test for a running timer below.
    e.EnableMenus(1);
    e.EnableTools(1);
    e.animTimerEnabled = false;
    e.animCount = 0;
    e.animPaused = 0;
    e.animDone = 1;
    return;
  }
  if (w.player) {
    // A view animation pauses, or goes on when paused.
    if (e.viewAnim > 0) {
      // In the player a left press switches both ways. In the editor it can only resume, since a
      // press while the timer runs is ignored; pausing there needs the right button.
      e.animTimerEnabled = !e.animTimerEnabled;
      if (!e.animTimerEnabled) e.ShowStatus(kRotationPausedNote);
      return;
    }
  } else {
    // The second press of a double click, and any press while an animation runs.
    if (e.swallowNextPress == 1 || e.animTimerEnabled) {
      // Cleared whichever of the two conditions held, so one double click costs at most one press.
      e.swallowNextPress = 0;
      return;
    }
    // A paused view animation goes on.
    if (e.viewAnim > 0) {
      e.animTimerEnabled = true;
      return;
    }
  }
  if (e.toolState == model::tsSwallowPress) {
    // DoubleClick leaves this state after a confirmed dialog; the press that follows is used up
    // here and starts no new gesture.
    e.toolState = model::tsIdle;
    return;
  }
  ToolPress(e, w, shiftOrCtrl, x, y);
}

void MouseRelease(Engine& e, MouseWindow& w, int x, int y) {
  e.clickX = x;
  e.clickY = y;
  // The plane and circle tools have no case: they collect their points by presses, and their state
  // has to survive the releases in between.
  switch (e.toolMode) {
    case model::tmFreeRotate:
      e.toolState = model::tsIdle;
      break;
    case model::tmSelect:
      SelectRelease(e, w, x, y);
      break;
    case model::tmPoint:
      // Each creating tool checks the state that its own press set, so a release whose press was
      // ignored creates nothing.
      if (e.toolState == model::tsPlacePoint) PointRelease(e, w, x, y);
      break;
    case model::tmSegment:
    case model::tmRay:
    case model::tmLine:
      if (e.toolState == model::tsFirstPoint) LineRelease(e, w, x, y);
      break;
    case model::tmText:
      if (e.toolState == model::tsTextRect) TextRelease(e, w, x, y);
      break;
    default:
      break;
  }
}

void DoubleClick(Engine& e, MouseWindow& w) {
  // In run mode buttons already react to a single press in MousePress, and with other tools a
  // double click has no meaning.
  if (e.runState != 0 || e.toolMode != model::tmSelect) return;
  const int x = e.clickX, y = e.clickY;
  if (PressButton(e, w, x, y, true)) return;
  // A free point: its coordinates.
  for (int i = 0; i < e.dotCount; ++i) {
    const Engine::dot* d = Dot(e, i);
    // Only free points qualify, because the coordinates of a derived point come from its parents.
    if (!Shown(d) || d->derivation != model::pdFree || !IsNearPoint(e, *d, x, y, false, kPointTolerance, false))
      continue;
    std::array<std::string, 3> texts = PointTexts(e, i);
    // A cancelled dialog goes on to the next free point under the mouse and, after the last, to
    // the labels.
    if (!w.editPoint || !w.editPoint(texts)) continue;
    SetPointCoordinates(e, i, texts);
    // Set only after a confirmed change. MousePress then drops the next press, which would
    // otherwise pick or drag at the place of the double click.
    e.toolState = model::tsSwallowPress;
    Redraw(w);
    return;
  }
  // A label of a point, line or circle.
  if (EditLabelUnder(e, w, e.dotPool, e.dotCount, x, y) || EditLabelUnder(e, w, e.linePool, e.lineCount, x, y) ||
      EditLabelUnder(e, w, e.yuanPool, e.yuanCount, x, y)) {
    e.toolState = model::tsSwallowPress;
    Redraw(w);
  }
}

}  // namespace editing
