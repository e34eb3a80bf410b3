// The engine of a program with windows: the programs' clock, beep and shell opening go to the
// installed Host (the Qt host's event-loop clock, the test host's manual clock and records). The
// editor's and the players' main forms are built on it.
#pragma once
#include <cstdint>
#include <string>

#include "model/engine.h"
#include "platform/forms/host.h"

namespace behaviour {

class HostedEngine : public model::Engine {
 public:
  uint64_t NowMs() override { return forms::GetHost().TickCount(); }
  void BeepHook() override { forms::GetHost().Beep(); }
  void ShellOpenHook(const std::string& target) override { forms::GetHost().ShellOpen(target); }
};

}  // namespace behaviour
