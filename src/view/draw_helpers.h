// Small helpers of the drawing code: a model point's position in the main view in float pixels,
// and the drawing colour of a record.
#pragma once

#include "model/engine.h"
#include "model/projection.h"
#include "platform/draw/types.h"

namespace view {

struct ScreenPoint {
  float x = 0, y = 0;
};

inline ScreenPoint Project(const model::Engine& e, float x, float y, float z) {
  ScreenPoint p;
  model::ProjectToScreen(e, e.projection, x, y, z, p.x, p.y);
  return p;
}

// The colour word of a record's three colour fields.
template <class R>
draw::TColor ColorOf(const R& r) {
  return draw::RGB(r.colorR, r.colorG, r.colorB);
}

}  // namespace view
