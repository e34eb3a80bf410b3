// A control stand-in for the regsvr32 tests, built in three forms: with entries that succeed
// (STUB_REGISTER_RESULT 0, STUB_UNREGISTER_RESULT 1, S_FALSE, which is a success too), with entries
// that fail, and with no entries at all (STUB_NO_ENTRIES). Each entry that runs leaves its name in
// the environment variable TAVO_STUB_CALLED, so a test in the same process sees which one ran.
#include <cstdint>
#include <cstdlib>

#ifndef STUB_NO_ENTRIES
extern "C" int32_t DllRegisterServer() {
  setenv("TAVO_STUB_CALLED", "DllRegisterServer", 1);
  return static_cast<int32_t>(STUB_REGISTER_RESULT);
}

extern "C" int32_t DllUnregisterServer() {
  setenv("TAVO_STUB_CALLED", "DllUnregisterServer", 1);
  return static_cast<int32_t>(STUB_UNREGISTER_RESULT);
}
#else
extern "C" int32_t DllCanUnloadNow() { return 0; }
#endif
