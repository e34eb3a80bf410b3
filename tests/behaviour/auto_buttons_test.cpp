#include <gtest/gtest.h>

#include "behaviour/auto_buttons.h"
