// Coordinate references of the scene: the coordinate system of the main view, the frames and point
// marks of the three side views (x-y seen from +z, x-z from -y, y-z from +x), and the tripod of
// arrows at the selected free point.
#pragma once

#include "model/engine.h"
#include "platform/draw/canvas.h"

namespace view {

enum SideView : int { svXY = 0, svXZ = 1, svYZ = 2 };

// Length factor of one model unit along axis 0, 1 or 2 (x, y, z) in the current projection: 2 for
// y in the oblique projection, 1 otherwise (also for any other axis or projection value).
float AxisUnitFactor(const model::Engine& e, int axis);

// Position (u, v) of the model point in a side view, in float pixels, and its depth coordinate
// (the axis the view looks along).
void SideViewPosition(const model::Engine& e, int view, float x, float y, float z, float& u, float& v,
                      float& depth);
// The canvas of a side view, or null when the engine has no bitmap for it or its drawing has no
// side views (the players').
draw::TCanvas* SideViewCanvas(model::Engine& e, int view);

// Dotted guide lines, three arrowed axes and their letters on the main view (oblique or
// isometric; nothing for another projection value). The caller tests showAxes.
void DrawCoordinateSystem(model::Engine& e, draw::TCanvas& c);
// Axes with arrowheads and axis letters of the three side views.
void DrawSideViewFrames(model::Engine& e);
// The marks of one point in the three side views, sized by its depth in each view.
void DrawSideViewMarks(model::Engine& e, const model::Engine::dot& d);
// Three red arrows along +x, +y and +z from the point (x, y, z) of the main view.
void DrawTripod(model::Engine& e, draw::TCanvas& c, float x, float y, float z);

}  // namespace view
