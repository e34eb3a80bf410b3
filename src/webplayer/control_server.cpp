// The entry points of the control library Tavo3dProj1.ocx and its exported identifiers. A version
// script hides every other symbol, so the library's engine and platform never meet its host's.
//
// Registration writes the class's keys and the type library's under HKEY_CLASSES_ROOT in one
// change of the registry; it needs no window and no application object.
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/com/object.h"
#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "platform/registry/registry.h"
#include "webplayer/control.h"
#include "webplayer/control_library.h"

using namespace com;

extern "C" {
extern const GUID LIBID_Tavo3dProj1;
extern const GUID IID_ITavo3dX;
extern const GUID DIID_ITavo3dXEvents;
extern const GUID CLSID_Tavo3dX;
const GUID LIBID_Tavo3dProj1 = webplayer::kLibraryId;
const GUID IID_ITavo3dX = webplayer::kInterfaceId;
const GUID DIID_ITavo3dXEvents = webplayer::kEventsId;
const GUID CLSID_Tavo3dX = webplayer::kClassId;
}

namespace {

constexpr char kRoot[] = "HKEY_CLASSES_ROOT\\";
constexpr char kProgIdKey[] = "Tavo3dProj1.Tavo3dX";

std::string ClassKey() { return std::string(kRoot) + "CLSID\\" + FormatGuid(webplayer::kClassId); }

// The library's own file (GBK), as the loader found it.
std::string OwnPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ClassKey), &info) == 0 || info.dli_fname == nullptr) return {};
  return core::FromNativePath(info.dli_fname);
}

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID& classId, const GUID& iid, void** out) {
  return webplayer::GetControlClassObject(classId, iid, out);
}

extern "C" HRESULT DllCanUnloadNow() { return CanUnloadModule(); }

extern "C" HRESULT DllRegisterServer() {
  const std::string path = OwnPath();
  if (path.empty()) return SELFREG_E_CLASS;
  const auto library = webplayer::ControlLibrary();
  const std::string help = core::Utf16ToGbk(library->types[webplayer::kClassIndex].help);
  const std::string classKey = ClassKey();
  const std::string classId = FormatGuid(webplayer::kClassId);
  char verb[64];
  std::snprintf(verb, sizeof verb, "%s,%d,%d", webplayer::kVerbName, webplayer::kVerbFlags,
                webplayer::kVerbAttributes);
  struct Row {
    std::string key, name, data;
  };
  const std::array<Row, 14> rows{{
      {classKey, "", help},
      {classKey + "\\InprocServer32", "", path},
      {classKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {classKey + "\\ProgID", "", kProgIdKey},
      {classKey + "\\Version", "", VersionText(*library)},
      {classKey + "\\Typelib", "", FormatGuid(library->guid)},
      {classKey + "\\MiscStatus", "", "0"},
      {classKey + "\\MiscStatus\\1", "", std::to_string(webplayer::kMiscStatus)},
      {classKey + "\\ToolboxBitmap32", "", path + ",1"},  // no bitmap resource of ours
      {classKey + "\\Control", "", ""},
      {classKey + "\\Verb", "", ""},
      {classKey + "\\Verb\\0", "", verb},
      {std::string(kRoot) + kProgIdKey, "", help},
      {std::string(kRoot) + kProgIdKey + "\\CLSID", "", classId},
  }};
  const bool written = registry::Change([&](registry::Keys& keys) {
    for (const Row& row : rows) {
      if (!keys.SetValue(row.key, row.name, row.data)) return keys.Fail();
    }
    RegisterTypeLib(*library, path, [&](const std::string& key, const std::string& name, const std::string& data) {
      if (!keys.SetValue(kRoot + key, name, data)) keys.Fail();
    });
  });
  return written ? S_OK : SELFREG_E_CLASS;
}

// Takes out the class and its program identifier; the type library stays registered.
extern "C" HRESULT DllUnregisterServer() {
  const bool written = registry::Change([&](registry::Keys& keys) {
    keys.DeleteTree(ClassKey());
    keys.DeleteTree(std::string(kRoot) + kProgIdKey);
  });
  return written ? S_OK : SELFREG_E_CLASS;
}
