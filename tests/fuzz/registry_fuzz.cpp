// Fuzz entry point of the registry file reader. The bytes are the registry file as a change finds
// it; the change sets a value and deletes the first key under HKEY_CURRENT_USER. The change must
// succeed; the file it writes must read without damage to exactly the keys the change made (the
// same change applied to the registry as read), and be the text those keys write; and the damaged
// text must have been kept aside exactly when the reader skipped lines.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/files.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "registry fuzz: %s\n", what);
  std::abort();
}

// A data folder of the run's own, removed when the run ends.
const std::string& DataFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/tavo-registry-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) Fail("no temporary folder");
    static const std::string root = pattern;
    std::atexit([] { std::filesystem::remove_all(root); });
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    std::filesystem::create_directories(root + "/Tavo3d");
    return root + "/Tavo3d";
  }();
  return folder;
}

constexpr const char* kKey = "HKCR\\CLSID\\{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}\\InprocServer32";

void TheChange(registry::Keys& k) {
  k.SetValue(kKey, "线程 \"Model\"", "C:\\控件\\");
  const auto users = k.Subkeys("HKEY_CURRENT_USER");
  k.DeleteTree(users.empty() ? std::string("HKCU\\Nothing") : "HKCU\\" + users.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string folder = DataFolder();
  const std::string damagedCopy = folder + "/registry.reg.damaged";
  std::filesystem::remove(damagedCopy);
  if (!core::WriteFileReplacing(registry::FilePath(), std::string(text))) Fail("the input cannot be written");

  bool damaged = false;
  registry::Tree expected = registry::ParseRegistry(text, &damaged);
  if (registry::ParseRegistry(registry::FormatRegistry(expected)) != expected) Fail("what was read reads back different");
  registry::Keys keys(expected);
  TheChange(keys);
  if (keys.Failed()) Fail("the change was refused");

  if (!registry::Change(TheChange)) Fail("the change failed");
  std::string written;
  if (!core::ReadFile(registry::FilePath(), written)) Fail("the written file cannot be read");
  bool writtenDamaged = true;
  if (registry::ParseRegistry(written, &writtenDamaged) != expected) Fail("the written file reads other keys");
  if (writtenDamaged) Fail("the written file reads as damaged");
  if (written != registry::FormatRegistry(expected)) Fail("the written file is not the keys' text");
  if (core::FileExists(damagedCopy) != damaged) Fail("the damaged text was not kept aside, or kept without damage");
  if (registry::ReadValue(kKey, "线程 \"model\"") != "C:\\控件\\") Fail("the value set reads back different");
  return 0;
}
