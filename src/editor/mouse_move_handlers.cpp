// The drawing surface's moves and the main window's mouse wheel.
#include "editing/mouse_move.h"
#include "editor/main_form.h"
#include "platform/forms/host.h"

using namespace forms;

void TMainForm::BindMouseMoveCommands() {
  Image1->OnMouseMove = [this](TObject* s, TShiftState shift, int x, int y) {
    Image1MouseMove(s, shift, x, y);
  };
  OnMouseWheelUp = [this](TObject* s, TShiftState shift, TPoint at, bool& handled) {
    FormMouseWheelUp(s, shift, at, handled);
  };
  OnMouseWheelDown = [this](TObject* s, TShiftState shift, TPoint at, bool& handled) {
    FormMouseWheelDown(s, shift, at, handled);
  };
}

// The mouse over the drawing surface: continues the gesture of the last press, or moves the point
// tool's cross. Of the keys only Shift counts.
void TMainForm::Image1MouseMove(TObject*, TShiftState Shift, int X, int Y) {
  editing::MouseWindow w = MouseCallbacks();
  editing::MouseMove(*this, w, (Shift & ssShift) != 0, X, Y);
  MirrorToolState();  // the move event program may have started a move without waiting for it
}

// The wheel turns or zooms the figure while 自由旋转 is active. The keys are those held at the
// moment of the notch, read from the keyboard rather than from the event.
void TMainForm::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
  editing::MouseWindow w = MouseCallbacks();
  editing::MouseWheel(*this, w, true, GetHost().KeyState());
}

void TMainForm::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
  editing::MouseWindow w = MouseCallbacks();
  editing::MouseWheel(*this, w, false, GetHost().KeyState());
}
