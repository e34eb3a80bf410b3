// The courseware's programs: RunCx runs program `index` of the program table line by line and
// recomputes the model after its last line. The interpreter of the script language comes with the
// programs themselves; until then a run only recomputes.
#pragma once

#include "model/engine.h"

namespace behaviour {

// Runs program `index`; 1 when every line ran, 0 when a line failed (the program and line are
// then recorded). An index that names no program runs nothing and gives 1.
int RunCx(model::Engine& e, int index);

}  // namespace behaviour
