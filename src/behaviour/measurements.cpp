#include "behaviour/measurements.h"
