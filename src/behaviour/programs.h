// The courseware's programs: RunCx runs program `index` of the program table line by line, with
// condition and loop blocks, the statements that show, hide, move and animate objects, drive the
// clock, open files and pages and beep, and assignments to variables. Every line is untrusted
// input: a line longer than 99 bytes (blanks removed), a runaway run and too deep a nesting fail.
#pragma once

#include <string>
#include <string_view>

#include "model/engine.h"

namespace behaviour {

// Runs program `index`; 1 when every line ran, 0 when a line failed (runErrorLine and
// runErrorProgram then hold the line, from 0, and the program's index at that time). An index that
// names no program runs nothing and gives 1. A run nested deeper than kRunDepthLimit gives 0 at
// once and changes nothing. The run knows its program by the record's serial, so it follows the
// program when a program before it is deleted during a wait. A run that has lost what it ran on
// (abandonRuns set, runGeneration advanced by 停止, a reset or a document hand-over, or its program
// deleted) runs no further line and gives 1, touching nothing more.
int RunCx(model::Engine& e, int index);

// Hands `name` to the engine's opener (ShellOpenHook) when the checked rule allows it: an address,
// or a file inside the folder of the engine's document (core::CheckedOpenTarget against
// DocumentPathHook) whose content is a document (filetypes::IsOpenableDocument); and at most once a
// second from the engine's window, whatever asks (every run, the web window's help key). True when
// it was handed on; a refused or paced name opens nothing.
bool OpenChecked(model::Engine& e, std::string_view name);

// One clock step: the value text of "t" (variable 0) becomes its number plus clockStep, summed in
// single precision and written as documents write numbers; a value text that is no number counts
// as 0.
void AdvanceClock(model::Engine& e);

// An assignment split at its first "=": the target's text, the expression's text and the index
// of the target variable.
struct Assignment {
  std::string statement;
  std::string target;
  std::string expression;
  int variable = -1;
};

// Splits `a.statement` at its first "=" (the whole statement is the target when it has none) and
// looks the target up; false when no variable has that name.
bool SplitAssignment(const model::Engine& e, Assignment& a);

// Executes one assignment "variable=expression"; false when the target is no variable, the line
// has no "=", or the expression cannot be evaluated. A free variable takes the value (or turns
// invalid); an attribute variable also writes its object: a point's x, y or z (its position then
// 10000), any object's visibility "v", a device's text "t". Measurements and calculations are
// left alone. Nothing is recomputed or redrawn.
bool RunAssignment(model::Engine& e, std::string_view statement);

}  // namespace behaviour
