#include <gtest/gtest.h>

#include "behaviour/measurements.h"
