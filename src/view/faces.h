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

// Crossing of the unbounded line through S and E with the plane in `slot`; false when the line
// runs parallel to it (or the slot holds no plane).
bool LineCrossMian(const model::Engine& e, model::Point3 s, model::Point3 end, int slot, model::Point3& out);

// The view ray of pixel (p, y): S on the model plane y = 0 projecting onto the pixel and
// E = S + the view vector. False for a projection other than oblique and isometric.
bool PixelRay(const model::Engine& e, float p, float y, model::Point3& s, model::Point3& end);

}  // namespace view
