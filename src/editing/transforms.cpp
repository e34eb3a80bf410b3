#include "editing/transforms.h"

#include <memory>
#include <string>
#include <utility>

#include "editing/construction.h"
#include "model/lookup.h"
#include "model/recalc.h"
#include "model/records.h"
#include "model/reset.h"

namespace editing {

using model::Engine;

namespace {

constexpr const char* kTwoPointsInOrder = "请以先后顺序选中两个点代表一个向量";

// The name of the selected object, or nullptr when its slot holds no record.
const std::string* NameOf(const Engine& e, Engine::SelEntry s) {
  return model::WithRecord(e, s.type, s.index,
                           [](const auto* r) -> const std::string* { return r ? &r->name : nullptr; });
}

// The kind of object a transform turns about and the mark that may name it; none for 平移.
struct Reference {
  int type = 0;
  const std::string* mark = nullptr;
};

Reference ReferenceOf(const Engine& e, int kind) {
  switch (kind) {
    case tkRotate:
      return {model::otLine, &e.axisMark};
    case tkScale:
      return {model::otPoint, &e.centreMark};
    case tkMirror:
      return {model::otPlane, &e.mirrorMark};
    default:
      return {};
  }
}

// The slot of the object of `type` named `name`: ordinary records first, then the fixed ones
// (the origin, the axes, the coordinate planes); -1 when there is none.
int FindReference(const Engine& e, int type, const std::string& name) {
  switch (type) {
    case model::otPoint:
      return model::FindDot(e, name);
    case model::otLine:
      return model::FindLine(e, name);
    case model::otPlane:
      return model::FindMian(e, name);
    default:
      return -1;
  }
}

// Selected points with a record from selection entry `first` on.
int PointsFrom(const Engine& e, int first) {
  int n = 0;
  for (int k = first; k < e.selCount; ++k)
    if (e.selList[static_cast<size_t>(k)].type == model::otPoint &&
        NameOf(e, e.selList[static_cast<size_t>(k)]))
      ++n;
  return n;
}

// Room in the point table (below the origin's slot) and in the log for `n` copies.
bool RoomForCopies(Engine& e, int n) {
  if (e.dotCount < 0 || e.dotCount > model::kOriginSlot - n) {
    e.Message(kNoRoomMessage);
    return false;
  }
  return LogHasRoom(e, n);
}

// The selection entry the reference object would take: the marked one when the mark is set
// (`found` false when it names nothing), else the first selected object.
struct Target {
  bool marked = false;
  bool found = false;
  Engine::SelEntry entry{};
};

Target TargetOf(const Engine& e, const Reference& r) {
  Target t;
  if (!r.mark->empty()) {
    t.marked = true;
    const int slot = FindReference(e, r.type, *r.mark);
    t.found = slot >= 0;
    t.entry = {r.type, slot};
  } else if (e.selCount > 0) {
    t.entry = e.selList[0];
    t.found = t.entry.type == r.type && NameOf(e, t.entry);
  }
  return t;
}

// The copy of the point named `source` under the transform, its other parents from `reference`.
void SetCopy(const Engine& e, Engine::dot& d, int kind, const std::string& source, int referenceType,
             const std::string& reference, const TransformParams& p) {
  constexpr int kDerivations[] = {model::pdTranslated, model::pdRotated, model::pdScaled, model::pdMirrored};
  d.derivation = kDerivations[kind];
  if (kind == tkTranslate) {
    d.parent1Type = model::otPoint;
    d.parent1Name = source;
    d.transformMode = p.mode;
    if (p.mode == 3) {
      d.parent2Type = d.parent3Type = model::otPoint;
      d.parent2Name = e.vectorMarkStart;
      d.parent3Name = e.vectorMarkEnd;
    } else {
      d.param1 = p.texts[0], d.param2 = p.texts[1], d.param3 = p.texts[2], d.param4 = p.texts[3];
    }
    return;
  }
  d.parent1Type = referenceType;
  d.parent1Name = reference;
  d.parent2Type = model::otPoint;
  d.parent2Name = source;
  if (kind == tkRotate) d.transformMode = p.mode;
  if (kind != tkMirror) d.param1 = p.texts[0];
}

}  // namespace

bool TransformFits(Engine& e, int kind) {
  if (kind < tkTranslate || kind > tkMirror) return false;
  int first = 0;
  if (kind != tkTranslate) {
    const Target t = TargetOf(e, ReferenceOf(e, kind));
    if (!t.found) return false;
    if (t.marked && !e.CanSelectMore()) return false;
    if (!t.marked) first = 1;
  }
  const int n = PointsFrom(e, first);
  return n > 0 && RoomForCopies(e, n);
}

bool PutMarkFirst(Engine& e, int kind) {
  if (kind == tkTranslate) return true;
  const Target t = TargetOf(e, ReferenceOf(e, kind));
  if (!t.marked) return true;
  if (!t.found || !e.CanSelectMore()) return false;
  for (int k = e.selCount; k > 0; --k)
    e.selList[static_cast<size_t>(k)] = e.selList[static_cast<size_t>(k - 1)];
  e.selList[0] = t.entry;
  ++e.selCount;
  return true;
}

bool MakeTransformedCopies(Engine& e, int kind, const TransformParams& params) {
  if (kind < tkTranslate || kind > tkMirror) return false;
  int first = 0;
  int referenceType = 0;
  std::string reference;
  if (kind != tkTranslate) {
    referenceType = ReferenceOf(e, kind).type;
    const std::string* name =
        e.selCount > 0 && e.selList[0].type == referenceType ? NameOf(e, e.selList[0]) : nullptr;
    if (!name) return false;
    reference = *name;
    first = 1;
  } else if (params.mode == 3 &&
             (model::FindDot(e, e.vectorMarkStart) < 0 || model::FindDot(e, e.vectorMarkEnd) < 0)) {
    return false;
  }
  const int n = PointsFrom(e, first);
  if (n == 0 || !RoomForCopies(e, n)) return false;

  const int firstCopy = e.dotCount;
  for (int k = first; k < e.selCount; ++k) {
    const Engine::SelEntry s = e.selList[static_cast<size_t>(k)];
    const std::string* source = s.type == model::otPoint ? NameOf(e, s) : nullptr;
    if (!source) continue;
    const std::string sourceName = *source;
    Engine::dot* d = AddPoint(e);
    if (!d) break;
    SetCopy(e, *d, kind, sourceName, referenceType, reference, params);
  }
  const int made = e.dotCount - firstCopy;
  if (made > 0) {
    for (int j = 0; j < made; ++j) e.selList[static_cast<size_t>(j)] = {model::otPoint, firstCopy + j};
    e.selCount = made;
  }
  model::RecalcModel(e, 1);
  if (!params.keepConstraints)
    for (int j = 0; j < made; ++j) model::ClearDerivation(*e.dotPool[static_cast<size_t>(firstCopy + j)]);
  return true;
}

bool MarkSelected(const Engine& e, int type, std::string& mark) {
  if (e.selCount != 1 || e.selList[0].type != type) return false;
  const std::string* name = NameOf(e, e.selList[0]);
  if (!name) return false;
  mark = *name;
  return true;
}

bool MarkVector(Engine& e) {
  const std::string* start =
      e.selCount >= 2 && e.selList[0].type == model::otPoint ? NameOf(e, e.selList[0]) : nullptr;
  const std::string* end =
      e.selCount >= 2 && e.selList[1].type == model::otPoint ? NameOf(e, e.selList[1]) : nullptr;
  if (!start || !end) {
    e.vectorMarkStart.clear();
    e.vectorMarkEnd.clear();
    e.Message(kTwoPointsInOrder);
    return false;
  }
  e.vectorMarkStart = *start;
  e.vectorMarkEnd = *end;
  return true;
}

TransformChoices TransformChoicesFor(const Engine& e) {
  const int n = e.selCount;
  auto typeAt = [&](int k) { return e.selList[static_cast<size_t>(k)].type; };
  auto pointFrom = [&](int first) {
    for (int k = first; k < n; ++k)
      if (typeAt(k) == model::otPoint) return true;
    return false;
  };
  // Without a mark the first selected object is the reference and a point must follow it; with
  // one, any selected point will do.
  auto fits = [&](const std::string& mark, int type) {
    return mark.empty() ? n > 1 && typeAt(0) == type && pointFrom(1) : n > 0 && pointFrom(0);
  };
  TransformChoices c;
  c.translate = pointFrom(0);
  c.rotate = fits(e.axisMark, model::otLine);
  c.scale = fits(e.centreMark, model::otPoint);
  c.mirror = fits(e.mirrorMark, model::otPlane);
  c.markCentre = n == 1 && typeAt(0) == model::otPoint;
  c.markAxis = n == 1 && typeAt(0) == model::otLine;
  c.markMirror = n == 1 && typeAt(0) == model::otPlane;
  c.markVector = n == 2 && typeAt(0) == model::otPoint && typeAt(1) == model::otPoint;
  c.unmarkCentre = !e.centreMark.empty();
  c.unmarkAxis = !e.axisMark.empty();
  c.unmarkMirror = !e.mirrorMark.empty();
  c.unmarkVector = !e.vectorMarkStart.empty();
  return c;
}

}  // namespace editing
