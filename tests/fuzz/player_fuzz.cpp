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
#include <string_view>

#include "../support/stubs.h"
#include "fuzz_gui.h"
#include "play_courseware.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"
#include "player/player_form.h"

namespace {

using fuzz_support::Play;
using FuzzedPlayer = fuzz_support::Fuzzed<player::TForm1>;
constexpr int kStatementLimit = fuzz_support::kStatementLimit;

char programName[] = "fuzz_player";

}  // namespace

extern "C" void TavoFuzzerCleanup() {
  fuzz_support::DropInputFolder();
  fuzz_support::StopGui();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::StartGui(programName);
  static const std::string stub = test_support::TinyStub();
  const std::string path =
      fuzz_support::WriteInput("fuzz-player", stub, std::string_view(reinterpret_cast<const char*>(data), size));
  testhost::TestHost host;
  auto* form = forms::Application->CreateForm<FuzzedPlayer>();
  form->selfFile = path;
  form->runStatementLimit = kStatementLimit;
  form->Show();  // reads, loads and draws the document
  const bool playing = form->runSnapshot != nullptr;
  if (playing) Play(host, *form);
  forms::Application->DestroyForms();
  return playing ? 0 : -1;
}
