// The colours a menu derives from its colour setting and hot-key colour at the start of
// every menu.  Example for colours "B/BG,W/B" and hot colour "GR+": normal "B/BG", bar
// "W/B", hotOffBar "GR+/BG", hotOnBar "GR+/B", unselectable "B/BG".
#pragma once

#include "platform/colour.h"

namespace ql {

struct MenuColours {
  ColourPair normal;        // the standard pair
  ColourPair bar;           // the enhanced pair; without one, the standard pair
  ColourPair hotOffBar;     // the hot colour's foreground on the normal background
  ColourPair hotOnBar;      // the hot colour's foreground on the bar's background
  ColourPair unselectable;  // the unselected pair of a setting that gives no border and
                            // no background pair ("B/BG,W/B,,,N/BG"); else the normal one
};

// `inEffect` stands in for a standard pair `colours` does not give; a hot colour without
// a pair is black.
MenuColours deriveMenuColours(const ColourSetting& colours, const ColourSetting& hotColours,
                              ColourPair inEffect = {});

}  // namespace ql
