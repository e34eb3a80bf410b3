// Faces filled onto the main view. A lone fillable face is filled with one polygon fill; several
// are scan-converted into the RGB565 back buffer, where every span that two or more faces cover
// takes, pixel by pixel, the face nearest the viewer along the view ray, and the filled rectangle
// is then copied onto the main view. Faces lie under everything else the scene pass draws.
#pragma once
#include <cstdint>

#include "model/engine.h"
#include "model/geometry.h"

namespace view {

// Fills the shown, defined, filled polygon faces of the ordinary plane slots onto
// e.mainView.bitmap (nothing without one). Writes into e.backBuffer stay inside the buffer and
// into the main view inside the picture, whatever viewWidth and the view size say.
void DrawMian(model::Engine& e);

// One span [x0, x1) of scan line y covered by the `count` faces in `active` (plane slots): each
// pixel gets the 565 value of the face nearest the viewer, probing the span's ends first and
// splitting it while they disagree. `row` is the buffer row (rowWidth words) whose column 0 is
// screen column xoff; only pixels inside both the view (screen columns 0 .. viewWidth - 1) and
// the row are written.
void FillSpan(const model::Engine& e, float x0, float x1, int y, int xoff, const int* active, int count,
              uint16_t* row, int rowWidth);

// The plane slot among faces[0 .. count-1] whose plane the ray S -> E meets nearest the viewer
// (oblique: smallest model y; isometric: smallest distance from E); the earlier slot on a tie;
// -1 when the ray meets none of them.
int NearestFaceOnRay(const model::Engine& e, model::Point3 s, model::Point3 end, const int* faces, int count);

// Crossing of the unbounded line through S and E with the plane a·x + b·y + c·z + d = 0; false
// when the line runs parallel to it. Inline: the split of lines and the face fill call it for
// every face.
inline bool LineCrossPlane(float a, float b, float c, float d, model::Point3 s, model::Point3 end,
                           model::Point3& out) {
  const float dx = end.x - s.x, dy = end.y - s.y, dz = end.z - s.z;
  const float den = a * dx + b * dy + c * dz;
  if (den == 0) return false;
  const float t = -(a * s.x + b * s.y + c * s.z + d) / den;
  out = {s.x + t * dx, s.y + t * dy, s.z + t * dz};
  return true;
}
// The same with the plane in `slot`; false also when the slot holds no plane.
inline bool LineCrossMian(const model::Engine& e, model::Point3 s, model::Point3 end, int slot,
                          model::Point3& out) {
  if (slot < 0 || slot >= model::kTableSize || !e.mianPool[slot]) return false;
  const model::Engine::mian& m = *e.mianPool[slot];
  return LineCrossPlane(m.a, m.b, m.c, m.d, s, end, out);
}

// The view ray of pixel (p, y): S on the model plane y = 0 projecting onto the pixel and
// E = S + the view vector. False for a projection other than oblique and isometric.
bool PixelRay(const model::Engine& e, float p, float y, model::Point3& s, model::Point3& end);

}  // namespace view
