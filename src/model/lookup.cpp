#include "model/lookup.h"

#include <algorithm>

namespace model {

namespace {

// First slot in [from, to) (ascending) whose record has the name, or -1. Bounds outside the table
// are cut to it, so a stale count never reads past the table.
template <class Pool>
int FindUp(const Pool& pool, int from, int to, std::string_view name) {
  to = std::min(to, static_cast<int>(pool.size()));
  for (int i = std::max(from, 0); i < to; ++i)
    if (pool[i] && pool[i]->name == name) return i;
  return -1;
}

// First slot from `top` down to `bottom` inclusive whose record has the name, or -1.
template <class Pool>
int FindDown(const Pool& pool, int top, int bottom, std::string_view name) {
  top = std::min(top, static_cast<int>(pool.size()) - 1);
  for (int i = top; i >= std::max(bottom, 0); --i)
    if (pool[i] && pool[i]->name == name) return i;
  return -1;
}

}  // namespace

int FindDot(const Engine& e, std::string_view name) {
  int i = FindUp(e.dotPool, 0, e.dotCount, name);
  return i >= 0 ? i : FindDown(e.dotPool, kOriginSlot, kOriginSlot, name);
}

int FindLine(const Engine& e, std::string_view name) {
  int i = FindUp(e.linePool, 0, e.lineCount, name);
  if (i < 0) i = FindDown(e.linePool, kAxisZSlot, kAxisXSlot, name);
  if (i < 0) i = FindDown(e.linePool, kFirstOwnedLineSlot, kFirstOwnedLineSlot + 1 - e.ownedLineCount, name);
  return i;
}

int FindMian(const Engine& e, std::string_view name) {
  int i = FindUp(e.mianPool, 0, e.mianCount, name);
  return i >= 0 ? i : FindUp(e.mianPool, kTempPlaneSlot, kPlaneYZSlot + 1, name);
}

int FindYuan(const Engine& e, std::string_view name) {
  int i = FindUp(e.yuanPool, 0, e.yuanCount, name);
  if (i < 0) i = FindDown(e.yuanPool, kFirstOwnedCircleSlot, kFirstOwnedCircleSlot + 1 - e.ownedYuanCount, name);
  return i;
}

int FindYuanzui(const Engine& e, std::string_view name) { return FindUp(e.yuanzuiPool, 0, e.yuanzuiCount, name); }
int FindQiu(const Engine& e, std::string_view name) { return FindUp(e.qiuPool, 0, e.qiuCount, name); }
int FindFxbl(const Engine& e, std::string_view name) { return FindUp(e.fxblPool, 0, e.fxblCount, name); }
int FindCx(const Engine& e, std::string_view name) { return FindUp(e.cxPool, 0, e.cxCount, name); }

int FindBl(const Engine& e, std::string_view name) {
  for (int i = 0; i < e.vars.count && i < kVariableCapacity; ++i)
    if (e.vars.items[i].name == name) return i;
  return -1;
}

}  // namespace model
