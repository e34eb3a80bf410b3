#pragma once

#include "model/engine.h"

namespace behaviour {}
