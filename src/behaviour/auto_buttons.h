// Auto-buttons: a button on the drawing together with the click program it runs, both made from
// the current selection by one command of 编辑 > 自动按钮. Each command here says whether the
// selection fits and which buttons (caption and program lines) it makes; MakeAutoButtons then
// places them one under the other from the placement point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/engine.h"

namespace behaviour {

// One button to make: its caption, the lines of its program and the text its size is measured
// from (the caption when empty).
struct AutoButton {
  std::string caption;
  std::vector<std::string> lines;
  std::string sizeText;
};

// 显示/隐藏: a "显示" button and a "隐藏" button, each with one line per selected object in
// selection order; nothing when nothing is selected. Every kind of object is accepted.
std::vector<AutoButton> ShowHideButtons(const model::Engine& e);

// 移动: the selection is pairs of points, (first, second), (third, fourth), ..., the first of
// each pair free or bound to an object.
bool IsMoveSelection(const model::Engine& e);
// The button that moves the first point of every pair straight to the second at once, at
// `speed`; the caption names the points when there is one pair.
AutoButton MoveButton(const model::Engine& e, int speed);

// 动画: exactly a point and then a line, plane or circle to carry it; a bound point must be bound
// to that very carrier.
bool IsAnimationSelection(const model::Engine& e);
// The button that animates the point along its carrier at `speed` in the mode given ("单向",
// "双向", "一次"), backwards when `reverse`.
AutoButton AnimationButton(const model::Engine& e, int speed, const std::string& mode, bool reverse);

// 组合 and 同时动: something is selected and all of it are active buttons.
bool OnlyActiveButtonsSelected(const model::Engine& e);
// The lines of the programs of the selected buttons in selection order: with `simultaneous`,
// "同时动" and then every line as it is; otherwise each program's lines followed by "组合", so
// the parts play one after the other. nullopt when they would not fit in one program.
std::optional<std::vector<std::string>> CombinedLines(const model::Engine& e, bool simultaneous);

// The first `count` (1 to 5) of the courseware-control buttons 恢复原状, 启动时钟, 暂停时钟, 停止时钟
// and 关闭, each with its caption as its one-line program and all of the size of "恢复原状".
std::vector<AutoButton> ControlButtons(int count);

// Makes the buttons in order, each with its program, at the placement point (which moves on
// after each), with one log entry per button and one modification each. Checks first that all of
// them fit (devices, programs, names, log); if not, one message and nothing is made. False when
// nothing was made.
bool MakeAutoButtons(model::Engine& e, const std::vector<AutoButton>& buttons);

// 组合 (or, with `simultaneous`, 同时动) of the selected buttons: a selection of anything but
// active buttons or a program too long refuses with a message and makes nothing. False when
// nothing was made.
bool MakeCombinedButton(model::Engine& e, bool simultaneous);

}  // namespace behaviour
