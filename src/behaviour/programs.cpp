#include "behaviour/programs.h"

#include "model/recalc.h"

namespace behaviour {

int RunCx(model::Engine& e, int) {
  model::RecalcModel(e, 1);
  return 1;
}

}  // namespace behaviour
