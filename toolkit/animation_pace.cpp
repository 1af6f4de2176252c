#include "toolkit/animation_pace.h"

#include <algorithm>
#include <cmath>

namespace ql {

AnimationPace::AnimationPace(int mode, double totalWeight) {
  const bool slow = mode == 1;
  const double perStep = slow ? kSlowMsPerStep : kFastMsPerStep;
  const double budget = slow ? kSlowBudgetMs : kFastBudgetMs;
  msPerWeight_ = totalWeight > 0 ? std::min(perStep, budget / totalWeight) : perStep;
}

void AnimationPace::frame(Runtime& rt, double weight) {
  owedMs_ += msPerWeight_ * weight;
  const double whole = std::floor(owedMs_);
  owedMs_ -= whole;
  rt.pause(static_cast<int>(whole));
}

}  // namespace ql
