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
