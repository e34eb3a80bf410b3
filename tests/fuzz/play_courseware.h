// What the players' fuzz entry points share: a window whose programs wait a bounded number of
// passes, and a courseware played as a student would:
//  - the clock started (启动时钟) for a few ticks and stopped (停止时钟), then a rotation (绕Z轴转)
//    for a few ticks and stopped (停止转动);
//  - a left click on the centre of every shown button, whose program runs with its waits, point
//    animations and clock statements;
//  - 恢复原状, the clock started again and a few more ticks;
// each popup item chosen only when the menu lets it be chosen (it and its parent enabled).
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../support/temp_folder.h"
#include "fuzz_gui.h"
#include "platform/forms/application.h"

#include "model/engine.h"
#include "platform/core/pixels.h"
#include "platform/testing/test_host.h"
#include "player/player_form.h"

namespace fuzz_support {


constexpr int kTick = 20;              // both timers' interval, ms
constexpr int kStatementLimit = 5000;  // a run fails after so many statements without a wait
constexpr int kWaitPassBudget = 100;   // waiting passes of one input, all runs together

// A player's window (the stand-alone player's or one built on it) with a bound on how long
// programs wait.
template <class Window>
class Fuzzed : public Window {
 public:
  template <class... Args>
  explicit Fuzzed(forms::TComponent* owner, Args&&... args) : Window(owner, std::forward<Args>(args)...) {}

  void ProcessMessages() override {
    if (++passes_ > kWaitPassBudget) {
      this->animTimerEnabled = false;  // the wait ends
      return;
    }
    Window::ProcessMessages();
  }

 private:
  int passes_ = 0;
};

// The centres of the shown buttons, in view pixels.
inline std::vector<std::pair<int, int>> ButtonCentres(const model::Engine& e) {
  std::vector<std::pair<int, int>> centres;
  for (int i = 0; i < e.fxblCount && i < model::kTableSize; ++i) {
    const model::Engine::fxbl* d = e.fxblPool[static_cast<size_t>(i)].get();
    if (!d || d->deleted || d->kind != model::dkButton || d->visible == 0) continue;
    centres.emplace_back(core::TruncToInt((d->left + d->right) * 0.5f), core::TruncToInt((d->top + d->bottom) * 0.5f));
  }
  return centres;
}

// The popup item chosen, when it can be.
inline void Choose(forms::TMenuItem* item) {
  for (const forms::TMenuItem* i = item; i; i = i->Parent())
    if (!i->Enabled) return;
  item->Click();
}

inline void Click(player::TForm1& form, int x, int y) {
  form.Image1MouseDown(form.Image1, forms::mbLeft, 0, x, y);
  form.Image1MouseUp(form.Image1, forms::mbLeft, 0, x, y);
}

// Plays the document the window has loaded.
inline void Play(testhost::TestHost& host, player::TForm1& form) {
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


// The file an input is written to (`prefix` then the bytes), in a temporary folder of its own that
// goes with DropInputFolder.
inline std::unique_ptr<test_support::TempFolder>& InputFolder() {
  static std::unique_ptr<test_support::TempFolder> folder;
  return folder;
}
inline void DropInputFolder() { InputFolder().reset(); }
inline std::string WriteInput(const char* tag, std::string_view prefix, std::string_view bytes) {
  auto& folder = InputFolder();
  if (!folder) {
    folder = std::make_unique<test_support::TempFolder>(tag);
    if (!folder->Made()) {
      std::fprintf(stderr, "%s: no temporary folder\n", tag);
      std::abort();
    }
  }
  const std::string path = folder->Root() + "/courseware";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << prefix << bytes;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", tag, path.c_str());
    std::abort();
  }
  return path;
}

// One input: written behind `prefix` to the input file, loaded by a fresh window of class Window
// (`load` says whether it plays a courseware), played, and the window destroyed; 0 when it played.
template <class Window, class Load>
int PlayInput(const uint8_t* data, size_t size, char* program, const char* tag, std::string_view prefix, Load load) {
  StartGui(program);
  const std::string path = WriteInput(tag, prefix, std::string_view(reinterpret_cast<const char*>(data), size));
  testhost::TestHost host;
  auto* form = forms::Application->CreateForm<Fuzzed<Window>>();
  form->runStatementLimit = kStatementLimit;
  const bool playing = load(*form, path);
  if (playing) Play(host, *form);
  forms::Application->DestroyForms();
  return playing ? 0 : -1;
}

// The fuzzers' cleanup: the input folder, then the GUI.
inline void Cleanup() {
  DropInputFolder();
  StopGui();
}

}  // namespace fuzz_support
