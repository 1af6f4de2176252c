#include "toolkit/menu_colours.h"

namespace ql {

MenuColours deriveMenuColours(const ColourSetting& colours, const ColourSetting& hotColours,
                              ColourPair inEffect) {
  MenuColours c;
  c.normal = colours.standard().value_or(inEffect);
  c.bar = colours.enhanced().value_or(c.normal);
  const ColourPair hot = hotColours.standard().value_or(ColourPair(Hue::Black, Hue::Black));
  c.hotOffBar = hot.onBackgroundOf(c.normal);
  c.hotOnBar = hot.onBackgroundOf(c.bar);
  const bool unselectedGiven = colours.has(ColourSetting::kUnselected) &&
                               !colours.has(ColourSetting::kBorder) &&
                               !colours.has(ColourSetting::kBackground);
  c.unselectable = unselectedGiven ? *colours.pair(ColourSetting::kUnselected) : c.normal;
  return c;
}

}  // namespace ql
