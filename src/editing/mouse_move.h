// The mouse moving over the drawing surface, and the main window's wheel. A move continues the
// gesture that the press started (toolMode and toolState with the gesture members of the engine):
//  - rubber figures (the segment, ray or line being built, the edge of a face, the circle, the
//    text-box rectangle, the selection band, the resize outline of a device, the point tool's cross
//    cursor and the height stroke of a new point) are drawn on the main view in exclusive-or mode
//    and erased by drawing them again: the scene is not redrawn, so their cost does not depend on
//    the figure;
//  - drags change the model (the whole figure turned by the free rotation, points along their
//    carrier or an axis, labels, radii, device rectangles), then recompute and redraw.
// A move never changes toolState. While editing, the first move of a gesture that changes the
// model counts one change of the document; the free rotation and the wheel count nothing (停止转动
// puts the figure back), and nothing counts in run mode.
#pragma once

#include "editing/mouse.h"
#include "model/engine.h"
#include "platform/forms/types.h"

namespace editing {

// The mouse moved to (x, y), in pixels of the main view, with the Shift key held when `shift`.
// Of the window it uses the redraw and, for a point dragged in run mode, the move event program.
void MouseMove(model::Engine& e, MouseWindow& w, bool shift, int x, int y);

// One notch of the wheel, turned up or down, with the keys held now: while the free-rotation tool
// is active and no view animation runs, Shift turns the figure about the x axis, else Alt about
// the y axis, else Ctrl zooms it (by 1.05 up, 0.95 down), else it turns about the z axis; the step
// is 0.05 radians (up turns backward); then the figure is recomputed from its points and redrawn.
void MouseWheel(model::Engine& e, MouseWindow& w, bool up, forms::TShiftState keys);

}  // namespace editing
