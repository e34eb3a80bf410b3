// Dependants of an object and the removal of variables. Objects name their parents, so the
// objects built on an object are found by a walk over the tables that looks for its name: lines,
// circles, planes, solids and spheres defined by a point; points and lines whose parents it is;
// the owned line and circles of a solid or sphere; the variables that measure or read it; and the
// points whose transform parameters name such a variable. The walk either selects what it finds
// or marks it for deletion; in the deleting mode variables are removed on the spot, with the text
// boxes bound to them. Freeing marked records and packing the tables is the delete command's.
//
// Dependants can form a cycle (a point bound to a line or circle that is itself built on that
// point): a walk follows each object at most once, so it always ends.
#pragma once

#include <string>

#include "model/engine.h"

namespace model {

// What the walk does with each object it reaches.
enum MarkMode : int {
  kMarkSelect = 1,  // append {type, slot} to the selection unless it is there already
  kMarkDelete = 2,  // set the record's `deleted` mark; remove the variables that refer to it
};
// Any other mode walks and acts on nothing.

// Acts on every object that depends directly on the object of `kind` (ObjectType) named `name`;
// with `recursive` also on their dependants, and so on. Each scan runs in slot order, and the walk
// of one dependant finishes before the scan goes on. Devices have no dependants.
void MarkDependants(Engine& e, int mode, int kind, const std::string& name, bool recursive);

// Acts on the points one of whose transform parameters (param1 .. param4) is exactly the variable
// name, with `recursive` also on their dependants.
void MarkBlDependants(Engine& e, int mode, const std::string& name, bool recursive);

// Removes variable i (0 < i < vars.count; "t", variable 0, is never removed): the later variables
// move down one place, the first device bound to it (boundVar 200 + i) is freed with its log entry
// and the later devices move down, and the devices bound to later variables are renumbered so that
// they still show the same variable. Other indexes do nothing.
void DeleteBl(Engine& e, int i);

}  // namespace model
