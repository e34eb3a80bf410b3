// A player's engine as far as the shared code asks it: the players' drawing options, and the hint
// label Label1 that takes the drawing's coordinate read-out in place of the editor's status bar.
#pragma once

#include <string>

#include "model/engine.h"

namespace model::testing {

class PlayerEngine : public Engine {
 public:
  PlayerEngine() { drawOptions = kPlayerDrawing; }

  void ShowReadoutHook(const std::string& text) override { label1Caption = text; }

  std::string label1Caption = "提示信息";  // Label1's caption at start
};

}  // namespace model::testing
