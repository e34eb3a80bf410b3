/*
 * Prepares an image's canvas on demand, lets a splitter bar resize its neighbour, and keeps the
 * host informed of timer settings. The splitter's mouse handlers turn pointer movement into calls
 * of Drag, which looks up the neighbour afresh each time. A timer measures no time itself: it
 * reports changes to the host and fires its event from Tick.
 */
#include "platform/forms/extctrls.h"

#include <algorithm>

#include "platform/forms/host.h"

namespace forms {

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {}

draw::TCanvas& TImage::Canvas() {
  if (Picture.Width() == 0 || Picture.Height() == 0) Picture.SetSize(Width, Height);
  return Picture.Canvas();
}

TSplitter::TSplitter(TComponent* AOwner) : TControl(AOwner) {
  Align = alLeft;
  Width = 3;
  Cursor = crSizeWE;
  OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft) return;
    dragging_ = true;
    anchor_ = Align == alLeft || Align == alRight ? x : y;
  };
  // The bar moves with the control it resizes, so the press point stays the anchor.
  OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
    if (!dragging_) return;
    const int moved = (Align == alLeft || Align == alRight ? x : y) - anchor_;
    // A right or bottom neighbour grows as the bar moves towards smaller coordinates, so moving 10
    // pixels left gives Drag(10).
    Drag(Align == alRight || Align == alBottom ? -moved : moved);
  };
  OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft) dragging_ = false;
  };
}

TControl* TSplitter::Neighbour() const {
  TWinControl* parent = Parent();
  if (!parent) return nullptr;
  TControl* best = nullptr;
  int bestEdge = 0;
  for (TControl* c : parent->Controls()) {
    if (c == this || !c->Visible || c->Align != Align) continue;
    int edge;  // how far along the bar's side the control reaches; it must end before the bar
    switch (Align) {
      case alLeft:
        edge = c->Left + c->Width;
        if (edge > Left) continue;
        break;
      case alRight:
        // Negated so that the largest edge is still the nearest: of controls at Left 200 and 260,
        // -200 wins.
        edge = -c->Left;
        if (c->Left < Left + Width) continue;
        break;
      case alTop:
        edge = c->Top + c->Height;
        if (edge > Top) continue;
        break;
      case alBottom:
        edge = -c->Top;
        if (c->Top < Top + Height) continue;
        break;
      default:
        return nullptr;
    }
    if (!best || edge > bestEdge) best = c, bestEdge = edge;
  }
  return best;
}

int TSplitter::Drag(int delta) {
  TControl* c = Neighbour();
  if (!c) return 0;
  const bool across = Align == alLeft || Align == alRight;
  int& size = across ? c->Width : c->Height;
  const int before = size;
  // With MinSize 30, a width of 100 dragged by -90 stops at 30 and the result is -70. A control
  // already at 20 has 20 as its floor, so a drag does not make it jump to 30.
  size = std::max(before + delta, std::min(MinSize, before));
  if (size != before) Parent()->AlignControls();
  return size - before;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { GetHost().TimerChanged(*this); }

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  GetHost().TimerChanged(*this);
}

void TTimer::SetInterval(int ms) {
  if (ms < 0) ms = 0;
  // Compared after clamping, so setting -5 on an interval of 0 does not restart the period.
  if (ms == interval_) return;
  interval_ = ms;
  GetHost().TimerChanged(*this);
}

void TTimer::Tick() {
  if (enabled_ && interval_ > 0 && OnTimer) OnTimer(this);
}

}  // namespace forms
