#include "colours/colour_scheme.h"

#include <gtest/gtest.h>

namespace ql {

void PrintTo(const ColourScheme& s, std::ostream* os) {
  *os << "{" << s.tile << " | " << s.menu << " | " << s.hotKeys << " | " << s.symptoms << " | "
      << s.ailments << " | " << s.dialog << " | " << s.help << " | " << s.emergency << " | "
      << s.marked << " | " << s.alert << "}";
}

namespace {

// Colours as the tests write them: texts, read as the configuration record's are.
ElementColours elementsOf(const std::array<const char*, kColourElements>& texts) {
  ElementColours out;
  for (int i = 0; i < kColourElements; ++i) out[i] = readColourSetting(texts[i]).standard();
  return out;
}
ColourScheme schemeOf(const std::array<const char*, 7>& texts) {
  return {readColourSetting(texts[0]), readColourSetting(texts[1]), readColourSetting(texts[2]),
          readColourSetting(texts[3]), readColourSetting(texts[4]), readColourSetting(texts[5]),
          readColourSetting(texts[6])};
}
ColourPair pairOf(const char* text) { return readColourText(text).pair; }

TEST(ColourScheme, ComposesTheSchemeFromTrimmedElements) {
  struct Case {
    const char* what;
    std::array<const char*, kColourElements> elements;
    std::array<const char*, 7> scheme;
  } cases[] = {
      {"defaults",
       {"BG/N", "B/BG", "W/B", "GR+", "BG+/B", "W+/R", "B/BG", "R/W", "B/W", "BG/N"},
       {"BG/N,N/BG", "B/BG,W/B", "GR+", "BG+/B,W+/R", "B/BG,R/W", "B/W", "BG/N"}},
      {"monochrome",
       {"W/N", "W/N", "N/W", "W+", "W/N", "N/W", "N/W", "W/N", "N/W", "W/N"},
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
  for (const auto& c : cases)
    EXPECT_EQ(composeScheme(elementsOf(c.elements)), withDerivedColours(schemeOf(c.scheme)))
        << c.what;
  EXPECT_EQ(
      elementsOf({"BG/N", "B/BG", "W/B", "GR+", "BG+/B", "W+/R", "B/BG", "R/W", "B/W", "BG/N"}),
      defaultElementColours());
  EXPECT_EQ(elementsOf({"W/N", "W/N", "N/W", "W+", "W/N", "N/W", "N/W", "W/N", "N/W", "W/N"}),
            monochromeElementColours());
}

TEST(ColourScheme, BuiltInSchemesDifferFromTheComposedOnesOnlyInTheHelpColour) {
  struct Case {
    const ColourScheme& builtin;
    const ElementColours& elements;
    ColourSetting help;
  } cases[] = {{builtinColourScheme(), defaultElementColours(), "BG/N,B/W"_colours},
               {builtinMonochromeScheme(), monochromeElementColours(), "W/N,N/W"_colours}};
  for (const auto& c : cases) {
    ColourScheme composed = composeScheme(c.elements);
    EXPECT_EQ(c.builtin.help, c.help);
    composed.help = c.builtin.help;
    EXPECT_EQ(composed, c.builtin);
  }
}

TEST(ColourScheme, EmergencyAndMarkedSignsStandOutFromTheSymptomWindows) {
  struct Case {
    const char* symptoms;
    const char* emergency;
    const char* marked;
    const char* alert;
  } cases[] = {
      {"BG+/B,W+/R", "GR+/B", "W+/B", "W+/R"},   // the default scheme
      {"W/N,N/W", "W+/N", "W+/N", "N/W"},        // monochrome
      {"GR+/B,W/R", "R+/B", "W+/B", "W+/R"},     // yellow text already: red stands out
      {"W+/GR,N/W", "R+/GR", "BG+/GR", "W+/R"},  // on brown, neither yellow nor white
      {"W+/N,N/W", "N/W", "N/W", "N/W"},         // bright white on black: turned round
      {"", "W+/N", "W+/N", "N/W"},               // nothing stored: still readable
  };
  for (const auto& c : cases) {
    ColourScheme scheme;
    scheme.symptoms = readColourSetting(c.symptoms);
    const ColourScheme derived = withDerivedColours(scheme);
    EXPECT_EQ(derived.emergency, pairOf(c.emergency)) << c.symptoms;
    EXPECT_EQ(derived.marked, pairOf(c.marked)) << c.symptoms;
    EXPECT_EQ(derived.alert, pairOf(c.alert)) << c.symptoms;
  }
}

TEST(ColourScheme, HelpTopicsNameItsColoursByTheirStoredNamesOnly) {
  const ColourScheme& scheme = builtinColourScheme();
  struct Case {
    const char* name;
    const ColourSetting* colour;
  } cases[] = {
      {"TILECO", &scheme.tile},
      {"menuco", &scheme.menu},
      {"HotCo", &scheme.hotKeys},
      {"SYMCO", &scheme.symptoms},
      {" AILCO ", &scheme.ailments},
      {"MSGCO", &scheme.dialog},
      {"HELPCO  ", &scheme.help},
      {"MONO", nullptr},
      {"CFG_SOUND", nullptr},
      {"", nullptr},
      {"HELP", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(scheme.named(c.name), c.colour) << c.name;
}

}  // namespace
}  // namespace ql
