/*
 * Turns the current selection into buttons and the programs they run. The selection tests and the
 * functions that build captions and program lines only read the engine. Changes begin in
 * MakeAutoButtons, which checks room for the whole batch and then has MakeOne fill one program
 * slot and one device slot per button. Program and device refer to each other by name, and
 * CombinedLines follows that link from a selected button to its lines. IsMoveSelection and
 * IsAnimationSelection have to pass before MoveButton and AnimationButton, which build their text
 * without testing the selection again.
 */
#include "behaviour/auto_buttons.h"

#include <algorithm>
#include <memory>

#include "behaviour/devices.h"
#include "model/lookup.h"
#include "model/records.h"
#include "model/reset.h"

namespace behaviour {

using model::Engine;

namespace {

// Loops over the selection take their bound from here, because Selected indexes the list without a
// check.
int SelectedCount(const Engine& e) { return std::clamp(e.selCount, 0, model::kSelectionCapacity); }

Engine::SelEntry Selected(const Engine& e, int k) { return e.selList[static_cast<size_t>(k)]; }

// The name of the k-th selected object; empty when its slot holds nothing.
std::string SelectedName(const Engine& e, int k) {
  const std::string* name = model::NameAt(e, Selected(e, k).type, Selected(e, k).index);
  return name ? *name : std::string();
}

// The k-th selected object when it is a point that is free or bound to an object.
const Engine::dot* MovablePoint(const Engine& e, int k) {
  if (Selected(e, k).type != model::otPoint) return nullptr;
  const Engine::dot* d = model::RecordAt(e.dotPool, Selected(e, k).index);
  return d && (d->derivation == model::pdFree || d->derivation == model::pdOnObject) ? d : nullptr;
}

// The courseware-control statements; the blanks of 关闭 widen its caption and the interpreter
// drops them from the line.
constexpr const char* kControlCaptions[] = {"恢复原状", "启动时钟", "暂停时钟", "停止时钟", "关    闭"};

// Fills a new program and a new device in the next slots as the button `b` (steps 1 to 6 of
// making a button); the room was checked by the caller.
bool MakeOne(Engine& e, const AutoButton& b) {
  const int program = e.cxCount;
  const int slot = e.fxblCount;
  // Each count is also the index of the next free slot, so a full table shows as a count equal to
  // kTableSize.
  if (program < 0 || program >= model::kTableSize || slot < 0 || slot >= model::kTableSize) return false;
  // The copy into p.lines below has no bound of its own.
  if (b.lines.size() > static_cast<size_t>(model::kProgramLineCapacity)) return false;

  auto& programCell = e.cxPool[static_cast<size_t>(program)];
  programCell = std::make_unique<Engine::cx>();
  if (!model::NewCx(e, program)) {
    programCell.reset();
    return false;
  }
  Engine::cx& p = *programCell;
  p.textLineCount = static_cast<int>(b.lines.size());
  std::copy(b.lines.begin(), b.lines.end(), p.lines.begin());

  Engine::fxbl* device = NewDeviceRecord(e);
  if (!device) {
    // cxCount has not moved yet, so clearing the cell leaves no counted program without its
    // button.
    programCell.reset();
    return false;
  }
  Engine::fxbl& d = *device;
  d.text = b.caption;
  d.captionDx = 20;
  d.captionDy = 5;
  d.spareInt = 100;
  d.kind = model::dkButton;
  d.left = static_cast<float>(e.nextDeviceX);
  d.top = static_cast<float>(e.nextDeviceY);
  // The canvas keeps its style: only the font's name and size are set for the measure.
  const auto [w, h] = MeasureOnView(e, b.sizeText.empty() ? b.caption : b.sizeText, d.fontName, d.fontSize,
                                    std::nullopt);
  // A caption measured as 40 by 16 at placement point (10, 10) gives right 95 and bottom 36.
  d.right = static_cast<float>(e.nextDeviceX + w + 45);
  d.bottom = static_cast<float>(e.nextDeviceY + h + 10);
  AdvancePlacement(e);
  d.programName = p.name;
  d.inactive = 0;
  d.boundVar = -1;
  p.deviceName = d.name;

  // The counts rise only once both records are complete, so every earlier return leaves them
  // unchanged.
  ++e.cxCount;
  ++e.fxblCount;
  model::AppendLogEntry(e, model::otDevice, slot);
  ++e.modifiedCount;
  return true;
}

}  // namespace

std::vector<AutoButton> ShowHideButtons(const Engine& e) {
  const int n = SelectedCount(e);
  if (n == 0) return {};
  AutoButton show{"显示", {}, ""};
  AutoButton hide{"隐藏", {}, ""};
  for (int k = 0; k < n; ++k) {
    const std::string name = SelectedName(e, k);
    // A slot that holds nothing still gives a line, with an empty name between the parentheses.
    show.lines.push_back("显示(" + name + ")");
    hide.lines.push_back("隐藏(" + name + ")");
  }
  return {show, hide};
}

bool IsMoveSelection(const Engine& e) {
  const int n = SelectedCount(e);
  if (n < 2 || n % 2 != 0) return false;
  // Only the first point of a pair has to be movable; the second just marks the target.
  for (int k = 0; k < n; k += 2)
    if (!MovablePoint(e, k) || Selected(e, k + 1).type != model::otPoint) return false;
  return true;
}

// With A and B selected and speed 5, the lines are 同时动, 移动(A,B,5) and an empty one, under the
// caption 移动A->B.
AutoButton MoveButton(const Engine& e, int speed) {
  const int n = SelectedCount(e);
  AutoButton b{"移动", {"同时动"}, ""};
  for (int k = 0; k + 1 < n; k += 2)
    b.lines.push_back("移动(" + SelectedName(e, k) + "," + SelectedName(e, k + 1) + "," + std::to_string(speed) + ")");
  b.lines.emplace_back();
  if (n == 2) b.caption += SelectedName(e, 0) + "->" + SelectedName(e, 1);
  return b;
}

bool IsAnimationSelection(const Engine& e) {
  if (SelectedCount(e) != 2) return false;
  const Engine::dot* point = MovablePoint(e, 0);
  const int carrier = Selected(e, 1).type;
  if (!point || (carrier != model::otLine && carrier != model::otPlane && carrier != model::otCircle)) return false;
  const std::string* carrierName = model::NameAt(e, carrier, Selected(e, 1).index);
  if (!carrierName) return false;
  // A free point goes with any carrier accepted above; a bound one must match it in both type and
  // name.
  return point->derivation == model::pdFree || (point->parent1Type == carrier && point->parent1Name == *carrierName);
}

// Direction travels as a minus sign written before the speed: point A, carrier c, speed 5, mode 单向
// and `reverse` give 动画(A,c,-5,单向).
AutoButton AnimationButton(const Engine& e, int speed, const std::string& mode, bool reverse) {
  const std::string point = SelectedName(e, 0);
  const std::string carrier = SelectedName(e, 1);
  return {"动画:" + point + "沿着" + carrier,
          {"动画(" + point + "," + carrier + "," + (reverse ? "-" : "") + std::to_string(speed) + "," + mode + ")"},
          ""};
}

bool OnlyActiveButtonsSelected(const Engine& e) {
  const int n = SelectedCount(e);
  for (int k = 0; k < n; ++k) {
    // An index counts only within the pool of its own type, so the type is tested before fxblPool
    // is read.
    const Engine::fxbl* d =
        Selected(e, k).type == model::otDevice ? model::RecordAt(e.fxblPool, Selected(e, k).index) : nullptr;
    if (!d || d->kind != model::dkButton || d->inactive != 0) return false;
  }
  // The loop passes an empty selection, so it is refused here.
  return n > 0;
}

// Reads each index as a device without testing its type, so OnlyActiveButtonsSelected must hold
// first. Programs of 3 and 2 lines give 1+3+2 = 6 lines with `simultaneous` and 3+1+2+1 = 7
// without.
std::optional<std::vector<std::string>> CombinedLines(const Engine& e, bool simultaneous) {
  std::vector<std::string> lines;
  if (simultaneous) lines.emplace_back("同时动");
  const int n = SelectedCount(e);
  for (int k = 0; k < n; ++k) {
    const Engine::fxbl* d = model::RecordAt(e.fxblPool, Selected(e, k).index);
    const Engine::cx* p = d ? model::RecordAt(e.cxPool, model::FindCx(e, d->programName)) : nullptr;
    const int count = p ? std::clamp(p->textLineCount, 0, model::kProgramLineCapacity) : 0;
    // Tested before the lines are appended, with one more line counted for the closing 组合 when the
    // parts play in turn.
    if (lines.size() + static_cast<size_t>(count) + (simultaneous ? 0 : 1) >
        static_cast<size_t>(model::kProgramLineCapacity))
      return std::nullopt;
    if (p) lines.insert(lines.end(), p->lines.begin(), p->lines.begin() + count);
    if (!simultaneous) lines.emplace_back("组合");
  }
  return lines;
}

std::vector<AutoButton> ControlButtons(int count) {
  std::vector<AutoButton> buttons;
  // The clamp keeps i inside kControlCaptions: a count of 0 or less gives no buttons, one above 5
  // gives all five.
  for (int i = 0; i < std::clamp(count, 0, 5); ++i)
    buttons.push_back({kControlCaptions[i], {kControlCaptions[i]}, kControlCaptions[0]});
  return buttons;
}

bool MakeAutoButtons(Engine& e, const std::vector<AutoButton>& buttons) {
  if (buttons.empty()) return false;
  const int n = static_cast<int>(buttons.size());
  if (!HasRoomFor(e, n, n, n)) return false;
  bool made = false;
  // MakeOne stands left of || so that it runs for every button; one that fails does not stop those
  // after it.
  for (const AutoButton& b : buttons) made = MakeOne(e, b) || made;
  return made;
}

bool MakeCombinedButton(Engine& e, bool simultaneous) {
  if (!OnlyActiveButtonsSelected(e)) {
    e.Message(simultaneous ? "必须是自动按钮才能做同时动" : "必须是自动按钮才能做组合");
    return false;
  }
  std::optional<std::vector<std::string>> lines = CombinedLines(e, simultaneous);
  if (!lines) {
    e.Message("程序不能超过1000行");
    return false;
  }
  return MakeAutoButtons(e, {{simultaneous ? "同时动" : "组合", std::move(*lines), ""}});
}

}  // namespace behaviour
