#include "behaviour/auto_buttons.h"
