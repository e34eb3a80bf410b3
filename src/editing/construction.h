// The construction commands of the 作图 menu: new objects built from the selection (taken in click
// order) and the binding of a point to a line or circle. A creating command checks the selection,
// then the room it needs (the construction log, the table and the owned regions through the name
// generators) before it changes anything; a refusal leaves the model exactly as it was. A command
// that creates an object puts the record into the next slot of its table, raises the count, logs
// it, counts one in modifiedCount, makes the new object the whole selection and recomputes; the
// main window's handler then redraws.
#pragma once

#include <functional>

#include "model/engine.h"

namespace editing {

// Shown when the construction log is full.
inline constexpr const char* kNoRoomMessage = "器件用完了";

// The construction log has room for `n` more entries; otherwise says kNoRoomMessage.
bool LogHasRoom(model::Engine& e, int n = 1);

// A new free point (as NewDot fills it) in slot dotCount, named by the generator, counted, logged
// and counted as one change in modifiedCount; nullptr (the slot as it was) when the generator
// refused. Neither selects nor recomputes: the caller checks the log's room first.
model::Engine::dot* AddPoint(model::Engine& e);

// A new point or text box/button (device) in the next slot of its table, as the drawing tools make
// them: filled by its initialiser and then by `set`, counted, logged, counted in modifiedCount,
// made the whole selection, and the model recomputed. Refused, with the log's or the table's
// message and nothing changed, when either is full.
bool CreatePointWith(model::Engine& e, const std::function<void(model::Engine::dot&)>& set);
bool CreateDeviceWith(model::Engine& e, const std::function<void(model::Engine::fxbl&)>& set);

// Two points: a line of `kind` (LineKind) from the first through the second.
bool MakeLine(model::Engine& e, int kind);
// Two points, or one segment given by its two end points: the midpoint of the two points.
bool MakeMidpoint(model::Engine& e);
// A line and a plane (any order; the line is parent 1), or two lines in click order.
bool MakeIntersection(model::Engine& e);
// A point and a line, or a point and a plane (any order): the foot of the perpendicular.
bool MakeFoot(model::Engine& e);
// A point and a line or plane (any order): the line through the point perpendicular to it.
bool MakePerpendicular(model::Engine& e);
// A point and a line (any order): the line through the point parallel to it.
bool MakeParallel(model::Engine& e);
// Three points A, V, B: the bisector of the angle at V.
bool MakeBisector(model::Engine& e);
// Two planes: their line of intersection.
bool MakePlaneIntersection(model::Engine& e);
// Three points: the circle about the first through the second, in the plane of all three.
bool MakeCircle(model::Engine& e);
// The selection is 3 to 9 points, the vertices of a plane.
bool PlaneFits(const model::Engine& e);
// When PlaneFits: the plane through the selected points, filled or transparent.
bool MakePlane(model::Engine& e, bool filled);
// Two points: a cone, cylinder or frustum (SolidKind) on the axis from the first to the second,
// with its owned axis line and circles; made whole or not at all.
bool MakeSolid(model::Engine& e, int kind);
// Two points: a sphere about the first, with its owned line and circle; whole or not at all.
bool MakeSphere(model::Engine& e);

// A point, then a line or circle: the point becomes a point on that carrier at position 0.5 and the
// model is recomputed; the selection stays and nothing is logged. Refused silently for the origin
// and for a carrier that is built on the point (the point would chase itself on every
// recomputation).
bool BindPoint(model::Engine& e);
// One point bound to a line: it becomes free where it stands, and the model is recomputed.
bool DetachPoint(model::Engine& e);

// Which commands of the 作图 menu the selection allows, as the menu shows them when it opens.
struct ConstructionChoices {
  bool bind = false, detach = false;
  bool twoPoints = false;  // 线段, 射线, 直线, 圆锥, 圆柱, 圆台, 球
  bool threePoints = false;  // 圆, 角平分线
  bool plane = false;  // three or more points
  bool intersection = false, midpoint = false, foot = false, parallel = false, planeIntersection = false;
};
ConstructionChoices ChoicesFor(const model::Engine& e);

}  // namespace editing
