#include "colours/composition.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace ql {
namespace {

TEST(ColourComposition, ComposesTheSevenSettingsFromTrimmedElements) {
  HeadlessBackend backend;
  Runtime rt(backend);
  struct Case {
    const char* what;
    ElementColours elements;
    ColourSettings settings;
  } cases[] = {
      {"defaults",
       defaultElementColours(),
       {"BG/N,N/BG", "B/BG,W/B", "GR+", "BG+/B,W+/R", "B/BG,R/W", "B/W", "BG/N"}},
      {"monochrome",
       monochromeElementColours(),
       {"W/N,N/W", "W/N,N/W", "W+", "W/N,N/W", "N/W,W/N", "N/W", "W/N"}},
      {"fields padded with blanks, hot keys stored as a pair",
       {"W/B   ", "B/BG      ", "W/B ", "GR+/B", "BG+/B", "W+/R", "B/BG", "R/W", "B/W",
        "BG/N      "},
       {"W/B,B/W", "B/BG,W/B", "GR+/B", "BG+/B,W+/R", "B/BG,R/W", "B/W", "BG/N"}},
      {"blank fields", {"", "", "", "", "", "", "", "", "", ""}, {",/", ",", "", ",", ",", "", ""}},
      {"background without slash",
       {"GR+", "", "", "", "", "", "", "", "", ""},
       {"GR+,/GR+", ",", "", ",", ",", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(composedSettings(rt, c.elements), c.settings) << c.what;
}

TEST(ColourComposition, BuiltInSchemesDifferFromTheComposedOnesOnlyInHelpco) {
  HeadlessBackend backend;
  Runtime rt(backend);
  struct Case {
    const ColourSettings& builtin;
    const ElementColours& elements;
    const char* helpco;
  } cases[] = {{builtinColourScheme(), defaultElementColours(), "BG/N,B/W"},
               {builtinMonochromeScheme(), monochromeElementColours(), "W/N,N/W"}};
  for (const auto& c : cases) {
    ColourSettings composed = composedSettings(rt, c.elements);
    EXPECT_EQ(c.builtin.helpco, c.helpco);
    composed.helpco = c.builtin.helpco;
    EXPECT_EQ(composed, c.builtin);
  }
}

TEST(ColourComposition, StoresTheSettingsInThePublicVariables) {
  HeadlessBackend backend;
  Runtime rt(backend);
  composeSettings(rt, defaultElementColours());
  EXPECT_EQ(rt.env.lookup("tileco").str(), "BG/N,N/BG");
  EXPECT_EQ(rt.env.lookup("HOTCO").str(), "GR+");
  EXPECT_EQ(currentSettings(rt), composedSettings(rt, defaultElementColours()));
}

}  // namespace
}  // namespace ql
