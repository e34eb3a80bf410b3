// regsvr32 [/u] [/s] library: registers (or with /u unregisters) a control in our registry by
// calling its own entry; see server_registration.h.
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/qt/qt_host.h"
#include "utilities/regsvr32/server_registration.h"

int main(int argc, char** argv) {
  qthost::UseProgramFontMapping();
  // The application object comes first: a control's entry may join it.
  qthost::QtHost host(argc, argv);
  forms::Application->Initialize();
  forms::Application->Title = "regsvr32";
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(core::FromNativePath(argv[i]));
  return regsvr32::Run(args);
}
