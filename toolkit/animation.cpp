#include "toolkit/animation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ql {

namespace {

// The part of a rectangle on the screen; false when none of it is.
bool clipToScreen(Rect& r) {
  r.top = std::max(r.top, 0);
  r.left = std::max(r.left, 0);
  r.bottom = std::min(r.bottom, kRows - 1);
  r.right = std::min(r.right, kCols - 1);
  return r.top <= r.bottom && r.left <= r.right;
}

struct ShrinkStep {
  Rect rest;      // what is left of the window
  double weight;  // the first phase holds its frames longer than the other two
};

std::vector<ShrinkStep> shrinkSteps(Rect r) {
  constexpr double kPhaseOneWeight = 100.0 / 30.0;
  std::vector<ShrinkStep> steps;
  int t = r.top, l = r.left, b = r.bottom, rc = r.right;
  while (t < b - 2 && l <= rc - 2) {
    ++t, ++l, --b, --rc;
    steps.push_back({{t, l, b, rc}, kPhaseOneWeight});
  }
  while (t < b) {
    ++t, --b;
    steps.push_back({{t, l, b, rc}, 1});
  }
  while (l < rc) {
    l += 2, rc -= 2;
    steps.push_back({{t, l, b, rc}, 1});
  }
  return steps;
}

}  // namespace

Animation animationFromNumber(double number) {
  if (number == 0) return Animation::None;
  return number == 1 ? Animation::Slow : Animation::Fast;
}

AnimationPace::AnimationPace(Animation animation, double totalWeight) {
  const bool slow = animation == Animation::Slow;
  const double perStep = slow ? kSlowMsPerStep : kFastMsPerStep;
  const double budget = slow ? kSlowBudgetMs : kFastBudgetMs;
  msPerWeight_ = totalWeight > 0 ? std::min(perStep, budget / totalWeight) : perStep;
}

void AnimationPace::frame(Console& console, double weight) {
  owedMs_ += msPerWeight_ * weight;
  const double whole = std::floor(owedMs_);
  owedMs_ -= whole;
  console.pause(static_cast<int>(whole));
}

void growWindow(Console& console, Rect w, Animation animation) {
  const int high = w.bottom - w.top - 1, wide = w.right - w.left - 1;
  int x = high / 2, y = wide / 2;

  // The rectangles the growth passes through, as far as they show on the screen; one
  // that looks like the previous one is no new frame.
  std::vector<Rect> frames;
  while (x != 0 || y != 0) {
    Rect r{w.top + x, w.left + y, w.bottom - x, w.right - y};
    if (clipToScreen(r) && (frames.empty() || !(frames.back() == r))) frames.push_back(r);
    x = x > 0 ? x - 1 : 0;
    y = y > 0 ? y - 1 : 0;
  }

  AnimationPace pace(animation, static_cast<double>(frames.size()));
  for (const Rect& r : frames) {
    console.screen.clear(r.top, r.left, r.bottom, r.right);
    pace.frame(console);
  }
  console.screen.clear(w.top, w.left, w.bottom, w.right);
}

void shrinkWindow(Console& console, Rect area, std::string_view image, Animation animation) {
  Screen& screen = console.screen;
  if (animation != Animation::None) {
    const std::vector<ShrinkStep> steps = shrinkSteps(area);
    double totalWeight = 0;
    for (const ShrinkStep& s : steps) totalWeight += s.weight;
    AnimationPace pace(animation, totalWeight);
    for (const ShrinkStep& s : steps) {
      // What is left of the window goes back over the restored screen.
      const Rect& r = s.rest;
      const std::string inner = screen.save(r.top, r.left, r.bottom, r.right);
      screen.restore(area.top, area.left, area.bottom, area.right, image);
      screen.restore(r.top, r.left, r.bottom, r.right, inner);
      pace.frame(console, s.weight);
    }
  }
  screen.restore(area.top, area.left, area.bottom, area.right, image);
}

}  // namespace ql
