// The construction log and the document reset.
#pragma once

#include <string>

#include "model/engine.h"

namespace model {

// Appends the entry {type, type, slot} of a new object. False, changing nothing, when the log is
// full; a creating command checks Engine::CanAddLogEntry before it makes anything.
bool AppendLogEntry(Engine& e, int type, int slot);

// Removes the first entry with these type codes and slot and moves the later entries up; entries
// of the same types with a higher slot are renumbered one down, so the log follows the table
// that is packed next. False, changing nothing, when no entry matches.
bool RemoveLogEntry(Engine& e, int drawType, int recalcType, int slot);

// Frees the owned line or circle of that name (a solid's or sphere's) and moves the owned records
// below it up one slot, so the owned region stays packed against its top. A name found outside
// the owned region (an axis, an ordinary record) or not at all frees nothing.
void FreeOwnedLine(Engine& e, const std::string& name);
void FreeOwnedCircle(Engine& e, const std::string& name);

// 坐标显示: the switch, and the visibility of the origin and the three axes that follow it.
void SetAxesShown(Engine& e, int shown);

// Where a program's reset differs from the editor's; the defaults are the editor's.
struct ResetOptions {
  // The editor makes the clock event and move event programs again; a player leaves the program
  // table empty, since every program it has comes from the document it reads.
  bool eventPrograms = true;
  // The editor puts back the select tool; a player keeps toolMode and toolState, so a free
  // rotation that is on stays on across a reset.
  bool selectTool = true;
};
// The players' reset: no event programs, the tool kept.
inline constexpr ResetOptions kPlayerReset{.eventPrograms = false, .selectTool = false};

// Empties the document (every ordinary and owned record, the log, the selection), makes the
// clock variable "t" and (unless `options` says not) the two event programs again, and puts every
// per-document setting back to its start value (坐标显示 on, with the origin and axes shown). The
// fixed objects, the view's origin and scale, the label switches and fonts stay. Advances
// runGeneration, so runs waiting on the old document end. Ends with Engine::AfterReset. Neither
// recomputes nor draws.
void clearqj(Engine& e, const ResetOptions& options = {});

}  // namespace model
