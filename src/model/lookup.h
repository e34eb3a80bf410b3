// Finding objects by name. Every lookup compares names byte for byte (case matters) in the order
// the tables keep their ordinary, fixed and owned records, and gives the slot of the first match,
// or -1 when the name is absent.
#pragma once
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "model/engine.h"

namespace model {

// The record in `slot` of a table, or nullptr for a slot outside the table or an empty one.
template <class Pool>
auto* RecordAt(Pool& pool, int slot) {
  return slot >= 0 && slot < static_cast<int>(std::size(pool)) ? pool[static_cast<size_t>(slot)].get() : nullptr;
}

// Runs f on the record of an object given by its type code (ObjectType) and slot, as RecordAt
// gives it: nullptr for a slot outside the table or an empty one. A type code that names no table
// gives f a null point record. Returns what f returns (the same type for every kind).
template <class E, class F>
decltype(auto) WithRecord(E& e, int type, int slot, F&& f) {
  switch (type) {
    case otPoint: return f(RecordAt(e.dotPool, slot));
    case otLine: return f(RecordAt(e.linePool, slot));
    case otPlane: return f(RecordAt(e.mianPool, slot));
    case otCircle: return f(RecordAt(e.yuanPool, slot));
    case otSolid: return f(RecordAt(e.yuanzuiPool, slot));
    case otSphere: return f(RecordAt(e.qiuPool, slot));
    case otDevice: return f(RecordAt(e.fxblPool, slot));
    default: return f(static_cast<decltype(RecordAt(e.dotPool, slot))>(nullptr));
  }
}

// The name of the object of that type code in that slot; nullptr when the slot holds no record.
inline const std::string* NameAt(const Engine& e, int type, int slot) {
  return WithRecord(e, type, slot, [](const auto* r) { return r ? &r->name : nullptr; });
}

// The delete command's mark of that object; nullptr when the slot holds no record.
inline uint8_t* DeletedMarkAt(Engine& e, int type, int slot) {
  return WithRecord(e, type, slot, [](auto* r) -> uint8_t* { return r ? &r->deleted : nullptr; });
}

// Ordinary points, then the origin (999).
int FindDot(const Engine& e, std::string_view name);
// Ordinary lines, then the axes Z, Y, X (999, 998, 997), then the owned lines from 996 downward.
int FindLine(const Engine& e, std::string_view name);
// Ordinary planes, then "LS面", "XY面", "XZ面", "YZ面" (996 .. 999).
int FindMian(const Engine& e, std::string_view name);
// Ordinary circles, then the owned circles from 999 downward.
int FindYuan(const Engine& e, std::string_view name);
int FindYuanzui(const Engine& e, std::string_view name);
int FindQiu(const Engine& e, std::string_view name);
int FindFxbl(const Engine& e, std::string_view name);
// Variable index in the variable table.
int FindBl(const Engine& e, std::string_view name);
int FindCx(const Engine& e, std::string_view name);
// The object of type code `type` (ObjectType) named `name`, by the Find function of its kind; -1
// also for a type code that names no table.
int FindOfType(const Engine& e, int type, std::string_view name);

// Many lookups while the tables stay as they are (a recomputation pass): the names of points,
// lines, planes and circles are hashed once, in the order the Find functions search, and each
// lookup gives what the Find function of its kind gives, without a scan. Valid until a record of
// those tables is added, removed, moved or renamed.
class NameIndex {
 public:
  explicit NameIndex(const Engine& e);
  int Dot(std::string_view name) const { return dots_.Find(name); }
  int Line(std::string_view name) const { return lines_.Find(name); }
  int Mian(std::string_view name) const { return mians_.Find(name); }
  int Yuan(std::string_view name) const { return yuans_.Find(name); }

 private:
  // Open addressing over the names a Find function reaches; the first slot of a name wins.
  class Table {
   public:
    template <class Pool, class Runs>
    void Build(const Pool& pool, const Runs& runs);
    int Find(std::string_view name) const;

   private:
    struct Entry {
      std::string_view name;
      int slot = -1;
    };
    size_t Home(std::string_view name) const;
    std::vector<Entry> entries_;
  };

  Table dots_, lines_, mians_, yuans_;
};

}  // namespace model
