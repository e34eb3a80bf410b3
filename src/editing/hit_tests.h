// What lies under the mouse on the drawing surface: the tests the press, release and double-click
// handlers make, each comparing the mouse position (view pixels of Image1) with where the object
// was drawn, either the projection of its model coordinates or a screen cache of its record (the
// projected polygons of planes and circles, the label rectangles). The tests read and change
// nothing else; which objects are tried, and in which order, is the handlers'.
#pragma once
#include <utility>

#include "model/engine.h"

namespace editing {

// Point tolerance of the scans and grab tolerance of the handles, in pixels.
inline constexpr float kPointTolerance = 5.0f;
inline constexpr float kHandleTolerance = 10.0f;

// The point's screen position, in whole pixels (each coordinate truncated toward zero) when
// `wholePixels`, lies within `tolerance` of (x, y): distance <= tolerance, or < tolerance when
// `strict`. The handlers use three forms: whole pixels and <= 5 (the scans under a press or
// release and the toggle-off test of a selected point), exact and < 5 (the carrier drag of a
// selected point), exact and <= 5 (the double click on a free point).
bool IsNearPoint(const model::Engine& e, const model::Engine::dot& p, int x, int y, bool wholePixels,
                 float tolerance, bool strict);

// The segment, ray or line passes near (x, y): a ray is tried as a segment 500 pixels long from
// its first end, a line as one of 1000 pixels centred on its first end; never within 3 pixels of
// either (extended) end, never when it is drawn shorter than `epsilon`, or shorter than one pixel
// (such a line would otherwise catch presses anywhere).
bool IsNearLine(const model::Engine& e, const model::Engine::line& l, int x, int y, float epsilon);

// The circle's drawn polygon passes near (x, y); `segment` gets the index of the first polygon
// segment that does.
bool IsNearCircle(const model::Engine::yuan& c, int x, int y, int& segment);
bool IsNearCircle(const model::Engine::yuan& c, int x, int y);
// The first segment j of the circle's drawn polygon (point j to j + 1) whose two distances to
// (x, y) exceed its length by less than `tolerance`; -1 for none. IsNearCircle uses 2 pixels.
int CircleEdgeNear(const model::Engine::yuan& c, int x, int y, float tolerance);

// (x, y) lies inside the plane's drawn polygon (its cached vertices in whole pixels, even-odd).
bool IsInPlane(const model::Engine::mian& m, int x, int y);

// (x, y) lies strictly inside the device's rectangle.
bool IsInDevice(const model::Engine::fxbl& d, int x, int y);

// (x, y) lies strictly inside the label rectangle.
bool IsInLabel(int left, int top, int right, int bottom, int x, int y);

// The screen point at which a solid of revolution or a sphere is picked (it is hit within 5
// pixels of it); false when its axis line is missing.
bool SolidGrabPoint(const model::Engine& e, const model::Engine::yuanzui& s, int& gx, int& gy);
bool SphereGrabPoint(const model::Engine& e, const model::Engine::qiu& q, int& gx, int& gy);

// Corner `corner` (1 left-top, 2 left-bottom, 3 right-top, 4 right-bottom) of the device's
// rectangle is grabbed: within 5 pixels on both axes, strictly.
bool IsOnDeviceCorner(const model::Engine::fxbl& d, int corner, int x, int y);

// The radius handle of a solid (second: a frustum's second radius) and its position; false when
// the solid's axis point is missing. Grabbed at a distance < 10.
bool RadiusHandle(const model::Engine& e, const model::Engine::yuanzui& s, bool second, int& hx, int& hy);
bool IsOnRadiusHandle(const model::Engine& e, const model::Engine::yuanzui& s, bool second, int x, int y);

// The axis handle (1 x, 2 y, 3 z) grabbed at (x, y) at the selected free point (selPointXYZ):
// the first whose end is nearer than 10 pixels, in the order x, y, z; 0 for none.
int AxisHandleAt(const model::Engine& e, int x, int y);

}  // namespace editing
