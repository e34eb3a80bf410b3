// The VRML 2.0 scene of a figure (生成VRML文件): a background, six named viewpoints, a light and,
// inside one group turned so that the model's z axis is the browser's vertical, one block per
// exported object. Points become small spheres, lines thin cylinders, planes two-sided face sets,
// circles closed polylines; spheres, cones, cylinders and frustums become the matching nodes; the
// labels of points, lines and circles become text nodes. Scene units are four model units; colour
// components are C / 255. The file is UTF-8 as its header says, lines end in CR LF.
#pragma once
#include <string>
#include <string_view>

#include "model/engine.h"

namespace exports {

struct Vec3f {
  float x = 0, y = 0, z = 0;
};

// The point turned by `angle` radians about the line through `centre` with direction `axis`
// (any non-zero length), counter-clockwise seen from the tip of the direction: the direction is
// turned onto the z axis (about x, then about y), the point turned about z, and both turns undone.
// The turn about x is left out while the direction's (y, z) part is at most 0.00001 long. Single
// precision throughout.
Vec3f RotateAboutAxis(Vec3f centre, Vec3f axis, Vec3f point, float angle);

// The figure's extent in model units: starts at the origin and takes in every point, both ends of
// every line, the named vertices of every plane, the centres of circles and spheres and the axis
// points of solids, shown or not. Values that are not finite are left out.
struct SceneBounds {
  float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
};
SceneBounds VrmlBounds(const model::Engine& e);

// A transparency bar's position (0 .. 100) as the single-precision fraction the scene writes.
float VrmlTransparency(int position);

// The whole scene file. `faceTransparency` goes to planes that are not filled, `solidTransparency`
// to spheres and solids of revolution; `makerAddress` is written as the third comment line.
// Objects whose numbers are not all finite, lines and cone or cylinder axes of zero length,
// frustums with a zero first radius and objects whose named point is missing are left out, so the
// file never holds NAN or INF.
std::string VrmlSceneText(const model::Engine& e, float faceTransparency, float solidTransparency,
                          std::string_view makerAddress);

}  // namespace exports
