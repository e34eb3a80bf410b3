// Cones, cylinders, frustums and spheres on the main view, drawn from the axis line and circles
// they own: the axis with its middle dot, the silhouette lines, and each end circle split into a
// solid front arc and a dotted back arc; a sphere as its outline circle, its axis, a marker dot
// and its circle with the back half dotted. Drawn on e.mainView.bitmap (nothing without one).
#pragma once

#include "model/engine.h"

namespace view {

// The solid of revolution in `slot`, when it is visible and defined and owns its axis line and
// circles. Its circles' polygons are left turned by SolidOutline.
void DrawYuanzui(model::Engine& e, int slot);
// The sphere in `slot`, when it is visible and defined and owns its centre, axis line and circle.
void DrawQiu(model::Engine& e, int slot);

// Selection marks (red) of a defined solid: rings at the middle of its axis and a radius handle
// at each end that has a radius (one for cones and cylinders, two for frustums).
void DrawYuanzuiMarks(model::Engine& e, int slot);
// Selection marks of a defined sphere: rings around its marker dot.
void DrawQiuMarks(model::Engine& e, int slot);

}  // namespace view
