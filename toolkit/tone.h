// Tones the windows sound when they open or close.
#pragma once

#include "platform/console.h"

namespace ql {

// One timer tick of the PC clock: the length of every tone.
constexpr int kToneTickMs = 55;

struct Tone {
  int hz = 0;  // 0: silent
  bool operator==(const Tone&) const = default;
};

constexpr Tone kSilent{0};
constexpr Tone kLowTone{13000};
constexpr Tone kMidTone{900};
constexpr Tone kHighTone{9000};

// A tone stored as a number (a help topic's TONE field): 1, 2 and 3 are the presets
// above, 0 is silence, any other number a frequency in hertz (fractions cut off;
// negative or absurdly high numbers are silence).
Tone toneFromNumber(double number);

// Sounds the tone for one tick; nothing when it is silent.
void sound(Console& console, Tone tone);

}  // namespace ql
