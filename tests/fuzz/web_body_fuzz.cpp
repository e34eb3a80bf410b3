// Fuzz entry point of the web player control's window: the bytes are a downloaded courseware body.
// They are written to a file that the window opens as its download (the reader checks the header
// and version lines, and a refused or broken document keeps the courseware that was playing), with
// every message box answered by its default button; a document it plays is then played as a
// student would (play_courseware.h) and the window destroyed.
#include <cstdint>
#include <string>

#include "play_courseware.h"
#include "webplayer/webplayer_form.h"

namespace {
char programName[] = "fuzz_web_body";
}  // namespace

extern "C" void TavoFuzzerCleanup() { fuzz_support::Cleanup(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_support::PlayInput<webplayer::TTavo3dX>(data, size, programName, "fuzz-web-body", "",
                                                      [](webplayer::TTavo3dX& form, const std::string& path) {
                                                        return form.Open(path).ok && form.runSnapshot != nullptr;
                                                      });
}
