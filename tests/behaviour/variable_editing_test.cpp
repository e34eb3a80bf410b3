#include <gtest/gtest.h>

#include "behaviour/variable_editing.h"
