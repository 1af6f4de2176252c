// How soon the cat should see a veterinarian, for the signs an owner chose: the most
// urgent tier of the signs, raised to that of a likely ailment when one of the first
// three of the ranking is more urgent (a straining male cat whose best fit is a
// blocked bladder is "now" even if straining alone would be "today").  An ailment is
// likely when it holds at least a fifth of the ranking's likelihood.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kb/ailment_ranking.h"
#include "kb/tiers.h"

namespace ql::kb {

struct SignTierOf {
  std::string description;  // code page 437
  Tier tier = kTierWhenUnknown;
};

struct HowSoon {
  Tier tier = kTierWhenUnknown;
  // What the tier comes from: the sign, or the likely ailment that raised it.
  std::string because;  // its description
  bool raisedByAilment = false;
};

// Nothing when no sign was chosen.  `ranking` is best first.
std::optional<HowSoon> adviseHowSoon(const std::vector<SignTierOf>& signs,
                                     const std::vector<RankedAilment>& ranking);

// The action a tier asks of the owner, in words ("See a veterinarian or an emergency
// clinic now, at any hour").
std::string_view actionFor(Tier tier);

}  // namespace ql::kb
