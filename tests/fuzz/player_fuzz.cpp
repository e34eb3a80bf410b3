// Fuzz entry point of the stand-alone player: the bytes are the document behind a packaged
// program's ELF image. A small stub followed by the bytes is written to a file that the player's
// window takes for its own program file; the window starts under the test host as the player starts
// (FormShow reads the document behind the image, loads it and draws it), with every message box
// answered by its default button. A document it plays is then played as a student would:
//  - the clock started (启动时钟) for a few ticks and stopped (停止时钟), then a rotation (绕Z轴转)
//    for a few ticks and stopped (停止转动);
//  - a left click on the centre of every shown button, whose program runs with its waits, point
//    animations and clock statements;
//  - 恢复原状, the clock started again and a few more ticks;
// each popup item chosen only when the menu lets it be chosen (it and its parent enabled), and the
// window is destroyed. Runs are kept short: a lower statement limit, and a budget of the
// passes programs wait through, after which every wait ends at once (as a click stops an animation).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/stubs.h"
#include "../support/temp_folder.h"
#include "fuzz_gui.h"
#include "model/engine.h"
#include "platform/core/pixels.h"
#include "platform/forms/application.h"
#include "platform/testing/test_host.h"
#include "player/player_form.h"

namespace {

constexpr int kTick = 20;              // both timers' interval, ms
constexpr int kStatementLimit = 5000;  // a run fails after so many statements without a wait
constexpr int kWaitPassBudget = 100;   // waiting passes of one input, all runs together

// The player's window with a bound on how long programs wait.
class FuzzedPlayer : public player::TForm1 {
 public:
  explicit FuzzedPlayer(forms::TComponent* owner) : TForm1(owner) {}

  void ProcessMessages() override {
    if (++passes_ > kWaitPassBudget) {
      animTimerEnabled = false;  // the wait ends
      return;
    }
    TForm1::ProcessMessages();
  }

 private:
  int passes_ = 0;
};

// The packaged program file the window reads, and the folder it lies in; they go with the GUI.
std::unique_ptr<test_support::TempFolder> folder;
char programName[] = "fuzz_player";

std::string WritePackagedFile(std::string_view bytes) {
  static const std::string stub = test_support::TinyStub();
  if (!folder) {
    folder = std::make_unique<test_support::TempFolder>("fuzz-player");
    if (!folder->Made()) {
      std::fprintf(stderr, "player fuzz: no temporary folder\n");
      std::abort();
    }
  }
  const std::string path = folder->Root() + "/courseware";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << stub << bytes;
  out.close();
  if (!out) {
    std::fprintf(stderr, "player fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
  return path;
}

// The centres of the shown buttons, in view pixels.
std::vector<std::pair<int, int>> ButtonCentres(const model::Engine& e) {
  std::vector<std::pair<int, int>> centres;
  for (int i = 0; i < e.fxblCount && i < model::kTableSize; ++i) {
    const model::Engine::fxbl* d = e.fxblPool[static_cast<size_t>(i)].get();
    if (!d || d->deleted || d->kind != model::dkButton || d->visible == 0) continue;
    centres.emplace_back(core::TruncToInt((d->left + d->right) * 0.5f), core::TruncToInt((d->top + d->bottom) * 0.5f));
  }
  return centres;
}

// The popup item chosen, when it can be.
void Choose(forms::TMenuItem* item) {
  for (const forms::TMenuItem* i = item; i; i = i->Parent())
    if (!i->Enabled) return;
  item->Click();
}

void Click(player::TForm1& form, int x, int y) {
  form.Image1MouseDown(form.Image1, forms::mbLeft, 0, x, y);
  form.Image1MouseUp(form.Image1, forms::mbLeft, 0, x, y);
}

// Plays the document the window has loaded.
void Play(testhost::TestHost& host, player::TForm1& form) {
  Choose(form.N5);  // 启动时钟
  host.Advance(5 * kTick);
  Choose(form.N7);  // 停止时钟
  Choose(form.Z1);  // 绕Z轴转
  host.Advance(5 * kTick);
  Choose(form.N12);  // 停止转动
  // Each button as it stands when its turn comes: a program before it may have moved, hidden or
  // restored buttons.
  const size_t buttons = ButtonCentres(form).size();
  for (size_t k = 0; k < buttons; ++k) {
    const std::vector<std::pair<int, int>> centres = ButtonCentres(form);
    if (k >= centres.size()) break;
    Click(form, centres[k].first, centres[k].second);
    host.Advance(2 * kTick);
  }
  Choose(form.N1);  // 恢复原状
  Choose(form.N5);  // 启动时钟
  host.Advance(5 * kTick);
}

}  // namespace

extern "C" void TavoFuzzerCleanup() {
  folder.reset();
  fuzz_support::StopGui();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::StartGui(programName);
  const std::string path = WritePackagedFile(std::string_view(reinterpret_cast<const char*>(data), size));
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
