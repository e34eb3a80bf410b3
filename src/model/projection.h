// Projection of model points onto the main view and back. Two parallel projections:
// oblique ("斜二测", projection 0): x to the right, y receding up and to the right at 45 degrees
// foreshortened to about half, z up; isometric ("正等测", projection 1): x down to the left,
// y down to the right, each 30 degrees below the horizontal, z up. Screen coordinates are float
// pixels, x to the right and y down; the view's `scale`, `originX` and `originY` map model units
// to pixels. Every function reads the view members as they stand and changes none of them.
//
// Float and double are kept exactly as the mapping defines them (1.414 and the angles of the
// isometric axes are double constants, 0.25 and 0.5 single), so stored pixels come out the same on
// every build.
#pragma once

#include "model/engine.h"
#include "model/geometry.h"

namespace model {

// Pixel position of the model point (x, y, z). With a projection other than 0 or 1, sx and sy are
// left as they were.
// (Inline, as ProjectPoint: the drawing of a figure projects every point of it.)
inline void ProjectToScreen(const Engine& e, int projection, float x, float y, float z, float& sx, float& sy) {
  constexpr double kPi6 = 0.5235987755982988;  // pi/6
  if (projection == pjOblique) {
    sx = x * e.scale + e.originX + y * 1.414 * e.scale * 0.25f;
    sy = e.originY - (y * 1.414 * e.scale * 0.25f + z * e.scale);
  } else if (projection == pjIsometric) {
    const float u = (-x) * std::cos(kPi6) + y * std::cos(kPi6);
    const float v = (-x) * 0.5f + (-y) * 0.5f + z;
    sx = u * e.scale + e.originX;
    sy = e.originY - v * e.scale;
  }
}
// The same mapping without scale and origin: view coordinates in model units, u right and v up.
inline void ProjectPoint(int projection, float x, float y, float z, float& u, float& v) {
  constexpr double kPi6 = 0.5235987755982988;  // pi/6
  if (projection == pjOblique) {
    u = x + y * 1.414 * 0.25f;
    v = z + y * 1.414 * 0.25f;
  } else if (projection == pjIsometric) {
    u = (-x) * std::cos(kPi6) + y * std::cos(kPi6);
    v = (-x) * 0.5f + (-y) * 0.5f + z;
  }
}
// The point (x, y, 0) of the ground plane whose image falls on the pixel (sx, sy). With a
// projection other than 0 or 1, x and y are left as they were.
void UnprojectPoint(const Engine& e, int projection, int sx, int sy, float& x, float& y);
// Screen direction of the positive x, y or z axis (0, 1, 2) in the current projection, in [0, 2pi),
// counter-clockwise from the right; 0 for any other axis value.
float AxisScreenAngle(const Engine& e, int axis);

// Projected polygon of a circle: samples `start` turned about the axis through `centre` along
// `axis` by 0, step, 2·step, ... while the angle is below 2pi, each stored as truncated pixels in
// target.screenXY, and with `closed` the first pair once more at the end. target.polyCount gets
// the number of pairs.
// The polygon holds at most kCirclePolyCapacity pairs: sampling stops when the array is full
// (keeping room for the closing pair), so a step below about 0.0316, of 0 or less, or not a number
// (possible only from a document) gives a bounded, partial polygon instead of running for ever or
// past the array.
void CircleScreenPolygon(const Engine& e, Point3 start, Point3 centre, Point3 axis, float step,
                         bool closed, Engine::yuan& target);
// Polygon of the circle in `slot`, started at CircleStartPoint (as for circles of solids and
// spheres), closed by repetition, written into `target` (a scratch record of the circle's layout).
// A circle whose centre point is missing gives an empty polygon.
void YuanScreenPolygon(const Engine& e, int slot, Engine::yuan& target);
// Turns the stored polygon of the circle in `slot` cyclically so that it starts at the pair, among
// its first half, that lies farthest on screen from the image of the point in `pointSlot`.
void RotateYuanPolygon(Engine& e, int slot, int pointSlot);

}  // namespace model
