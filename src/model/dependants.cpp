#include "model/dependants.h"

#include <algorithm>
#include <set>
#include <utility>

#include "model/lookup.h"
#include "model/reset.h"

namespace model {

namespace {

// The kind under which the walk remembers variables it has followed.
constexpr int kVariableKind = 0;

// Highest binding a device can hold: 200 + the last variable index.
constexpr int kLastBinding = 200 + kVariableCapacity - 1;

// Ordinary records of a table, never more than the table holds whatever the count says.
template <class Pool>
int Used(const Pool& pool, int count) {
  return std::clamp(count, 0, static_cast<int>(pool.size()));
}

class Walk {
 public:
  Walk(Engine& e, int mode, bool recursive) : e_(e), mode_(mode), recursive_(recursive) {}

  void Dependants(int kind, const std::string& name) {
    if (!FirstVisit(kind, name)) return;
    switch (kind) {
      case otPoint:
        PointDependants(name);
        break;
      case otLine:
      case otPlane:
      case otCircle:
        RefDependants(name);
        break;
      case otSolid:
        if (const int i = FindYuanzui(e_, name); i >= 0) {
          const Engine::yuanzui& s = *e_.yuanzuiPool[i];
          OwnedLine(s.axisLineName);
          OwnedCircle(s.circle1Name);
          if (s.kind == skCylinder || s.kind == skFrustum) OwnedCircle(s.circle2Name);
        }
        break;
      case otSphere:
        if (const int i = FindQiu(e_, name); i >= 0) {
          OwnedLine(e_.qiuPool[i]->axisLineName);
          OwnedCircle(e_.qiuPool[i]->circleName);
        }
        break;
      default:
        break;
    }
  }

  void BlDependants(const std::string& name) {
    if (!FirstVisit(kVariableKind, name)) return;
    for (int i = 0; i < Used(e_.dotPool, e_.dotCount); ++i) {
      const Engine::dot* p = e_.dotPool[i].get();
      if (p && (p->param1 == name || p->param2 == name || p->param3 == name || p->param4 == name))
        Reached(otPoint, i, p->name);
    }
  }

 private:
  // The first time an object is reached in this walk. An empty name is no object's: everything
  // without a parent would seem to name it.
  bool FirstVisit(int kind, const std::string& name) {
    return !name.empty() && visited_.insert({kind, name}).second;
  }

  // Acts on a dependant and, in a recursive walk, on its dependants.
  void Reached(int type, int slot, const std::string& name) {
    Act(type, slot);
    if (recursive_) Dependants(type, name);
  }

  // The owned line and circles of a solid or sphere. One that cannot be found in its table's owned
  // region is skipped, so a document that names an axis or an ordinary object there reaches only
  // what the owner really owns.
  void OwnedLine(const std::string& name) {
    const int slot = FindLine(e_, name);
    if (slot > kFirstOwnedLineSlot - std::clamp(e_.ownedLineCount, 0, kLineRoom) && slot <= kFirstOwnedLineSlot)
      Reached(otLine, slot, name);
  }
  void OwnedCircle(const std::string& name) {
    const int slot = FindYuan(e_, name);
    if (slot > kFirstOwnedCircleSlot - std::clamp(e_.ownedYuanCount, 0, kCircleRoom) && slot <= kFirstOwnedCircleSlot)
      Reached(otCircle, slot, name);
  }

  void Act(int type, int slot) {
    if (mode_ == kMarkSelect) {
      const int n = std::clamp(e_.selCount, 0, kSelectionCapacity);
      for (int k = 0; k < n; ++k)
        if (e_.selList[k].type == type && e_.selList[k].index == slot) return;
      if (n < kSelectionCapacity) e_.selList[n] = {type, slot};
      e_.selCount = std::min(n + 1, kSelectionCapacity);
    } else if (mode_ == kMarkDelete) {
      if (uint8_t* mark = DeletedMarkAt(e_, type, slot)) *mark = 1;
    }
  }

