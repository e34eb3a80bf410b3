// The steps of the recomputation walk for the objects other than points, and the constructions
// that point and line steps share. Internal to the recomputation files.
#pragma once

#include <string>

#include "model/engine.h"
#include "model/geometry.h"
#include "model/lookup.h"

namespace model::recalc {

// One recomputation pass: the engine, and an index of the names of its points, lines, planes and
// circles, which no step changes.
struct Pass {
  explicit Pass(Engine& engine) : e(engine), names(engine) {}
  Engine& e;
  const NameIndex names;

  // Records found by name, or null when the name is in no table.
  Engine::dot* Dot(const std::string& name) const { return Found(e.dotPool, names.Dot(name)); }
  Engine::line* Line(const std::string& name) const { return Found(e.linePool, names.Line(name)); }
  Engine::mian* Mian(const std::string& name) const { return Found(e.mianPool, names.Mian(name)); }
  Engine::yuan* Yuan(const std::string& name) const { return Found(e.yuanPool, names.Yuan(name)); }

 private:
  template <class Pool>
  static auto Found(Pool& pool, int slot) -> decltype(pool[0].get()) {
    return slot >= 0 ? pool[slot].get() : nullptr;
  }
};

// Recomputation flags hold 0 or 1; anything but 1 counts as undefined.
inline bool IsDefined(int flag) { return flag == 1; }

inline Point3 At(const Engine::dot& d) { return {d.x, d.y, d.z}; }
inline Point3 End1(const Engine::line& l) { return {l.x1, l.y1, l.z1}; }
inline Point3 End2(const Engine::line& l) { return {l.x2, l.y2, l.z2}; }
inline void Place(Engine::dot& d, Point3 p) {
  d.x = p.x;
  d.y = p.y;
  d.z = p.z;
}

// Foot of the perpendicular from P onto the line through E1 and E2. False when P lies on that line
// (distance 0.001 or less), which leaves no perpendicular. When E1 and E2 coincide, `foot` is left
// as it was.
bool FootOnLine(Point3 p, Point3 e1, Point3 e2, Point3& foot);
// Foot of the perpendicular from P onto the plane. False for a plane with a zero normal, which has
// no perpendicular.
bool FootOnPlane(Point3 p, const Engine::mian& m, Point3& foot);

// The steps for the log entry types 2 to 6, on the record in `slot`.
void RecalcLine(Pass& pass, int slot);
void RecalcMian(Pass& pass, int slot);
void RecalcYuan(Pass& pass, int slot);
void RecalcYuanzui(Pass& pass, int slot);
void RecalcQiu(Pass& pass, int slot);

}  // namespace model::recalc
