// tavo3d.fan: the OpenGL player. A packaged courseware is a copy of this program with the document
// appended; it shows that document's figure as a lit 3-D scene.
#include <cstdlib>

#include "glplayer/glplayer_form.h"
#include "glplayer/settings_form.h"
#include "platform/forms/application.h"
#include "platform/qt/qt_host.h"

int main(int argc, char** argv) {
  qthost::SetDefaultGLFormat();      // before the application object: every GL view gets it
  qthost::QtHost host(argc, argv);  // installs itself as the host
  // A packaged courseware runs with nothing beside it: the font names map within the program.
  qthost::UseBuiltInFontMapping();

  forms::Application->Initialize();
  auto* form = forms::Application->CreateForm<glplayer::TMainForm>();
  form->settingsForm =
      forms::Application->CreateForm<glplayer::TForm2>(static_cast<glplayer::SceneSettings&>(*form));
  // Start-up checks and benchmarks time a start to its first frame: with this variable set the
  // player ends once it has drawn one.
  if (std::getenv("TAVO_PLAYER_QUIT_AFTER_FIRST_DRAWING")) {
    auto* quit = new forms::TTimer(form);
    quit->SetInterval(10);
    quit->OnTimer = [form](forms::TObject*) {
      if (form->frames > 0) forms::Application->Terminate();
    };
  }
  forms::Application->Run();
  forms::Application->DestroyForms();
  return 0;
}
