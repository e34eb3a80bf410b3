// 删除: the selected objects go, with everything built on them. The command works in two passes so
// that nothing moves while objects are still looked up by name: first the selected objects and
// their dependants are marked (the variables that refer to them go at once, with the text boxes
// that show those variables), then every table is packed, a solid or sphere taking its own line
// and circles with it and the construction log following the slots that move.
#pragma once

#include "model/engine.h"

namespace editing {

// Deletes the selection with its dependants and empties the selection. False, changing nothing,
// while the animation timer runs. Counts one modification; neither recomputes nor draws.
// Records that were marked but stay (the origin, an axis, a coordinate plane, a solid's own line
// or circle, any of them selected directly) lose their mark again.
bool DeleteSelection(model::Engine& e);

}  // namespace editing
