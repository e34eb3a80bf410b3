/*
 * Checks and carries out hand edits of the variable table in the engine. Adding and changing test
 * all their input before the first lasting write, so a refusal leaves the document as it was; an
 * accepted edit raises modifiedCount. Changing an attribute variable also pushes its new value
 * into the object it reads. A calculation takes two calls: PrepareCalculation before the dialog,
 * then AddCalculation, which tests the room again, binds a text box and recomputes.
 */
#include "behaviour/variable_editing.h"

#include <algorithm>
#include <type_traits>

#include "behaviour/devices.h"
#include "behaviour/variables.h"
#include "model/dependants.h"
#include "model/lookup.h"
#include "model/names.h"
#include "model/recalc.h"
#include "model/records.h"
#include "platform/core/numtext.h"
#include "platform/core/pixels.h"

namespace behaviour {

namespace {

using model::Engine;

constexpr const char* kTableFull = "器件用完了";
constexpr const char* kEnterName = "请输入名称";
constexpr const char* kBadName = "变量名称不合法，请重新输入。";
constexpr const char* kNameTaken = "已经有此名称的变量,请用另外一个名称";

// Holds the stored count inside the table, so that loops and index checks built on it cannot leave
// vars.items.
int VariableCount(const Engine& e) { return std::clamp(e.vars.count, 0, model::kVariableCapacity); }

// Only the first byte of a name is tested: an ASCII letter.
bool BeginsWithLetter(const std::string& name) {
  const char c = name.empty() ? '\0' : name.front();
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The checks that adding and changing share for a name.
std::optional<VariableRefusal> CheckName(const std::string& name) {
  if (name.empty()) return VariableRefusal{kEnterName, VariableField::name};
  if (!BeginsWithLetter(name)) return VariableRefusal{kBadName, VariableField::name};
  return std::nullopt;
}

}  // namespace

std::vector<std::array<std::string, 6>> VariableTable(const Engine& e, const char* kindHeader) {
  std::vector<std::array<std::string, 6>> rows;
  const int n = VariableCount(e);
  rows.reserve(static_cast<size_t>(n) + 1);
  rows.push_back({"编号", "名称", "说明", "值", kindHeader, "值类型"});
  for (int k = 0; k < n; ++k) {
    const Engine::bl& v = e.vars.items[static_cast<size_t>(k)];
    rows.push_back({core::IntToStr(k), v.name, v.description, v.value, core::IntToStr(v.source),
                    core::IntToStr(v.valueType)});
  }
  return rows;
}

std::optional<VariableRefusal> AddFreeVariable(Engine& e, const std::string& name, const std::string& value) {
  // Comes before the input checks, so a full table is reported whatever was typed.
  if (VariableCount(e) >= model::kVariableCapacity) return VariableRefusal{kTableFull, VariableField::none};
  if (auto refusal = CheckName(name)) return refusal;
  if (!model::IsFloatText(value)) return VariableRefusal{"输入的值有误,请检查", VariableField::value};
  if (model::FindBl(e, name) >= 0) return VariableRefusal{kNameTaken, VariableField::name};

  // Appending already counts the new record, so it has to follow every check that can refuse.
  const int i = model::AppendVariable(e);
  if (i < 0) return VariableRefusal{kTableFull, VariableField::none};
  ++e.modifiedCount;
  Engine::bl& v = e.vars.items[static_cast<size_t>(i)];
  v.source = model::vsFree;
  v.valueType = model::vtNumber;
  v.value = value;
  v.name = name;
  v.valid = 1;
  return std::nullopt;
}

std::optional<VariableRefusal> ChangeVariable(Engine& e, int index, const std::string& name,
                                              const std::string& value, const std::string& description) {
  // An empty result means only "no refusal": callers get it for an ignored index or a calculated
  // variable as well as for a change made.
  if (index < 0 || index >= VariableCount(e)) return std::nullopt;
  Engine::bl& v = e.vars.items[static_cast<size_t>(index)];
  if (v.source == model::vsCalculation) return std::nullopt;
  if (auto refusal = CheckName(name)) return refusal;
  if (value.empty()) return VariableRefusal{"请输入值", VariableField::value};
  if (v.valueType == model::vtNumber && !model::IsFloatText(value))
    return VariableRefusal{"你输入的值有误", VariableField::value};
  // The variable keeping its own name is no clash: its name is set aside while the others are
  // searched.
  std::string own = std::move(v.name);
  // A moved-from string has unspecified content. Cleared, it cannot match `name`, which CheckName
  // has found not empty.
  v.name.clear();
  const bool taken = model::FindBl(e, name) >= 0;
  // Put back before the clash is reported, since a refusal must leave the variable its old name.
  v.name = std::move(own);
  if (taken) return VariableRefusal{kNameTaken, VariableField::name};

  ++e.modifiedCount;
  v.value = value;
  v.name = name;
  v.description = description;
  if (v.source == model::vsAttribute) WriteBackAttribute(e, v);
  return std::nullopt;
}

void WriteBackAttribute(Engine& e, const Engine::bl& v) {
  const int slot = model::FindOfType(e, v.obj1Type, v.obj1Name);
  double number = 0;
  if (slot < 0 || !model::ReadNumber(v.value, number)) return;
  // The lambda is compiled once for each record type, so the coordinates, which are handled for
  // points only, sit behind `if constexpr`.
  model::WithRecord(e, v.obj1Type, slot, [&](auto* rec) {
    if (!rec) return;
    using Record = std::remove_pointer_t<decltype(rec)>;
    if (v.attribute == "v") {
      // Truncation makes 0.5 hide the object, while 1.2 and -1 show it.
      rec->visible = core::TruncToInt(number) != 0 ? 1 : 0;
    } else if constexpr (std::is_same_v<Record, Engine::dot>) {
      float* coord = v.attribute == "x"   ? &rec->x
                     : v.attribute == "y" ? &rec->y
                     : v.attribute == "z" ? &rec->z
                                          : nullptr;
      float f = 0;
      // Read into a temporary first, so a failed read leaves the coordinate untouched.
      if (coord && model::ReadFloat(v.value, f)) *coord = f;
    }
  });
}

bool RemoveVariable(Engine& e, int index) {
  if (e.animTimerEnabled || index < 1 || index >= VariableCount(e)) return false;
  ++e.modifiedCount;
  // A copy, because the record is gone after DeleteBl and the name is still needed to find the
  // dependants.
  const std::string name = e.vars.items[static_cast<size_t>(index)].name;
  model::DeleteBl(e, index);
  // Emptied before marking, so that earlier selected objects do not end up among those the caller
  // deletes.
  e.selCount = 0;
  model::MarkBlDependants(e, model::kMarkSelect, name, false);
  return true;
}

std::optional<std::string> PrepareCalculation(Engine& e) {
  if (!HasRoomFor(e, 1, 0, 1)) return std::nullopt;
  return model::NextBlName(e);
}

int AddCalculation(Engine& e, const std::string& name, const std::string& expression,
                   const std::string& textTemplate, const std::string& text) {
  const int i = VariableCount(e);
  if (i >= model::kVariableCapacity || !HasRoomFor(e, 1, 0, 1)) return -1;
  // With a negative stored count, VariableCount gives 0 but AppendVariable gives -1, so the
  // mismatch ends here with nothing made.
  if (model::AppendVariable(e) != i) return -1;
  e.lastCommand = "计算";
  Engine::bl& v = e.vars.items[static_cast<size_t>(i)];
  v.source = model::vsCalculation;
  v.valueType = model::vtNumber;
  // Stands until the recomputation below; if the expression cannot be evaluated, EvalBl keeps this
  // text and marks the variable invalid.
  v.value = "0";
  v.name = name;
  v.description = expression;
  v.expression = expression;
  AddBoundTextBox(e, i, textTemplate, text);
  ++e.modifiedCount;
  model::RecalcModel(e, 1);
  return i;
}

}  // namespace behaviour
