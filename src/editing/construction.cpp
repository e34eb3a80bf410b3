/*
 * Builds new geometric records from the current selection, and ties points to carriers or frees
 * them. Most commands first copy the selected entries into Picked values, then pass a filling
 * function to one of the creators, which takes a slot and a name and ends in Complete. Objects
 * refer to one another by type and name, not by pointer or slot, so a record's names must be set
 * before the recomputation that Complete runs last. Solids and spheres also need circles and an
 * axis line of their own; OwnedObjects makes these first and can take them back if a later name is
 * refused.
 */
#include "editing/construction.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/dependants.h"
#include "model/lookup.h"
#include "model/names.h"
#include "model/recalc.h"
#include "model/records.h"
#include "model/reset.h"
#include "platform/draw/types.h"

namespace editing {

using model::Engine;

namespace {

// One selected object: its type code (0 when its record is missing), slot and name.
struct Picked {
  int type = 0;
  int slot = -1;
  std::string name;
};

// The selection in click order, when it holds exactly `n` objects.
template <size_t N>
bool Pick(const Engine& e, std::array<Picked, N>& out) {
  // The count must match exactly, so a selection with one object too many is refused rather than
  // cut short.
  if (e.selCount != static_cast<int>(N)) return false;
  for (size_t k = 0; k < N; ++k) {
    const Engine::SelEntry s = e.selList[k];
    const std::string* name = model::NameAt(e, s.type, s.index);
    // A missing record does not fail the pick: the entry stays at type 0 and the result is still
    // true, so callers must test the types. The name is copied because the selection is
    // overwritten later.
    out[k] = name ? Picked{s.type, s.index, *name} : Picked{};
  }
  return true;
}

// True also proves that each selected point has a record, so callers may dereference NameAt for
// these entries without another test.
bool AllPoints(const Engine& e, int n) {
  if (e.selCount != n) return false;
  for (int k = 0; k < n; ++k)
    if (e.selList[static_cast<size_t>(k)].type != model::otPoint ||
        !model::NameAt(e, model::otPoint, e.selList[static_cast<size_t>(k)].index))
      return false;
  return true;
}

// Two selected objects of the types `a` and `b` in either order, given back in that order.
bool PairOf(const Engine& e, int a, int b, Picked& first, Picked& second) {
  std::array<Picked, 2> p;
  if (!Pick(e, p)) return false;
  // When `a` and `b` are equal, as for two lines, this branch takes the pair and click order is
  // kept.
  if (p[0].type == a && p[1].type == b) {
    first = p[0], second = p[1];
    return true;
  }
  if (p[0].type == b && p[1].type == a) {
    first = p[1], second = p[0];
    return true;
  }
  return false;
}

// A segment given by its two end points.
bool IsTwoPointSegment(const Engine& e, int slot) {
  // The name lookup comes first so that the pool is dereferenced only for a slot that holds a
  // record.
  if (!model::NameAt(e, model::otLine, slot)) return false;
  const Engine::line& l = *e.linePool[static_cast<size_t>(slot)];
  return l.kind == model::lkSegment && l.derivation == model::ldTwoPoints;
}

template <class Record>
void TakeColor(const Engine& e, Record& r) {
  r.colorR = draw::GetRValue(e.curColor);
  r.colorG = draw::GetGValue(e.curColor);
  r.colorB = draw::GetBValue(e.curColor);
}

// Steps that follow the filling of a new record in `slot` of its table.
void Complete(Engine& e, int type, int slot, int& count) {
  // The record must already be in its slot and filled. The count goes up before the recomputation
  // so that the new record lies within the counted part of the table.
  ++count;
  model::AppendLogEntry(e, type, slot);
  ++e.modifiedCount;
  // This replaces the selection the command was built from, so names and counts have to be read
  // out of it earlier.
  e.selList[0] = {type, slot};
  e.selCount = 1;
  model::RecalcModel(e, 1);
}

// A new record of a kind whose initialiser fills a record the caller has stored: stores one in
// slot `count`, names and fills it, lets `set` set the command's fields and completes. On a
// refusal of the name generator the slot gets back what it held.
template <class Record, class Pool, class Set>
bool CreateInPlace(Engine& e, Pool& pool, int& count, bool (*init)(Engine&, int), int type, Set set) {
  // Tested before the initialiser runs, so a full log costs neither a slot nor a name.
  if (!LogHasRoom(e)) return false;
  const int slot = count;
  if (slot < 0 || slot >= model::kTableSize) return false;
  auto& cell = pool[static_cast<size_t>(slot)];
  // The slot just past the count may still hold a record. It is kept until the initialiser has
  // accepted, and is freed on success when this function returns.
  auto saved = std::move(cell);
  cell = std::make_unique<Record>();
  if (!init(e, slot)) {
    cell = std::move(saved);
    return false;
  }
  set(*cell);
  Complete(e, type, slot, count);
  return true;
}

template <class Set>
bool CreatePoint(Engine& e, Set set) {
  return CreateInPlace<Engine::dot>(e, e.dotPool, e.dotCount, model::NewDot, model::otPoint, set);
}

// Differs from CreateInPlace in that NewLine puts the record into the slot itself, so nothing is
// stored or saved here beforehand.
template <class Set>
bool CreateLine(Engine& e, Set set) {
  if (!LogHasRoom(e)) return false;
  const int slot = e.lineCount;
  if (!model::NewLine(e, slot)) return false;
  set(*e.linePool[static_cast<size_t>(slot)]);
  Complete(e, model::otLine, slot, e.lineCount);
  return true;
}

// A derived point with two parents.
bool CreateDerivedPoint(Engine& e, int derivation, const Picked& p1, const Picked& p2) {
  return CreatePoint(e, [&](Engine::dot& d) {
    d.derivation = derivation;
    d.parent1Type = p1.type;
    d.parent1Name = p1.name;
    d.parent2Type = p2.type;
    d.parent2Name = p2.name;
  });
}

// An infinite line through `through` derived from the parents.
bool CreateDerivedLine(Engine& e, int derivation, const std::string& through, const Picked& p1,
                       const Picked* p2) {
  // The second end is left as NewLine filled it: one point and the parents define the line. For
  // the parallel to a line through P, end 1 is P, parent 1 is that line and parent 2 is not set.
  return CreateLine(e, [&](Engine::line& l) {
    l.kind = model::lkLine;
    l.end1Name = through;
    l.derivation = derivation;
    l.parent1Type = p1.type;
    l.parent1Name = p1.name;
    if (p2) {
      l.parent2Type = p2->type;
      l.parent2Name = p2->name;
    }
  });
}

// The point and its partner of type `a` or `b` in a selection of two.
bool PointWith(const Engine& e, int a, int b, Picked& point, Picked& other) {
  // A `b` of 0 means that there is no second type. Without the test PairOf would look for type 0,
  // which is what Pick gives a missing record, and a point with a missing partner would pass.
  return PairOf(e, model::otPoint, a, point, other) || (b && PairOf(e, model::otPoint, b, point, other));
}

// The owned records a solid or sphere makes, so that a refusal half way can take them back.
class OwnedObjects {
 public:
  // Takes the counters and counts as they stand, so it must be constructed before the first owned
  // name is drawn. The owner's own name counter is not among them; the caller saves that one.
  explicit OwnedObjects(Engine& e)
      : e_(e),
        lineCounter_(e.lineNameCounter),
        yuanCounter_(e.yuanNameCounter),
        ownedLines_(e.ownedLineCount),
        ownedYuans_(e.ownedYuanCount) {}

