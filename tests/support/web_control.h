// The web player control of the program folder registered as regsvr32 registers it (its own
// DllRegisterServer, into the registry of $XDG_DATA_HOME), for the page host's tests and benchmark.
#pragma once
#include <dlfcn.h>

#include <string>
#include <vector>

#include "platform/com/types.h"
#include "platform/registry/registry.h"

namespace test_support {

inline const std::string kWebControl = std::string(TAVO_APP_DIR) + "/Tavo3dProj1.ocx";
inline const std::string kWebControlClassKey = "HKCR\\CLSID\\{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}";
inline const std::string kSafeForScripting = "{7DD95801-9882-11CF-9FA9-00AA006C42C4}";
inline const std::string kSafeForInitializing = "{7DD95802-9882-11CF-9FA9-00AA006C42C4}";

// Registers the control, then gives its class exactly the component categories named. False when
// the library, its entry or the registry failed.
inline bool RegisterWebControl(const std::vector<std::string>& categories) {
  void* library = dlopen(kWebControl.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  auto enter = reinterpret_cast<com::HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
  const bool registered = enter != nullptr && enter() == com::S_OK;
  dlclose(library);
  return registered && registry::Change([&](registry::Keys& keys) {
           keys.DeleteTree(kWebControlClassKey + "\\Implemented Categories");
           for (const std::string& category : categories)
             keys.CreateKey(kWebControlClassKey + "\\Implemented Categories\\" + category);
         });
}

}  // namespace test_support
