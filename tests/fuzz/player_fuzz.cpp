// Fuzz entry point of the stand-alone player: the bytes are the document behind a packaged
// program's ELF image. A small stub followed by the bytes is written to a file that the player's
// window takes for its own program file; the window starts under the test host as the player starts
// (FormShow reads the document behind the image, loads it and draws it), with every message box
// answered by its default button. A document it plays is then played as a student would
// (play_courseware.h) and the window destroyed. Runs are kept short: a lower statement limit, and a
// budget of the passes programs wait through, after which every wait ends at once (as a click stops
// an animation).
#include <cstdint>
#include <string>

#include "../support/stubs.h"
#include "play_courseware.h"
#include "player/player_form.h"

namespace {
char programName[] = "fuzz_player";
}  // namespace

extern "C" void TavoFuzzerCleanup() { fuzz_support::Cleanup(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string stub = test_support::TinyStub();
  return fuzz_support::PlayInput<player::TForm1>(data, size, programName, "fuzz-player", stub,
                                                 [](player::TForm1& form, const std::string& path) {
                                                   form.selfFile = path;
                                                   form.Show();  // reads, loads and draws the document
                                                   return form.runSnapshot != nullptr;
                                                 });
}