  // A new owned circle about `centre`; nullptr when its name was refused.
  Engine::yuan* AddCircle(const std::string& centre) {
    const int slot = e_.NextOwnedCircleSlot();
    // No slot left: the generator refuses too, with its message.
    if (slot < 0 || slot >= model::kTableSize) {
      // Called for its message alone. Callers run Undo after a nullptr, which resets the counter
      // in any case.
      model::NextYuanName(e_);
      return nullptr;
    }
    auto& cell = e_.yuanPool[static_cast<size_t>(slot)];
    // Recorded before NewYuan can refuse, so Undo also restores the slot of a circle that never
    // got its name. The move leaves the cell empty for the new record.
    circles_[circleCount_++] = {slot, std::move(cell)};
    cell = std::make_unique<Engine::yuan>();
    if (!model::NewYuan(e_, slot)) return nullptr;
    ++e_.ownedYuanCount;
    cell->point1Name = centre;
    return cell.get();
  }

  // A new owned axis line, dotted, placed by recomputation; nullptr when its name was refused.
  Engine::line* AddAxis() {
    const int slot = e_.NextOwnedLineSlot();
    if (slot < 0 || slot >= model::kTableSize) {
      model::NextLineName(e_);
      return nullptr;
    }
    auto& cell = e_.linePool[static_cast<size_t>(slot)];
    lines_[lineCount_++] = {slot, std::move(cell)};
    // NewLine stores the record in the emptied cell, so no record is made here as AddCircle does.
    if (!model::NewLine(e_, slot)) return nullptr;
    ++e_.ownedLineCount;
    cell->lineForm = model::lfDot;
    cell->end1Name = cell->end2Name = "自动";
    return cell.get();
  }

