// The opening and closing animations of windows: a window grows out of its centre
// when it opens and shrinks back into it when it closes.  Every frame is shown and
// held briefly; Slow holds frames visibly longer than Fast, and the whole animation
// stays within a fixed time budget however many frames a window needs.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace ql {

enum class Animation { None, Slow, Fast };

// An animation stored as a number (a help topic): 0 none, 1 slow, anything else fast.
Animation animationFromNumber(double number);

// Paces the frames of one animation.
class AnimationPace {
 public:
  // Per unit of weight: 12 ms (Slow) or 3 ms (Fast); lowered so that all frames
  // together take at most 140 ms (Slow) or 40 ms (Fast).
  static constexpr double kSlowMsPerStep = 12;
  static constexpr double kFastMsPerStep = 3;
  static constexpr double kSlowBudgetMs = 140;
  static constexpr double kFastBudgetMs = 40;

  // `totalWeight`: the sum of the weights of all frames to come.
  AnimationPace(Animation animation, double totalWeight);

  // Shows the frame just drawn and holds it for its share of the time.  Fractions of
  // a millisecond are carried over to the next frame, so the total stays in budget.
  void frame(Console& console, double weight = 1);

 private:
  double msPerWeight_;
  double owedMs_ = 0;
};

// Clears ever larger rectangles around the centre of `window` in the standard colour,
// showing each, then the whole rectangle.
void growWindow(Console& console, Rect window, Animation animation);

// Puts `image` (saved from `area`) back over the screen as the window on it shrinks
// towards its centre: first from all sides, then from top and bottom, then from the
// sides.  The last frame is `image` whole.
void shrinkWindow(Console& console, Rect area, std::string_view image, Animation animation);

}  // namespace ql
