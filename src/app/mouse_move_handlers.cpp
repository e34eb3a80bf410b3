// The drawing surface's moves and the main window's mouse wheel.
#include "app/main_form.h"

void TMainForm::BindMouseMoveCommands() {}
