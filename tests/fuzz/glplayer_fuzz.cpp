// Fuzz entry point of the OpenGL player: the bytes are the document behind a packaged program's
// ELF image. A small stub followed by the bytes is the file the player's window reads as its own
// when it is made, under the test host with real GL behind its view (EGL, llvmpipe). A document it
// loads is shown (the scene built at the first frame) and then used as a viewer would: both solid
// modes, every auto-button item with its program, a few animation and auto-rotation ticks, a drag,
// zooms, and the window destroyed. Waits are bounded as in the other players' fuzzers.
#include <cstdint>
#include <string>

#include "../support/stubs.h"
#include "glplayer/glplayer_form.h"
#include "play_courseware.h"

namespace {
char programName[] = "fuzz_glplayer";
constexpr int kTick = 100;  // both timers' interval, ms

void Use(testhost::TestHost& host, glplayer::TMainForm& f) {
  host.ProcessMessages();  // the first frame makes the scene
  f.N12->Click();          // 遮挡式
  host.ProcessMessages();
  f.N13->Click();  // 半透明式
  for (size_t i = 0; i < f.buttonItems.size(); ++i) {
    if (i >= f.buttonItems.size()) break;  // a program may not change the items, but be sure
    f.buttonItems[i].first->Click();
    host.Advance(3 * kTick);
  }
  f.N5->Click();  // 绕X轴旋转 > 正转
  host.Advance(3 * kTick);
  f.N9->Click();  // 停止
  f.FormMouseDown(&f, forms::mbMiddle, 0, 10, 10);
  f.FormMouseMove(&f, 0, 60, 90);
  f.FormMouseUp(&f, forms::mbMiddle, 0, 60, 90);
  f.N1->Click();
  f.N2->Click();
  f.DataUpdate();
  host.ProcessMessages();
}
}  // namespace

extern "C" void TavoFuzzerCleanup() { fuzz_support::Cleanup(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string stub = test_support::TinyStub();
  fuzz_support::StartGui(programName);
  const std::string path =
      fuzz_support::WriteInput("fuzz-glplayer", stub, std::string_view(reinterpret_cast<const char*>(data), size));
  testhost::TestHost host;
  auto* form = forms::Application->CreateForm<fuzz_support::Fuzzed<glplayer::TMainForm>>(path);
  form->runStatementLimit = fuzz_support::kStatementLimit;
  form->ClientWidth = 320;
  form->ClientHeight = 240;
  form->Show();
  const bool playing = form->documentLoaded;
  if (playing) Use(host, *form);
  forms::Application->DestroyForms();
  return playing ? 0 : -1;
}