  // The objects that a point defines besides those that name it as a parent.
  void PointDependants(const std::string& name) {
    RefDependants(name);
    for (int i = 0; i < Used(e_.linePool, e_.lineCount); ++i) {
      const Engine::line* l = e_.linePool[i].get();
      if (l && (l->end1Name == name || l->end2Name == name)) Reached(otLine, i, l->name);
    }
    // A circle's third point only fixes its plane: the circle does not depend on it.
    for (int i = 0; i < Used(e_.yuanPool, e_.yuanCount); ++i) {
      const Engine::yuan* y = e_.yuanPool[i].get();
      if (y && (y->point1Name == name || y->point2Name == name)) Reached(otCircle, i, y->name);
    }
    for (int i = 0; i < Used(e_.mianPool, e_.mianCount); ++i) {
      const Engine::mian* m = e_.mianPool[i].get();
      if (!m) continue;
      const auto first = m->vertexNames.begin(), last = first + std::clamp(m->vertexCount, 0, kMaxPlaneVertices);
      if (std::find(first, last, name) != last) Reached(otPlane, i, m->name);
    }
    for (int i = 0; i < Used(e_.yuanzuiPool, e_.yuanzuiCount); ++i) {
      const Engine::yuanzui* s = e_.yuanzuiPool[i].get();
      if (s && (s->point1Name == name || s->point2Name == name)) Reached(otSolid, i, s->name);
    }
    for (int i = 0; i < Used(e_.qiuPool, e_.qiuCount); ++i) {
      const Engine::qiu* q = e_.qiuPool[i].get();
      if (q && (q->point1Name == name || q->point2Name == name)) Reached(otSphere, i, q->name);
    }
  }

  // What every kind of object shares: the variables that measure or read it, and the points and
  // lines that name it as a parent.
  void RefDependants(const std::string& name) {
    for (int i = 0; i < std::clamp(e_.vars.count, 0, kVariableCapacity);) {
      const Engine::bl& v = e_.vars.items[i];
      if (v.obj1Name != name && v.obj2Name != name && v.obj3Name != name) {
        ++i;
        continue;
      }
      const std::string var = v.name;  // taken before the removal
      const int before = e_.vars.count;
      if (mode_ == kMarkDelete) DeleteBl(e_, i);
      const bool removed = e_.vars.count < before;
      if (recursive_) BlDependants(var);
      // After a removal the scan starts again: the walk may have removed other variables too, so
      // the one that moved into this place may have moved on. The variables before it name no
      // object of this walk but "t", which is never removed and is passed over again.
      i = removed ? 0 : i + 1;
    }
    for (int i = 0; i < Used(e_.dotPool, e_.dotCount); ++i) {
      const Engine::dot* p = e_.dotPool[i].get();
      if (p && (p->parent1Name == name || p->parent2Name == name || p->parent3Name == name))
        Reached(otPoint, i, p->name);
    }
    for (int i = 0; i < Used(e_.linePool, e_.lineCount); ++i) {
      const Engine::line* l = e_.linePool[i].get();
      if (l && (l->parent1Name == name || l->parent2Name == name)) Reached(otLine, i, l->name);
    }
  }

  Engine& e_;
  const int mode_;
  const bool recursive_;
  std::set<std::pair<int, std::string>> visited_;
};

}  // namespace

void MarkDependants(Engine& e, int mode, int kind, const std::string& name, bool recursive) {
  Walk(e, mode, recursive).Dependants(kind, name);
}

void MarkBlDependants(Engine& e, int mode, const std::string& name, bool recursive) {
  Walk(e, mode, recursive).BlDependants(name);
}

void DeleteBl(Engine& e, int i) {
  const int count = std::clamp(e.vars.count, 0, kVariableCapacity);
  if (i <= 0 || i >= count) return;
  auto& vars = e.vars.items;
  std::move(vars.begin() + i + 1, vars.begin() + count, vars.begin() + i);
  vars[count - 1] = Engine::bl{};
  e.vars.count = count - 1;

  const int binding = 200 + i;
  auto& devices = e.fxblPool;
  const int n = Used(devices, e.fxblCount);
  for (int s = 0; s < n; ++s) {
    if (!devices[s] || devices[s]->boundVar != binding) continue;
    devices[s].reset();
    std::move(devices.begin() + s + 1, devices.begin() + n, devices.begin() + s);
    e.fxblCount = n - 1;
    RemoveLogEntry(e, otDevice, otDevice, s);
    break;
  }
  for (int s = 0; s < Used(devices, e.fxblCount); ++s)
    if (devices[s] && devices[s]->boundVar > binding && devices[s]->boundVar <= kLastBinding) --devices[s]->boundVar;
}

}  // namespace model
