// Float-to-pixel conversion: truncation toward zero that saturates at the int range (NaN gives 0),
// so huge or broken coordinates never reach undefined behaviour.
#pragma once
#include <climits>
#include <cmath>

namespace core {

inline int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace core
