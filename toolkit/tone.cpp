#include "toolkit/tone.h"

#include "toolkit/whole_number.h"

namespace ql {

int toneHertz(double option) {
  if (option == 1) return 13000;
  if (option == 2) return 900;
  if (option == 3) return 9000;
  // Beyond the audible range there is nothing to play; a negative frequency is none.
  const int hz = wholeNumber(option, 0, 1000000);
  return hz;
}

void soundToneOption(Runtime& rt, const Value& option) {
  const int hz = option.isNum() ? toneHertz(option.num()) : 0;
  if (hz > 0) rt.tone(hz, kToneTickMs);
}

}  // namespace ql
