// regsvr32 [/u] [/s] library: registers (or with /u unregisters) a control in our registry by
// calling its own entry; see server_registration.h.
//
// The application object is made only for the message box: silent registration, which install
// scripts run, needs no display, and where there is none the outcome goes to standard error.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/qt/qt_host.h"
#include "utilities/regsvr32/server_registration.h"

int main(int argc, char** argv) {
  auto arguments = [&] {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(core::FromNativePath(argv[i]));
    return args;
  };
  const bool box = !regsvr32::ParseArguments(arguments()).request.silent && regsvr32::DisplayAvailable();
  // Made before the entry is called: a control's entry may join it.
  std::optional<qthost::QtHost> host;
  if (box) {
    qthost::UseProgramFontMapping();
    host.emplace(argc, argv);
  }
  forms::Application->Initialize();
  forms::Application->Title = "regsvr32";
  // Read again: the application object took its own options out of the command line.
  return regsvr32::Run(arguments(), box ? regsvr32::Report::messageBox : regsvr32::Report::standardError);
}
