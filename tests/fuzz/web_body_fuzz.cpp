// Fuzz entry point of the web player control's window: the bytes are a downloaded courseware body.
// They are written to a file that the window opens as its download (the reader checks the header
// and version lines, and a refused or broken document keeps the courseware that was playing), with
// every message box answered by its default button; a document it plays is then played as a
// student would (play_courseware.h) and the window destroyed.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_gui.h"
#include "play_courseware.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"
#include "webplayer/webplayer_form.h"

namespace {

using FuzzedControlWindow = fuzz_support::Fuzzed<webplayer::TTavo3dX>;
char programName[] = "fuzz_web_body";

}  // namespace

extern "C" void TavoFuzzerCleanup() {
  fuzz_support::DropInputFolder();
  fuzz_support::StopGui();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::StartGui(programName);
  const std::string path =
      fuzz_support::WriteInput("fuzz-web-body", "", std::string_view(reinterpret_cast<const char*>(data), size));
  testhost::TestHost host;
  auto* form = forms::Application->CreateForm<FuzzedControlWindow>();
  form->runStatementLimit = fuzz_support::kStatementLimit;
  const bool loaded = form->Open(path).ok && form->runSnapshot != nullptr;
  if (loaded) fuzz_support::Play(host, *form);
  forms::Application->DestroyForms();
  return loaded ? 0 : -1;
}
