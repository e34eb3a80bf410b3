#include "platform/forms/extctrls.h"

#include "platform/forms/host.h"

namespace forms {

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {}

draw::TCanvas& TImage::Canvas() {
  if (Picture.Width() == 0 || Picture.Height() == 0) Picture.SetSize(Width, Height);
  return Picture.Canvas();
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { GetHost().TimerChanged(*this); }

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  GetHost().TimerChanged(*this);
}

void TTimer::SetInterval(int ms) {
  if (ms < 0) ms = 0;
  if (ms == interval_) return;
  interval_ = ms;
  GetHost().TimerChanged(*this);
}

void TTimer::Tick() {
  if (enabled_ && interval_ > 0 && OnTimer) OnTimer(this);
}

}  // namespace forms
