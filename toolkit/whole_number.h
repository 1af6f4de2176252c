// Numbers of the language are doubles; the toolkit needs ints for counts, columns and
// frequencies.  A plain cast of a huge or NaN double is undefined behaviour, so every
// conversion goes through here.
#pragma once

#include <cmath>

namespace ql {

// The integer part of `v` (towards zero), kept within lo..hi; NaN gives 0 clamped.
inline int wholeNumber(double v, int lo = -1000000, int hi = 1000000) {
  if (std::isnan(v)) v = 0;
  v = std::trunc(v);
  if (v < lo) return lo;
  if (v > hi) return hi;
  return static_cast<int>(v);
}

}  // namespace ql
