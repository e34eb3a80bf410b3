// Variables: computing each variable's value from its source, and refreshing the text boxes that
// show a variable.
#pragma once

#include <optional>

#include "model/engine.h"

namespace model {

// Computes variable i: sets its evalMark and valid to 1, then its value text from its source
// (free value, attribute, measurement or calculation); valid 0 when it cannot be computed.
//
// An object that a variable names and that no longer exists leaves the value as it was (still
// valid); an object that exists but is not defined makes the variable invalid. A combination of
// measure kind and object types that has no measurement leaves the value as it was. Distances and
// lengths between points and the perimeter and area of a circle are written with double digits;
// every other number is rounded to single precision first. An index outside the table does nothing.
void EvalBl(Engine& e, int i);

// Computes every variable not yet computed in this pass, refreshes the texts of the text boxes
// bound to a variable, and clears every evalMark.
//
// A bound text box shows its template with the first "?" replaced by the value (the template
// followed by the value when it has no "?", the value alone for an empty template), or the part
// before the "?" followed by "无效" when the variable is invalid. With roundValues set the value
// is shown with valueDecimals decimals. Only the first 499 bytes of a template take part.
void RecalcBl(Engine& e);

// Measurements that the measurement dialog previews with the variable's own computation.
//
// Radians, as a float, to degrees: multiplied by 180 and by 1/π in extended precision and rounded
// to single precision, so that a right angle reads "90".
float ToDegrees(float radians);
// The perimeter of a plane along its named vertices, the closing edge included, rounded to single
// precision. Empty when a vertex point no longer exists.
std::optional<double> PlanePerimeter(const Engine& e, const Engine::mian& m);
// The area of a plane's polygon (its computed vertices), rounded to single precision: half the
// length of the sum of the cross products of consecutive vertices, which is the true area of any
// simple planar polygon, convex or not. Fewer than three vertices have no area.
double PlaneArea(const Engine::mian& m);

// Appends a blank variable record (no object references, nothing left of a variable that stood in
// that slot before) and counts it; its index, or -1 when the table is full. The command fills it.
int AppendVariable(Engine& e);

}  // namespace model
