#include "kb/how_soon.h"

#include <algorithm>

namespace ql::kb {

namespace {

// The ailments of the ranking that may raise the advice.
constexpr size_t kLooked = 3;
constexpr double kLikelyShare = 0.2;

}  // namespace

std::optional<HowSoon> adviseHowSoon(const std::vector<SignTierOf>& signs,
                                     const std::vector<RankedAilment>& ranking) {
  if (signs.empty()) return std::nullopt;
  // The first of the most urgent signs, in the order the owner gave them.
  const auto sign = std::min_element(
      signs.begin(), signs.end(),
      [](const SignTierOf& a, const SignTierOf& b) { return moreUrgent(a.tier, b.tier); });
  HowSoon advice{sign->tier, sign->description, false};
  for (size_t i = 0; i < std::min(kLooked, ranking.size()); ++i) {
    const RankedAilment& a = ranking[i];
    if (a.share >= kLikelyShare && moreUrgent(a.tier, advice.tier))
      advice = {a.tier, a.description, true};
  }
  return advice;
}

std::string_view actionFor(Tier tier) {
  switch (tier) {
    case Tier::Now:
      return "See a veterinarian or an emergency clinic now, at any hour";
    case Tier::Today:
      return "See a veterinarian today, within hours";
    case Tier::Soon:
      return "Book a visit to a veterinarian within one to three days";
    case Tier::Watch:
      break;
  }
  return "Care for your cat at home and watch; see a veterinarian if it goes on or gets worse";
}

}  // namespace ql::kb
