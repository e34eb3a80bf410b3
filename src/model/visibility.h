// Whether a model point is hidden from the viewer by a plane, in the current projection. The view
// ray runs from the point toward the viewer along the view vector: (35.35, −100, 35.35) in the
// oblique and (100, 100, 100) in the isometric projection. A plane hides the point when the ray
// meets it in front of the point: an unbounded temporary plane (kind 10) always then, a polygon
// face (kind 1) when the point's image lies inside the face's outline on screen (alternate rule),
// not on it. Points within 0.05 (equation value) of the plane are never hidden by it.
#pragma once

#include <vector>

#include "model/engine.h"
#include "model/geometry.h"
#include "platform/draw/types.h"

namespace model {

// The model-space direction toward the viewer; false for a projection other than 0 or 1, which
// has none (nothing is hidden then).
bool ViewVector(int projection, Point3& v);
// True when the plane in `slot` does not hide the point (ordinary slots and the temporary plane).
bool PointVisibleToMian(const Engine& e, float x, float y, float z, int slot);
// True when no shown, defined ordinary plane hides the point.
bool PointVisible(const Engine& e, float x, float y, float z);

// A plane as the hiding test reads it: its equation, the equation's change along the view
// vector, and for a polygon face its outline on screen.
struct HidingPlane {
  // (What every test reads comes first, within one cache line.)
  int kind = 0;
  float a = 0, b = 0, c = 0, d = 0;
  double alongView = 0;  // a·v.x + b·v.y + c·v.z for the view vector v
  draw::TRect box;       // holds every pixel inside the outline
  // The screen positions of points the plane may hide lie within `reach` of the box, where reach
  // grows with the largest coordinate m of the point as reachPerUnit·m + reachBase (rounding and
  // the view vector's own tiny image move the crossing's image off the point's).
  double reachPerUnit = 0, reachBase = 0;
  bool outlined = false;  // a polygon face whose vertex points all exist
  int corners = 0;
  draw::TPoint corner[kMaxPlaneVertices];
  float edgeLength[kMaxPlaneVertices] = {};  // corner i to corner i + 1 (the last to the first)
  double edgeReach[kMaxPlaneVertices] = {};  // PixelEdgeReach of each
};

// The shown, defined ordinary planes prepared once for many tests: PointVisible(x, y, z) answers
// as model::PointVisible does, as long as the planes, their vertex points, the projection, the
// scale and the origin stay as they were when it was made (as they do through one redraw). A
// point is tested only against the faces whose outline reaches its screen position, found through
// a grid of screen cells, and the temporary planes.
class HidingPlanes {
 public:
  explicit HidingPlanes(const Engine& e);
  bool PointVisible(float x, float y, float z) const;

 private:
  // The grid serves points whose coordinates are all within this; others look at every face.
  static constexpr double kGridUnits = 1000;

  void BuildGrid();
  bool Hidden(int plane, double m, float px, float py, float x, float y, float z) const;

  const Engine& e_;
  Point3 view_;
  std::vector<HidingPlane> planes_;  // only those that can hide anything
  std::vector<int> unbounded_;       // the planes that are not faces
  std::vector<int> faces_;           // the faces
  // Cell (column, row) holds the positions p with floor((p − (gridLeft_, gridTop_)) · perCell_) =
  // (column, row), about cellSize_ across; it lists, in cellFaces_ from cellStart_[cell] on, the faces that
  // may hide a point it holds.
  double gridLeft_ = 0, gridTop_ = 0, cellSize_ = 1, perCell_ = 1;  // perCell_ = 1 / cellSize_
  int columns_ = 0, rows_ = 0;
  std::vector<int> cellStart_, cellFaces_;
};

}  // namespace model
