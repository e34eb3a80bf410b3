// The variables edited by hand: the variable editor adds free variables, changes a variable's name,
// value and description (an attribute variable writes its new value into its object) and deletes
// variables with the points they translate; the calculation dialog makes a calculated variable
// shown in a text box. The dialogs check nothing themselves: each change below checks its input
// and, on refusal, changes nothing and says which message to show and which field is at fault.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/engine.h"

namespace behaviour {

// The edit field a refusal points at.
enum class VariableField { none, name, value };

struct VariableRefusal {
  const char* message;
  VariableField field;
};

// The table of the variables: the header row (编号, 名称, 说明, 值, `kindHeader`, 值类型), then row
// k + 1 for variable k: its index, name, description, value, source and value type as numbers.
// The variable editor heads the source column "变量类型", the program editor "类型".
std::vector<std::array<std::string, 6>> VariableTable(const model::Engine& e, const char* kindHeader = "变量类型");

// 添加: a free number variable named `name` with the value `value` at the end of the table. Refused
// when the table is full, the name is empty, does not begin with an ASCII letter or is taken, or
// the value is no number.
std::optional<VariableRefusal> AddFreeVariable(model::Engine& e, const std::string& name, const std::string& value);

// 修改 of variable `index`: new name, value and description. Refused when the name is empty, does
// not begin with an ASCII letter or belongs to another variable, or when the value is empty, or
// no number for a number variable. An attribute variable then writes the value into its object
// (see WriteBackAttribute). A calculated variable, or an index that names no variable, changes
// nothing.
std::optional<VariableRefusal> ChangeVariable(model::Engine& e, int index, const std::string& name,
                                              const std::string& value, const std::string& description);

// Writes an attribute variable's value text into the object it reads, when that object exists and
// the text is a number: a point's "x", "y" or "z" coordinate (left alone when the number exceeds
// single precision), or any object's visibility "v", 1 when the number truncated toward zero (and
// held inside the int range) is not 0, else 0.
void WriteBackAttribute(model::Engine& e, const model::Engine::bl& v);

// 删除 of variable `index`: removes it (with the text box that shows it) and makes the selection
// the points translated by it, which the caller then deletes with the delete command. False, with
// nothing changed, for variable 0 "t", an index that names no variable, and while the animation
// timer runs (the delete command would refuse then).
bool RemoveVariable(model::Engine& e, int index);

// What 计算 needs before its dialog: room for a text box and its log entry, and a variable name.
// The name proposed, or nothing after the refusal's message.
std::optional<std::string> PrepareCalculation(model::Engine& e);

// 计算 confirmed: the calculated variable `name` of `expression` with its text box (template and
// first text given), one modification, and a recomputation that evaluates it at once. The
// variable's index, or -1 (nothing made) when the variable or device table or the log is full.
int AddCalculation(model::Engine& e, const std::string& name, const std::string& expression,
                   const std::string& textTemplate, const std::string& text);

}  // namespace behaviour
