// A model point's position in the main view, in float pixels, as the drawing code passes it around.
#pragma once

#include "model/engine.h"
#include "model/projection.h"

namespace view {

struct ScreenPoint {
  float x = 0, y = 0;
};

inline ScreenPoint Project(const model::Engine& e, float x, float y, float z) {
  ScreenPoint p;
  model::ProjectToScreen(e, e.projection, x, y, z, p.x, p.y);
  return p;
}

}  // namespace view