  // Puts the slots, counts and name counters back as they were.
  void Undo() {
    // Newest first, so the oldest saved content would win if a slot had been used twice. The new
    // records are destroyed here, and pointers returned by AddCircle and AddAxis are dead
    // afterwards.
    while (circleCount_ > 0) {
      auto& [slot, saved] = circles_[--circleCount_];
      e_.yuanPool[static_cast<size_t>(slot)] = std::move(saved);
    }
    while (lineCount_ > 0) {
      auto& [slot, saved] = lines_[--lineCount_];
      e_.linePool[static_cast<size_t>(slot)] = std::move(saved);
    }
    // Names drawn for the abandoned records become available again, leaving no gap in the
    // numbering.
    e_.lineNameCounter = lineCounter_;
    e_.yuanNameCounter = yuanCounter_;
    e_.ownedLineCount = ownedLines_;
    e_.ownedYuanCount = ownedYuans_;
  }

 private:
  Engine& e_;
  int lineCounter_, yuanCounter_, ownedLines_, ownedYuans_;
  // Room for two circles and one axis, the most one solid needs; an instance serves a single solid
  // or sphere.
  std::array<std::pair<int, std::unique_ptr<Engine::yuan>>, 2> circles_;
  std::array<std::pair<int, std::unique_ptr<Engine::line>>, 1> lines_;
  int circleCount_ = 0, lineCount_ = 0;
};

// The two points of a solid or sphere, when the selection is two points and the log has room.
bool AxisPoints(Engine& e, Picked& p, Picked& q) {
  std::array<Picked, 2> pick;
  if (!AllPoints(e, 2) || !Pick(e, pick)) return false;
  // One free entry is enough because only the solid or sphere is logged, not its owned circles and
  // axis. The selection is tested first, so a wrong selection is refused without the log's
  // message.
  if (!LogHasRoom(e)) return false;
  p = pick[0], q = pick[1];
  return true;
}

// A solid or sphere on the axis from P to Q, named by its kind's generator (whose limit keeps the
// count inside the table), with the settings the two share; nullptr when the generator refuses.
template <class Record>
std::unique_ptr<Record> NewOwner(Engine& e, std::optional<std::string> (*next)(Engine&), const Picked& p,
                                 const Picked& q, float angleStep) {
  // The record is built outside the table and returned to the caller, who stores it only once the
  // owned objects exist.
  const std::optional<std::string> name = next(e);
  if (!name) return nullptr;
  auto r = std::make_unique<Record>();
  r->name = *name;
  r->point1Name = p.name;
  r->point2Name = q.name;
  r->angleStep = angleStep;
  r->defined = 1;
  r->visible = 1;
  TakeColor(e, *r);
  return r;
}

// Whether the object of `type` in `slot` depends on the point, directly or through others.
bool DependsOn(Engine& e, const std::string& point, int type, int slot) {
  // Borrows the selection as a work list: it is emptied, MarkDependants selects what hangs on the
  // point, the result is searched, and the user's selection is put back. This is why the engine is
  // not const here.
  const int savedCount = e.selCount;
  const auto savedList = e.selList;
  e.selCount = 0;
  model::MarkDependants(e, model::kMarkSelect, model::otPoint, point, true);
  bool found = false;
  for (int k = 0; k < e.selCount && !found; ++k)
    found = e.selList[static_cast<size_t>(k)].type == type && e.selList[static_cast<size_t>(k)].index == slot;
  e.selList = savedList;
  e.selCount = savedCount;
  return found;
}

}  // namespace

// `set` runs after NewDot, so it can override any default, and before the recomputation, which
// then uses its values. It must hold a callable.
bool CreatePointWith(Engine& e, const std::function<void(Engine::dot&)>& set) {
  return CreatePoint(e, set);
}

bool CreateDeviceWith(Engine& e, const std::function<void(Engine::fxbl&)>& set) {
  return CreateInPlace<Engine::fxbl>(e, e.fxblPool, e.fxblCount, model::NewFxbl, model::otDevice, set);
}

bool LogHasRoom(Engine& e, int n) {
  // Subtracting from the capacity avoids an overflow for a large `n`. With `n` 1, a count of
  // capacity minus one passes and a count equal to the capacity is refused; a negative `n` is
  // refused too.
  if (n >= 0 && e.buildLogCount <= model::kLogCapacity - n) return true;
  e.Message(kNoRoomMessage);
  return false;
}

// Follows CreateInPlace but stops short of Complete, so a caller can add several points and
// recompute once. The table owns the returned record.
Engine::dot* AddPoint(Engine& e) {
  const int slot = e.dotCount;
  if (slot < 0 || slot >= model::kTableSize) return nullptr;
  auto& cell = e.dotPool[static_cast<size_t>(slot)];
  auto saved = std::move(cell);
  cell = std::make_unique<Engine::dot>();
  if (!model::NewDot(e, slot)) {
    cell = std::move(saved);
    return nullptr;
  }
  ++e.dotCount;
  model::AppendLogEntry(e, model::otPoint, slot);
  ++e.modifiedCount;
  return cell.get();
}

// The derivation stays as NewLine set it; only the kind and the two end names come from the
// command.
bool MakeLine(Engine& e, int kind) {
  std::array<Picked, 2> p;
  if (!AllPoints(e, 2) || !Pick(e, p)) return false;
  return CreateLine(e, [&](Engine::line& l) {
    l.kind = kind;
    l.end1Name = p[0].name;
    l.end2Name = p[1].name;
  });
}

bool MakeMidpoint(Engine& e) {
  Picked a, b;
  if (AllPoints(e, 2)) {
    std::array<Picked, 2> p;
    // The result needs no test, since AllPoints has just confirmed two entries.
    Pick(e, p);
    a = p[0], b = p[1];
  } else if (e.selCount == 1 && e.selList[0].type == model::otLine && IsTwoPointSegment(e, e.selList[0].index)) {
    // The segment is replaced by its end points, so the midpoint's parents are the two points and
    // its record does not mention the segment.
    const Engine::line& l = *e.linePool[static_cast<size_t>(e.selList[0].index)];
    const int i = model::FindDot(e, l.end1Name);
    const int j = model::FindDot(e, l.end2Name);
    if (i < 0 || j < 0) return false;
    a = {model::otPoint, i, e.dotPool[static_cast<size_t>(i)]->name};
    b = {model::otPoint, j, e.dotPool[static_cast<size_t>(j)]->name};
  } else {
    return false;
  }
  return CreateDerivedPoint(e, model::pdMidpoint, a, b);
}

bool MakeIntersection(Engine& e) {
  Picked first, second;
  if (!PairOf(e, model::otLine, model::otPlane, first, second) &&
      !PairOf(e, model::otLine, model::otLine, first, second))
    return false;
  return CreateDerivedPoint(e, model::pdIntersection, first, second);
}

bool MakeFoot(Engine& e) {
  Picked point, other;
  if (!PointWith(e, model::otLine, model::otPlane, point, other)) return false;
  // Both cases share one derivation; the type stored for parent 2 tells a foot on a line from a
  // foot on a plane.
  return CreateDerivedPoint(e, model::pdFoot, point, other);
}

bool MakePerpendicular(Engine& e) {
  Picked point, other;
  if (!PointWith(e, model::otLine, model::otPlane, point, other)) return false;
  // The point goes into end 1 and not among the parents, so parent 1 is the line or plane.
  return CreateDerivedLine(e, model::ldPerpendicular, point.name, other, nullptr);
}

bool MakeParallel(Engine& e) {
  Picked point, other;
  if (!PointWith(e, model::otLine, 0, point, other)) return false;
  return CreateDerivedLine(e, model::ldParallel, point.name, other, nullptr);
}

bool MakeBisector(Engine& e) {
  std::array<Picked, 3> p;
  if (!AllPoints(e, 3) || !Pick(e, p)) return false;
  // For clicks A, V, B the line passes through V, with A as parent 1 and B as parent 2.
  return CreateDerivedLine(e, model::ldBisector, p[1].name, p[0], &p[2]);
}

bool MakePlaneIntersection(Engine& e) {
  Picked first, second;
  if (!PairOf(e, model::otPlane, model::otPlane, first, second)) return false;
  // CreateDerivedLine does not serve here: no selected point lies on the result, so no end is
  // named, and the kind is a segment instead of an infinite line.
  return CreateLine(e, [&](Engine::line& l) {
    l.kind = model::lkSegment;
    l.derivation = model::ldPlaneIntersection;
    l.parent1Type = model::otPlane;
    l.parent1Name = first.name;
    l.parent2Type = model::otPlane;
    l.parent2Name = second.name;
  });
}

bool MakeCircle(Engine& e) {
  std::array<Picked, 3> p;
  if (!AllPoints(e, 3) || !Pick(e, p)) return false;
  return CreateInPlace<Engine::yuan>(e, e.yuanPool, e.yuanCount, model::NewYuan, model::otCircle,
                                     [&](Engine::yuan& y) {
                                       y.point1Name = p[0].name;
                                       y.point2Name = p[1].name;
                                       y.point3Name = p[2].name;
                                     });
}

bool PlaneFits(const Engine& e) {
  // The upper bound is exclusive: nine points pass and ten are refused. Testing the range first
  // also keeps an empty selection out.
  return e.selCount >= 3 && e.selCount < model::kMaxPlaneVertices && AllPoints(e, e.selCount);
}

bool MakePlane(Engine& e, bool filled) {
  if (!PlaneFits(e)) return false;
  // Collected before creation, because Complete reduces the selection to the new plane. Places
  // from `n` on stay empty, and vertexCount tells how many are used.
  std::array<std::string, model::kMaxPlaneVertices> names;
  const int n = e.selCount;
  for (int k = 0; k < n; ++k) names[static_cast<size_t>(k)] = *model::NameAt(e, model::otPoint, e.selList[static_cast<size_t>(k)].index);
  return CreateInPlace<Engine::mian>(e, e.mianPool, e.mianCount, model::NewMian, model::otPlane,
                                     [&](Engine::mian& m) {
                                       m.kind = model::pkPolygon;
                                       m.filled = filled ? 1 : 0;
                                       m.vertexCount = n;
                                       m.vertexNames = names;
                                     });
}

bool MakeSolid(Engine& e, int kind) {
  Picked p, q;
  if (!AxisPoints(e, p, q)) return false;
  // Saved before NewOwner draws a name, as OwnedObjects covers only the line and circle counters.
  const int solidCounter = e.yuanzuiNameCounter;
  auto s = NewOwner<Engine::yuanzui>(e, model::NextYuanzuiName, p, q, 0.1f);
  if (!s) return false;
  s->kind = kind;
  s->radius1 = 3.0f;
  OwnedObjects owned(e);
  const Engine::yuan* circle1 = owned.AddCircle(p.name);
  // Each step runs only if the one before it succeeded, so a refusal draws no further names.
  const Engine::line* axis = circle1 ? owned.AddAxis() : nullptr;
  const Engine::yuan* circle2 = nullptr;
  const bool second = kind == model::skCylinder || kind == model::skFrustum;
  if (axis && second) circle2 = owned.AddCircle(q.name);
  // A missing second circle is a failure only for a cylinder or frustum; a cone has none, and its
  // circle2 is null on success too.
  if (!axis || (second && !circle2)) {
    owned.Undo();
    e.yuanzuiNameCounter = solidCounter;
    return false;
  }
  s->circle1Name = circle1->name;
  s->axisLineName = axis->name;
  // The first radius is 3.0 for every kind. The second is 3.0 for a cylinder, 1.5 for a frustum
  // and 0 for a cone, which ends in a point.
  s->radius2 = kind == model::skCylinder ? 3.0f : kind == model::skFrustum ? 1.5f : 0.0f;
  if (circle2) s->circle2Name = circle2->name;
  s->deleted = 0;
  const int slot = e.yuanzuiCount;
  // Stored only after the last possible refusal, so the table never holds a solid without its
  // owned parts.
  e.yuanzuiPool[static_cast<size_t>(slot)] = std::move(s);
  Complete(e, model::otSolid, slot, e.yuanzuiCount);
  return true;
}

bool MakeSphere(Engine& e) {
  Picked p, q;
  if (!AxisPoints(e, p, q)) return false;
  const int sphereCounter = e.qiuNameCounter;
  auto b = NewOwner<Engine::qiu>(e, model::NextQiuName, p, q, 0.05f);
  if (!b) return false;
  b->kind = 0;
  b->radius = 3.0f;
  OwnedObjects owned(e);
  Engine::yuan* circle = owned.AddCircle(p.name);
  const Engine::line* axis = circle ? owned.AddAxis() : nullptr;
  // This one test covers both refusals, since the axis is null as well when the circle failed.
  if (!axis) {
    owned.Undo();
    e.qiuNameCounter = sphereCounter;
    return false;
  }
  // The sphere's finer step of 0.05 replaces the one NewYuan gave the circle, so both use the same
  // step.
  circle->angleStep = b->angleStep;
  b->circleName = circle->name;
  b->axisLineName = axis->name;
  b->deleted = 0;
  const int slot = e.qiuCount;
  e.qiuPool[static_cast<size_t>(slot)] = std::move(b);
  Complete(e, model::otSphere, slot, e.qiuCount);
  return true;
}

bool BindPoint(Engine& e) {
  std::array<Picked, 2> p;
  // Click order matters here: the point must come first, and a carrier followed by a point is
  // refused.
  if (!Pick(e, p) || p[0].type != model::otPoint ||
      (p[1].type != model::otLine && p[1].type != model::otCircle))
    return false;
  if (p[0].slot == model::kOriginSlot) return false;
  // For example, point A cannot be bound to the line through A and B, because that line is itself
  // placed by A.
  if (DependsOn(e, p[0].name, p[1].type, p[1].slot)) return false;
  Engine::dot& d = *e.dotPool[static_cast<size_t>(p[0].slot)];
  // Whatever derivation the point had is replaced, so a midpoint, for instance, stops following
  // its two points.
  d.derivation = model::pdOnObject;
  d.parent1Type = p[1].type;
  d.parent1Name = p[1].name;
  d.position = 0.5f;
  model::RecalcModel(e, 1);
  ++e.modifiedCount;
  return true;
}

bool DetachPoint(Engine& e) {
  std::array<Picked, 1> p;
  if (!Pick(e, p) || p[0].type != model::otPoint) return false;
  Engine::dot& d = *e.dotPool[static_cast<size_t>(p[0].slot)];
  // A point bound to a circle is refused here, as is one with any other derivation.
  if (d.derivation != model::pdOnObject || d.parent1Type != model::otLine) return false;
  // The coordinates are not touched, so the point keeps the place the last recomputation gave it.
  d.derivation = model::pdFree;
  d.parent1Type = 0;
  model::RecalcModel(e, 1);
  ++e.modifiedCount;
  return true;
}

// Only reads the engine, repeating the commands' selection tests; room in the log or tables is not
// considered, so an offered command can still be refused.
ConstructionChoices ChoicesFor(const Engine& e) {
  ConstructionChoices c;
  const int n = e.selCount;
  Picked a, b;
  std::array<Picked, 2> two;
  if (n == 2 && Pick(e, two))
    c.bind = two[0].type == model::otPoint && (two[1].type == model::otLine || two[1].type == model::otCircle);
  std::array<Picked, 1> one;
  if (n == 1 && Pick(e, one) && one[0].type == model::otPoint)
    c.detach = e.dotPool[static_cast<size_t>(one[0].slot)]->derivation == model::pdOnObject;
  c.twoPoints = AllPoints(e, 2);
  c.threePoints = AllPoints(e, 3);
  // Has no upper limit, unlike PlaneFits, which MakePlane applies when the command runs.
  c.plane = n >= 3 && AllPoints(e, n);
  c.intersection = PairOf(e, model::otLine, model::otPlane, a, b) || PairOf(e, model::otLine, model::otLine, a, b);
  c.midpoint = c.twoPoints || (n == 1 && e.selList[0].type == model::otLine && IsTwoPointSegment(e, e.selList[0].index));
  c.parallel = PointWith(e, model::otLine, 0, a, b);
  // MakePerpendicular accepts the same selections as MakeFoot, so this flag fits both.
  c.foot = PointWith(e, model::otLine, model::otPlane, a, b);
  c.planeIntersection = PairOf(e, model::otPlane, model::otPlane, a, b);
  return c;
}

}  // namespace editing
