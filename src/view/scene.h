// The scene pass: draws the whole model onto the main view and the three side views. It repaints
// every view from scratch on each call and changes no geometry; it writes back only what drawing
// produces (label rectangles, the hidden-line pieces, the reordered circle polygons of solids, the
// read-out of a selected point, handed to Engine::ShowReadoutHook, and selPointXYZ). The engine's
// DrawOptions say where a player's drawing differs from the editor's.
#pragma once

#include <string>

#include "model/engine.h"
#include "platform/draw/types.h"

namespace view {

// Draws the scene in this order: clear the four views, fill the faces, the main view's coordinate
// system (when showAxes is 1), the side-view frames, every logged object in log order, the
// selection marks, the read-out, and the tripod at the last selected free point. Views without a
// bitmap are skipped, and the side views when the drawing has none.
void ReDraw(model::Engine& e);

// The status-bar read-out of a position: "X:" and x, "  Y:" and y, and with z "  Z:" and z, each
// with valueDecimals decimals.
std::string CoordinateReadout(const model::Engine& e, float x, float y);
std::string CoordinateReadout(const model::Engine& e, float x, float y, float z);

// Pen style of a LineForm value (1 solid, 2 dotted, 3 dashed, 4 dash-dot, 5 dash-dot-dot); false
// for any other value (the automatic form 0 included), which sets no style.
bool PenStyleOfLineForm(int lineForm, draw::TPenStyle& style);

}  // namespace view
