// TImage (a control with its own 32-bit picture that code draws on) and TTimer.
#pragma once
#include <cstdint>

#include "platform/draw/canvas.h"
#include "platform/forms/component.h"

namespace forms {

// The picture is a draw::TBitmap; Canvas() draws on it, first sizing an empty picture to the
// control (as the classic image control does). The host shows the picture and repaints it when its
// Generation() changes. Mouse input arrives through the TControl helpers (MouseDown, ...).
class TImage : public TControl {
 public:
  explicit TImage(TComponent* AOwner);
  draw::TBitmap Picture;
  bool Stretch = false;
  bool AutoSize = false;  // the control takes the picture's size when shown
  bool Center = false;
  draw::TCanvas& Canvas();
};

// A bar beside a control aligned to the same side: dragging the bar with the left button resizes
// that control, and the parent places its aligned children again. A left or right bar works on
// widths, a top or bottom bar on heights. The resized control never gets smaller than MinSize.
class TSplitter : public TControl {
 public:
  explicit TSplitter(TComponent* AOwner);
  int MinSize = 30;
  // Resizes the control the bar belongs to by `delta` pixels (towards the parent's middle is
  // positive) and realigns the parent; returns the change made. Without such a control nothing
  // changes.
  int Drag(int delta);

 private:
  // The visible sibling with the same Align that the bar follows: the nearest one before it.
  TControl* Neighbour() const;
  bool dragging_ = false;
  int anchor_ = 0;  // where the press happened, in the bar's own coordinates
};

// Fires OnTimer every Interval ms while Enabled (an Interval of 0 never fires). Changing Enabled
// or Interval tells the host, which restarts the period from that moment. A new timer is enabled
// with a 1000 ms interval and tells the host at once: install the host before making components.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  TNotifyEvent OnTimer;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  // The host calls it when the period has elapsed: fires OnTimer if the timer is enabled.
  void Tick();

 private:
  bool enabled_ = true;
  int interval_ = 1000;
};

}  // namespace forms
