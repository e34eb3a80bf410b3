// tavo3d.kel: the stand-alone player. A packaged courseware is a copy of this program with the
// document appended; it plays that document full screen.
#include <cstdlib>

#include "platform/forms/application.h"
#include "platform/forms/extctrls.h"
#include "platform/qt/qt_host.h"
#include "player/player_form.h"

int main(int argc, char** argv) {
  qthost::QtHost host(argc, argv);  // installs itself as the host
  // A packaged courseware runs with nothing beside it: the font names map within the program.
  qthost::UseBuiltInFontMapping();

  forms::Application->Initialize();
  forms::Application->Title = "课件";
  player::TForm1* form = forms::Application->CreateForm<player::TForm1>();
  // The start-up benchmark times a start to its first drawing: with this variable set the player
  // ends once the event loop has shown that drawing.
  if (std::getenv("TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING")) {
    auto* quit = new forms::TTimer(form);
    quit->SetInterval(1);
    quit->OnTimer = [](forms::TObject*) { forms::Application->Terminate(); };
  }
  forms::Application->Run();
  forms::Application->DestroyForms();
  return 0;
}
