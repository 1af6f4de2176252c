#include "toolkit/popbox.h"

#include <cctype>
#include <string>
#include <vector>

#include "toolkit/animation_pace.h"
#include "toolkit/default.h"
#include "toolkit/tone.h"

namespace ql {

namespace {

constexpr size_t kHandleHeader = 8;

// The numeric value of a two-character coordinate as the language's VAL() reads it:
// leading blanks, an optional sign, then digits; anything else ends the number.
int coordinateValue(std::string_view digits) {
  size_t i = 0;
  while (i < digits.size() && digits[i] == ' ') ++i;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
  int n = 0;
  for (; i < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i])); ++i)
    n = n * 10 + (digits[i] - '0');
  return negative ? -n : n;
}

struct Shrink {
  int top, left, bottom, right;
  double weight;  // the first phase held its frames longer than the other two
};

// Phase 1 shrinks from all sides, phase 2 from top and bottom, phase 3 from the sides.
std::vector<Shrink> shrinkSteps(int t, int l, int b, int r) {
  std::vector<Shrink> steps;
  constexpr double kPhaseOneWeight = 100.0 / 30.0;
  while (t < b - 2 && l <= r - 2) {
    ++t, ++l, --b, --r;
    steps.push_back({t, l, b, r, kPhaseOneWeight});
  }
  while (t < b) {
    ++t, --b;
    steps.push_back({t, l, b, r, 1});
  }
  while (l < r) {
    l += 2, r -= 2;
    steps.push_back({t, l, b, r, 1});
  }
  return steps;
}

}  // namespace

void POPBOX_(Runtime& rt, std::string_view scrn_data, const Value& speed, const Value& tone) {
  if (scrn_data.size() < kHandleHeader) return;
  const int top = coordinateValue(scrn_data.substr(0, 2));
  const int left = coordinateValue(scrn_data.substr(2, 2));
  const int bottom = coordinateValue(scrn_data.substr(4, 2));
  const int right = coordinateValue(scrn_data.substr(6, 2));
  const std::string_view image = scrn_data.substr(kHandleHeader);
  const double mode = DEFAULT_(speed, Value(0)).num();
  const Value toneOption = DEFAULT_(tone, Value(0));
  Screen& screen = rt.screen;

  if (mode != 0) {
    const std::vector<Shrink> steps = shrinkSteps(top, left, bottom, right);
    double totalWeight = 0;
    for (const Shrink& s : steps) totalWeight += s.weight;
    AnimationPace pace(mode == 1 ? 1 : 2, totalWeight);
    for (const Shrink& s : steps) {
      // What is left of the window goes back over the restored screen.
      const std::string inner = screen.save(s.top, s.left, s.bottom, s.right);
      screen.restore(top, left, bottom, right, image);
      screen.restore(s.top, s.left, s.bottom, s.right, inner);
      pace.frame(rt, s.weight);
    }
  }
  screen.restore(top, left, bottom, right, image);
  soundToneOption(rt, toneOption);
}

}  // namespace ql
