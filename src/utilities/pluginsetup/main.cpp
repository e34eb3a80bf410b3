// pluginsetup: the installer of the web player control; see setup_form.h.
#include "platform/forms/application.h"
#include "platform/qt/qt_host.h"
#include "utilities/pluginsetup/setup_form.h"

int main(int argc, char** argv) {
  qthost::UseProgramFontMapping();  // the buttons' Song face
  qthost::QtHost host(argc, argv);  // installs itself as the host

  forms::Application->Initialize();
  forms::Application->Title = "网络插件安装";
  forms::Application->CreateForm<pluginsetup::TForm1>();
  forms::Application->Run();
  forms::Application->DestroyForms();
  return 0;
}
