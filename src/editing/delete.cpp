#include "editing/delete.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/dependants.h"
#include "model/lookup.h"
#include "model/reset.h"

namespace editing {

namespace {

using model::Engine;

// The deleted mark of the object of this kind and name, nullptr when it is gone. The marking pass
// removes text boxes, so devices move: every object is found again by its name.
uint8_t* MarkOf(Engine& e, int type, const std::string& name) {
  return model::DeletedMarkAt(e, type, model::FindOfType(e, type, name));
}

// Packs the ordinary slots of one table: each marked record goes (after `before` has freed what
// it owns), its log entry with it, and the records above it move down one slot.
template <class Pool, class Before>
void Pack(Engine& e, Pool& pool, int& count, int type, int end, Before before) {
  int n = std::clamp(count, 0, end);
  for (int slot = 0; slot < n;) {
    auto& cell = pool[static_cast<size_t>(slot)];
    if (!cell || !cell->deleted) {
      ++slot;
      continue;
    }
    before(*cell);
    cell.reset();
    model::RemoveLogEntry(e, type, type, slot);
    std::move(pool.begin() + slot + 1, pool.begin() + n, pool.begin() + slot);
    --n;
  }
  count = n;
}

void NoOwned(const auto&) {}

// Clears the marks that the packing left: those of records it does not walk.
template <class Pool>
void ClearMarks(Pool& pool) {
  for (auto& cell : pool)
    if (cell) cell->deleted = 0;
}

}  // namespace

bool DeleteSelection(Engine& e) {
  if (e.animTimerEnabled) return false;
  ++e.modifiedCount;

  // The selected objects by name, taken before anything moves.
  std::vector<std::pair<int, std::string>> chosen;
  const int n = std::clamp(e.selCount, 0, model::kSelectionCapacity);
  chosen.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const auto& entry = e.selList[static_cast<size_t>(k)];
    if (const std::string* name = model::NameAt(e, entry.type, entry.index)) chosen.emplace_back(entry.type, *name);
  }

  for (const auto& [type, name] : chosen) {
    uint8_t* mark = MarkOf(e, type, name);
    if (!mark) continue;  // a text box the pass has already removed with its variable
    *mark = 1;
    model::MarkDependants(e, model::kMarkDelete, type, name, true);
  }

  Pack(e, e.dotPool, e.dotCount, model::otPoint, model::kOriginSlot, NoOwned<Engine::dot>);
  Pack(e, e.linePool, e.lineCount, model::otLine, e.NextOwnedLineSlot() + 1, NoOwned<Engine::line>);
  Pack(e, e.mianPool, e.mianCount, model::otPlane, model::kTempPlaneSlot, NoOwned<Engine::mian>);
  Pack(e, e.yuanPool, e.yuanCount, model::otCircle, e.NextOwnedCircleSlot() + 1, NoOwned<Engine::yuan>);
  Pack(e, e.yuanzuiPool, e.yuanzuiCount, model::otSolid, model::kTableSize, [&e](const Engine::yuanzui& s) {
    model::FreeOwnedLine(e, s.axisLineName);
    model::FreeOwnedCircle(e, s.circle1Name);
    if (s.kind == model::skCylinder || s.kind == model::skFrustum) model::FreeOwnedCircle(e, s.circle2Name);
  });
  Pack(e, e.qiuPool, e.qiuCount, model::otSphere, model::kTableSize, [&e](const Engine::qiu& q) {
    model::FreeOwnedLine(e, q.axisLineName);
    model::FreeOwnedCircle(e, q.circleName);
  });
  Pack(e, e.fxblPool, e.fxblCount, model::otDevice, model::kTableSize, NoOwned<Engine::fxbl>);

  ClearMarks(e.dotPool);
  ClearMarks(e.linePool);
  ClearMarks(e.mianPool);
  ClearMarks(e.yuanPool);
  ClearMarks(e.yuanzuiPool);
  ClearMarks(e.qiuPool);
  ClearMarks(e.fxblPool);
  e.selCount = 0;
  return true;
}

}  // namespace editing
