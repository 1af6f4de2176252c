#include "kb/tiers.h"

#include <array>
#include <utility>

#include "platform/text.h"

namespace ql::kb {

namespace {

constexpr std::array<std::pair<Tier, std::string_view>, 4> kTierNames = {{
    {Tier::Now, "now"},
    {Tier::Today, "today"},
    {Tier::Soon, "soon"},
    {Tier::Watch, "watch"},
}};

constexpr std::array<std::pair<HowCommon, std::string_view>, 3> kHowCommonNames = {{
    {HowCommon::Common, "common"},
    {HowCommon::Occasional, "occasional"},
    {HowCommon::Rare, "rare"},
}};

template <typename Names, typename Value>
std::string_view nameOf(const Names& names, Value value) {
  for (const auto& [v, name] : names)
    if (v == value) return name;
  return {};
}

template <typename Value, typename Names>
std::optional<Value> named(const Names& names, std::string_view text) {
  const std::string wanted = lowerCase(withoutBlanksAround(text));
  for (const auto& [v, name] : names)
    if (name == wanted) return v;
  return std::nullopt;
}

}  // namespace

std::string_view tierName(Tier tier) { return nameOf(kTierNames, tier); }
std::optional<Tier> tierNamed(std::string_view name) { return named<Tier>(kTierNames, name); }
bool moreUrgent(Tier a, Tier b) { return static_cast<int>(a) < static_cast<int>(b); }

std::string_view howCommonName(HowCommon howCommon) { return nameOf(kHowCommonNames, howCommon); }
std::optional<HowCommon> howCommonNamed(std::string_view name) {
  return named<HowCommon>(kHowCommonNames, name);
}

HowCommon howCommonFor(double per10000) {
  if (per10000 >= 100) return HowCommon::Common;
  if (per10000 >= 10) return HowCommon::Occasional;
  return HowCommon::Rare;
}

}  // namespace ql::kb
