// Paces the frames of the window animations (PUTBOX_'s growing window, POPBOX_'s
// shrinking one).  Every frame is shown and held briefly; SLOWXPLODE holds frames
// visibly longer than FASTXPLODE, and the whole animation stays within a fixed time
// budget however many frames the window needs, so a full-screen window never takes
// longer than the short ones by much.
#pragma once

#include "platform/runtime.h"

namespace ql {

class AnimationPace {
 public:
  // Per unit of weight: 12 ms (mode 1) or 3 ms (any other mode); lowered so that all
  // frames together take at most 140 ms (mode 1) or 40 ms.
  static constexpr double kSlowMsPerStep = 12;
  static constexpr double kFastMsPerStep = 3;
  static constexpr double kSlowBudgetMs = 140;
  static constexpr double kFastBudgetMs = 40;

  // `totalWeight`: the sum of the weights of all frames to come.
  AnimationPace(int mode, double totalWeight);

  // Shows the frame just drawn and holds it for its share of the time.  Fractions of
  // a millisecond are carried over to the next frame, so the total stays in budget.
  void frame(Runtime& rt, double weight = 1);

 private:
  double msPerWeight_;
  double owedMs_ = 0;
};

}  // namespace ql
