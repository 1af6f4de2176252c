// The live samples of the colour setup screen: one per screen element, each drawn in
// the right part of the screen in a candidate colour while the user cycles through the
// colours.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "colours/colour_scheme.h"
#include "platform/console.h"
#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace ql {

// The ten elements, in the order of the setup's menu (A to K).
enum class ColourElement {
  Background,
  MenuBox,
  MenuBar,
  MenuHotKeys,
  SymptomsBox,
  SymptomsBar,
  AilmentsBox,
  AilmentsBar,
  DialogBox,
  HelpBox,
};

struct SampleContext {
  Console& console;
  const ColourState& colours;         // the scheme in effect (the other elements)
  const std::vector<MenuItem>& menu;  // the main menu's items as its sample shows them
};

// Draws the sample of `element` in `candidate`, which is the standard pair of the
// colour setting in effect when this is called (its other pairs as the setup left
// them).  Returns the sample's window when the setup is to take it down once the
// colour is picked; every other sample stays until the setup repaints its screen.
std::optional<Window> drawColourSample(ColourElement element, const SampleContext& context,
                                       ColourPair candidate);

}  // namespace ql
