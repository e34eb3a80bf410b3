// Whether a model point is hidden from the viewer by a plane, in the current projection. The view
// ray runs from the point toward the viewer along the view vector: (35.35, −100, 35.35) in the
// oblique and (100, 100, 100) in the isometric projection. A plane hides the point when the ray
// meets it in front of the point: an unbounded temporary plane (kind 10) always then, a polygon
// face (kind 1) when the point's image lies inside the face's outline on screen (alternate rule),
// not on it. Points within 0.05 (equation value) of the plane are never hidden by it.
#pragma once

#include "model/engine.h"
#include "model/geometry.h"

namespace model {

// The model-space direction toward the viewer; false for a projection other than 0 or 1, which
// has none (nothing is hidden then).
bool ViewVector(int projection, Point3& v);
// True when the plane in `slot` does not hide the point (ordinary slots and the temporary plane).
bool PointVisibleToMian(const Engine& e, float x, float y, float z, int slot);
// True when no shown, defined ordinary plane hides the point.
bool PointVisible(const Engine& e, float x, float y, float z);

}  // namespace model
