// The mouse on the player's drawing surface: the editor's select mode and free rotation, with the
// player's press (a click pauses, resumes or stops animations) and no construction tools.
#include "behaviour/programs.h"
#include "editing/mouse.h"
#include "editing/mouse_move.h"
#include "player/player_form.h"

using namespace forms;

namespace player {

editing::MouseWindow TForm1::MouseCallbacks() {
  editing::MouseWindow w;
  w.redraw = [this] { ReDraw(); };
  w.runProgram = [this](int index) { behaviour::RunCx(*this, index); };
  w.player = true;
  // A right press only pauses or resumes; the panel's popup menu opens after it.
  return w;
}

void TForm1::Image1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  editing::MouseWindow w = MouseCallbacks();
  editing::MousePress(*this, w, Button == mbRight, (Shift & (ssShift | ssCtrl)) != 0, X, Y);
  MirrorEngineState();
}

void TForm1::Image1MouseMove(TObject*, TShiftState Shift, int X, int Y) {
  editing::MouseWindow w = MouseCallbacks();
  editing::MouseMove(*this, w, (Shift & ssShift) != 0, X, Y);
  // A drag step runs the move event program, which may start an animation it does not wait for.
  MirrorEngineState();
}

void TForm1::Image1MouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) {
  editing::MouseWindow w = MouseCallbacks();
  editing::MouseRelease(*this, w, X, Y);
  MirrorEngineState();
}

}  // namespace player
