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

// A screen coordinate as the window functions take it.  Anything far beyond the 80 x 25
// screen is just as far off it at -200 or 200, where sums of coordinates cannot overflow
// and a saved area (2 bytes per cell, off-screen cells included) stays small.
constexpr int kCoordinateLimit = 200;
inline int screenCoordinate(int v) {
  return v < -kCoordinateLimit ? -kCoordinateLimit : (v > kCoordinateLimit ? kCoordinateLimit : v);
}

}  // namespace ql
