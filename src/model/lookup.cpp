#include "model/lookup.h"

#include <algorithm>
#include <array>
#include <bit>

namespace model {

namespace {

// `count` slots from `first`, upward (step 1) or downward (step -1).
struct Run {
  int first = 0, count = 0, step = 1;
};

// The slots a lookup searches, in its order. Slots outside the table are never visited, so a
// stale count never reads past it.
template <size_t N>
using Runs = std::array<Run, N>;

Runs<2> DotRuns(const Engine& e) { return {{{0, e.dotCount, 1}, {kOriginSlot, 1, 1}}}; }
Runs<3> LineRuns(const Engine& e) {
  return {{{0, e.lineCount, 1}, {kAxisZSlot, 3, -1}, {kFirstOwnedLineSlot, e.ownedLineCount, -1}}};
}
Runs<2> MianRuns(const Engine& e) { return {{{0, e.mianCount, 1}, {kTempPlaneSlot, 4, 1}}}; }
Runs<2> YuanRuns(const Engine& e) { return {{{0, e.yuanCount, 1}, {kFirstOwnedCircleSlot, e.ownedYuanCount, -1}}}; }
Runs<1> Ordinary(int count) { return {{{0, count, 1}}}; }

// Calls f(slot) for every occupied slot in search order until f returns true; gives that slot,
// or -1.
template <class Pool, size_t N, class F>
int Visit(const Pool& pool, const Runs<N>& runs, F f) {
  const int size = static_cast<int>(pool.size());
  for (const Run& r : runs) {
    for (int k = 0, slot = r.first; k < r.count && slot >= 0 && slot < size; ++k, slot += r.step)
      if (pool[slot] && f(slot)) return slot;
  }
  return -1;
}

template <class Pool, size_t N>
int Find(const Pool& pool, const Runs<N>& runs, std::string_view name) {
  // Names mostly differ in their last byte (a counter); testing it first saves most full compares.
  return Visit(pool, runs, [&](int slot) {
    const std::string& n = pool[slot]->name;
    return n.size() == name.size() && (name.empty() || n.back() == name.back()) && n == name;
  });
}

}  // namespace

int FindDot(const Engine& e, std::string_view name) { return Find(e.dotPool, DotRuns(e), name); }
int FindLine(const Engine& e, std::string_view name) { return Find(e.linePool, LineRuns(e), name); }
int FindMian(const Engine& e, std::string_view name) { return Find(e.mianPool, MianRuns(e), name); }
int FindYuan(const Engine& e, std::string_view name) { return Find(e.yuanPool, YuanRuns(e), name); }
int FindYuanzui(const Engine& e, std::string_view name) { return Find(e.yuanzuiPool, Ordinary(e.yuanzuiCount), name); }
int FindQiu(const Engine& e, std::string_view name) { return Find(e.qiuPool, Ordinary(e.qiuCount), name); }
int FindFxbl(const Engine& e, std::string_view name) { return Find(e.fxblPool, Ordinary(e.fxblCount), name); }
int FindCx(const Engine& e, std::string_view name) { return Find(e.cxPool, Ordinary(e.cxCount), name); }

int FindBl(const Engine& e, std::string_view name) {
  for (int i = 0; i < e.vars.count && i < kVariableCapacity; ++i)
    if (e.vars.items[i].name == name) return i;
  return -1;
}

int FindOfType(const Engine& e, int type, std::string_view name) {
  switch (type) {
    case otPoint: return FindDot(e, name);
    case otLine: return FindLine(e, name);
    case otPlane: return FindMian(e, name);
    case otCircle: return FindYuan(e, name);
    case otSolid: return FindYuanzui(e, name);
    case otSphere: return FindQiu(e, name);
    case otDevice: return FindFxbl(e, name);
    default: return -1;
  }
}

// --- NameIndex ----------------------------------------------------------------------------------

NameIndex::NameIndex(const Engine& e) {
  dots_.Build(e.dotPool, DotRuns(e));
  lines_.Build(e.linePool, LineRuns(e));
  mians_.Build(e.mianPool, MianRuns(e));
  yuans_.Build(e.yuanPool, YuanRuns(e));
}

size_t NameIndex::Table::Home(std::string_view name) const {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h & (entries_.size() - 1);
}

template <class Pool, class Runs>
void NameIndex::Table::Build(const Pool& pool, const Runs& runs) {
  int records = 0;
  Visit(pool, runs, [&](int) { return ++records, false; });
  // At most half full, so every probe ends at an empty entry soon.
  entries_.assign(std::bit_ceil(static_cast<size_t>(2 * records + 2)), Entry{});
  Visit(pool, runs, [&](int slot) {
    const std::string_view name = pool[slot]->name;
    size_t i = Home(name);
    while (entries_[i].slot >= 0 && entries_[i].name != name) i = (i + 1) & (entries_.size() - 1);
    if (entries_[i].slot < 0) entries_[i] = {name, slot};  // an earlier slot of the same name wins
    return false;
  });
}

int NameIndex::Table::Find(std::string_view name) const {
  for (size_t i = Home(name);; i = (i + 1) & (entries_.size() - 1)) {
    if (entries_[i].slot < 0) return -1;
    if (entries_[i].name == name) return entries_[i].slot;
  }
}

}  // namespace model
