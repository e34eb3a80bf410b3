// Tavo3d: the editor.
#include <cstdlib>
#include <string>

#include "editor/main_form.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/qt/qt_host.h"

int main(int argc, char** argv) {
  // The programs' font names (宋体, Times New Roman) resolve through our own fontconfig file
  // beside the executable, unless the environment already names one.
  std::string fonts = core::ToNativePath(core::JoinPath(core::AppDir(), "fonts.conf"));
  setenv("FONTCONFIG_FILE", fonts.c_str(), 0);

  qthost::QtHost host(argc, argv);  // installs itself as the host

  forms::Application->Initialize();
  forms::Application->Title = "立体几何";
  TMainForm* mainForm = forms::Application->CreateForm<TMainForm>();
  // The editor takes one argument: the path of a document to open.
  if (argc > 1) mainForm->commandLine = core::FromNativePath(argv[1]);
  forms::Application->Run();
  forms::Application->DestroyForms();
  return 0;
}
