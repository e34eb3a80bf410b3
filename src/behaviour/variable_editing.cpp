#include "behaviour/variable_editing.h"
