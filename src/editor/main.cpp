// Tavo3d: the editor.
#include <string>

#include "editor/main_form.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/qt/qt_host.h"

int main(int argc, char** argv) {
  qthost::UseProgramFontMapping();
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
