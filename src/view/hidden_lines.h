// Visible and hidden parts of lines, and the silhouettes of cones, cylinders and frustums.
//
// DrawLineHidden splits a line in the automatic line form wherever its visibility can change
// (where its image crosses a face's outline, where it pierces a face) and leaves the pieces in
// e.lineSegments: solid where the viewer sees the piece, dotted where a face hides it.
//
// SolidOutline finds where the silhouette lines of a solid touch its projected end circles and
// turns the circles' polygons (Engine::yuan::screenXY, the first point repeated at the end) so
// that they start at a tangent vertex; the solid drawing then splits each end circle into its
// front and back arcs at the returned indices.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/engine.h"
#include "model/geometry.h"
#include "model/visibility.h"

namespace view {

// The faces as the split of lines reads them, prepared once for all the lines of a redraw: the
// planes that can hide a point, and of each shown, defined polygon face its edges in the view
// plane and its outline seen face-on. Valid while the planes, the projection, the scale and the
// origin stay as they were when it was made; it keeps a reference to the engine.
class FacesInView {
 public:
  explicit FacesInView(const model::Engine& e);
  const model::HidingPlanes& Hiding() const { return hiding_; }

  // A name's number among the faces' vertex names; -1 for a name that no face has.
  int NameNumber(std::string_view name) const;

  struct Face {
    int slot = 0;
    const model::Engine::mian* record = nullptr;
    int names = 0;                             // vertex names
    int nameNumber[model::kMaxPlaneVertices];  // their numbers
    int edges = 0;                             // edges between the stored corners, one per vertex name
    model::Segment2D edge[model::kMaxPlaneVertices];
    model::FaceOnOutline outline;
  };
  const std::vector<Face>& Faces() const { return faces_; }
  // What the split of a line reads of every face, kept apart from the rest of Faces() (by the same
  // index) so that going through all faces for each line stays within few cache lines: the box of
  // all edges, their largest slack and that of the steep ones with their cones (see
  // model::CrossingSlack), and the plane's equation.
  struct Near {
    double left = 0, bottom = 0, right = 0, top = 0, slack = 0, steepSlack = 0;
    float a = 0, b = 0, c = 0, d = 0;
  };
  const std::vector<Near>& Nears() const { return nears_; }

 private:
  model::HidingPlanes hiding_;
  std::vector<Face> faces_;
  std::vector<Near> nears_;
  std::unordered_map<std::string_view, int> nameNumbers_;
};

// Splits the line in `slot` into e.lineSegments / e.lineSegmentCount (at most
// Engine::kLineSegmentCapacity pieces; style 0 where seen, 2 where a face hides the piece). A ray
// runs 50 model units past its second point, a whole line 50 past both. The line record is left
// as it was. A slot without a line gives no segment. The second form prepares the faces itself.
void DrawLineHidden(model::Engine& e, int slot, const FacesInView& faces);
void DrawLineHidden(model::Engine& e, int slot);

// Whether the object (kind, P1, P2) of that LineKind pierces the face in plane `slot`; the
// crossing in `out`.
bool LineCrossFace(const model::Engine& e, int kind, model::Point3 p1, model::Point3 p2, int slot,
                   model::Point3& out);

// Result of SolidOutline. Cases 0 and 2: the tangent points T1 = (x[0], y[0]) and T2 = (x[1], y[1]),
// at polygon indices i1 (always 0 after the turn) and i2. Case 1: the four points Q1 .. Q4; the
// silhouette lines run Q1 -> Q3 and Q2 -> Q4.
struct SolidOutlineResult {
  float x[4] = {}, y[4] = {};
  int i1 = 0, i2 = 0;
};

// outlineCase 0: a cone, (a, b) the screen centre of the base `circle`, (c, d) the apex.
// outlineCase 1: a cylinder, (a, b) and (c, d) the screen centres of `circle` and `circle2`.
// outlineCase 2: a frustum, (a, b) the screen centre of the base `circle`, (c, d) the point where
// the silhouette lines meet; `circle2` is turned with the base.
// circle2 is -1 when there is none. 1 when an outline exists (the polygons are then turned), else 0.
int SolidOutline(model::Engine& e, int outlineCase, int circle, int circle2, int a, int b, int c, int d,
                 SolidOutlineResult& out);

// --- Helpers of SolidOutline ------------------------------------------------------------------

// Indices i0 <= i1 of the polygon points of `circle` where the tangents from (x, y) touch it, after
// turning the polygon (and circle2's, when >= 0) by RotateYuanFromLine with the line (a, b)-(x, y).
// False when (x, y) lies inside the polygon or no vertex lies off that line.
bool TangentIndices(model::Engine& e, int circle, int circle2, float a, float b, float x, float y, int& i0,
                    int& i1);
// Turns the polygon of `circle` (and of circle2, when >= 0, by the same index) to start at the
// vertex farthest from the screen line (a, b)-(c, d), reported in (ex, ey). False when no vertex
// lies at a positive distance.
bool RotateYuanFromLine(model::Engine& e, int circle, int circle2, float a, float b, float c, float d,
                        float& ex, float& ey);
// Bisecting search, from vertex k, for the vertex of `circle` that the segment from (x, y) reaches
// without crossing another edge of the polygon.
int SeekTangentVertex(const model::Engine& e, int circle, int k, float x, float y, int depth);
// The first edge g (vertex g to g+1) of `circle`'s polygon, not touching vertex k, that the
// segment from (x, y) to vertex k crosses; -1 when it crosses none.
int CrossedEdge(const model::Engine& e, int circle, int k, float x, float y);
// Distance of the screen point q from the line through (a, b) and (c, d), by angles.
float DistPointLine2D(float qx, float qy, float a, float b, float c, float d);

}  // namespace view
