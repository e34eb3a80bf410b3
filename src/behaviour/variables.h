// Variables: computing each variable's value from its source, and refreshing the text boxes that
// show a variable.
#pragma once

#include "model/engine.h"

namespace model {

// Computes variable i: sets its evalMark and valid to 1, then its value text from its source
// (free value, attribute, measurement or calculation); valid 0 when it cannot be computed.
void EvalBl(Engine& e, int i);

// Computes every variable not yet computed in this pass, refreshes the texts of the text boxes
// bound to a variable, and clears every evalMark.
void RecalcBl(Engine& e);

}  // namespace model
