// The tone option of the window toolkit: 0 silent, 1 to 3 presets, any other number
// a frequency in hertz.
#pragma once

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// One timer tick of the PC clock: the shortest tone there is.
constexpr int kToneTickMs = 55;

// The frequency a tone option sounds: 1 -> 13000, 2 -> 900, 3 -> 9000, 0 -> 0 (none),
// any other number -> itself (fractions cut off).  Negative or absurdly high
// numbers are no frequency and give 0.
int toneHertz(double option);

// Sounds the option (numeric; anything else counts as 0) for one timer tick.
void soundToneOption(Runtime& rt, const Value& option);

}  // namespace ql
