#include "toolkit/tone.h"

#include <cmath>

namespace ql {

namespace {
constexpr double kHighestHz = 1000000;
}  // namespace

Tone toneFromNumber(double number) {
  if (number == 1) return kLowTone;
  if (number == 2) return kMidTone;
  if (number == 3) return kHighTone;
  if (std::isnan(number) || number < 0 || number > kHighestHz) return kSilent;
  return Tone{static_cast<int>(std::trunc(number))};
}

void sound(Console& console, Tone tone) {
  if (tone.hz > 0) console.tone(tone.hz, kToneTickMs);
}

}  // namespace ql
