// familymenu: the start menu of the family "Morvath".
#include "platform/forms/application.h"
#include "platform/qt/qt_host.h"
#include "utilities/familymenu/menu_forms.h"

int main(int argc, char** argv) {
  qthost::UseProgramFontMapping();  // the pictures' Song face
  qthost::QtHost host(argc, argv);  // installs itself as the host

  forms::Application->Initialize();
  forms::Application->Title = "Morvath";
  TForm1* menu = forms::Application->CreateForm<TForm1>();
  menu->Form2 = forms::Application->CreateForm<TForm2>();
  forms::Application->Run();
  forms::Application->DestroyForms();
  return 0;
}
