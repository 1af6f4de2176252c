// How soon a sign or an ailment needs a veterinarian, and how common an ailment is among
// the cats brought to one.  The knowledge base gives every sign and ailment a tier; a
// sign's tier is what it means on its own in an adult cat, an ailment's how soon it
// needs a veterinarian once suspected.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ql::kb {

// Most urgent first, so that a smaller value is more urgent.
enum class Tier {
  Now,    // a veterinarian or emergency clinic at once, at any hour
  Today,  // within hours, the same day
  Soon,   // within one to three days
  Watch,  // care at home; a routine visit if it goes on or gets worse
};

// What a sign or ailment the knowledge base gives no tier counts as.
inline constexpr Tier kTierWhenUnknown = Tier::Soon;

// "now", "today", "soon", "watch": the words the sources and the tables use.
std::string_view tierName(Tier tier);
std::optional<Tier> tierNamed(std::string_view name);
bool moreUrgent(Tier a, Tier b);

enum class HowCommon { Common, Occasional, Rare };

// "common", "occasional", "rare".
std::string_view howCommonName(HowCommon howCommon);
std::optional<HowCommon> howCommonNamed(std::string_view name);
// The class a figure of cats per 10,000 seen by a veterinarian falls in: common from 100
// (one cat in a hundred), occasional from 10, rare below.
HowCommon howCommonFor(double per10000);

}  // namespace ql::kb
