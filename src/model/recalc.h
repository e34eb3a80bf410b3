// Recomputation of dependent objects. RecalcModel walks the construction log from its first entry
// to its last and brings each logged object up to date from the current state of the parents it
// names; because every object is logged after the objects it names, one pass suffices. It ends by
// recomputing the variables and the text boxes bound to them (RecalcBl).
//
// The `defined` flag of an object follows three rules in every step:
//  - a parent that is named but found in no table leaves the object as it is (circles, solids and
//    spheres excepted: they become undefined);
//  - a parent that exists but is undefined makes the object undefined, its coordinates kept;
//  - otherwise the object is recomputed, and is defined unless the construction fails (no
//    crossing, degenerate input).
// No message is shown. Parents are found through an index of the names built once per pass, not
// by a scan of their table, and nothing is allocated per entry. A log entry whose slot holds no
// ordinary record of its table (a slot at or beyond the table's count, an empty slot) names no
// object and is passed over; owned lines and circles are recomputed with their solid or sphere.
#pragma once

#include "model/engine.h"

namespace model {

// flag 1: every logged object, points included. flag 0: points keep their coordinates (the view
// rotations and zoom steps have moved every point already); lines, planes, circles, solids and
// spheres are rebuilt from them. The origin is put back at (0, 0, 0) first in either case.
void RecalcModel(Engine& e, int flag);

}  // namespace model
