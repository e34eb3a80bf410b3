// The drawing tools and the drawing surface's press, release and double click.
#include "app/main_form.h"

void TMainForm::BindMouseCommands() {}
void TMainForm::ShowStatus(const std::string& text) { model::Engine::ShowStatus(text); }
void TMainForm::EnableMenus(int) {}
void TMainForm::EnableTools(int) {}
void TMainForm::EnableFileButtons(int) {}
