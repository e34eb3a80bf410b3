// One tick of the animation timer (Timer2): a view animation (the whole figure turned about an
// axis or zoomed about the origin) while viewAnim is 1 .. 8, else the point-animation channels
// that "移动" and "动画" filled. The tick changes the model only; the program redraws, saves a
// frame while recording and switches to free rotation as the result says.
#pragma once

#include "model/engine.h"

namespace behaviour {

enum class AnimationTickResult {
  kNothing,    // nothing moved: paused, or a carrier's point is missing
  kEnded,      // no channel was active: the point animation ended and the timer is off
  kMoved,      // the figure moved and was recomputed: redraw, and save a frame while recording
  kZoomLimit,  // the zoom factor passed 10 or 0.1: the free-rotation tool takes over, nothing moved
};

AnimationTickResult AnimationTick(model::Engine& e);

}  // namespace behaviour
