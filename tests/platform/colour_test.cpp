// Colours as values: the one reader of colour texts, settings of five pairs, and what a
// pair derives (its inverse, a foreground on another's background, its text).
#include "platform/colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql {
namespace {

// The program's own colours are checked when it is compiled.
static_assert("W+/B"_pair.attribute() == 0x1F);
static_assert("BG/N,N/BG"_colours.enhanced() == ColourPair(Hue::Black, Hue::Cyan));

// Every text the program meets reads one way, wherever it comes from: a window, a menu
// bar, a painted hot letter and a shadow all show the same colour for the same text.
TEST(ColourText, LettersAddUpToAPairAsTheScreenShowsIt) {
  struct Case {
    const char* text;
    uint8_t attribute;
    bool wellFormed;
  };
  const std::vector<Case> cases = {
      {"W/N", 0x07, true},    {"N/W", 0x70, true},   {"W+/B", 0x1F, true},
      {"GR+/BG", 0x3E, true}, {"RB/GR", 0x65, true}, {"N+", 0x08, true},
      {"n+", 0x08, true},     {"w+/r", 0x4F, true},  {"BG/N", 0x03, true},
      {"GR+", 0x0E, true},  // a foreground alone, on black
      {"W*", 0x87, true},     {"W/B*", 0x97, true},  {"W+/N*", 0x8F, true},
      {" W/B  ", 0x17, true},  // blanks around
      {"W/B+", 0x1F, true},    // "+" makes the foreground bright wherever it stands
      {"WR/B", 0x17, true},    // letters add up to at most white
      {"B/R+G", 0x69, false},  // a letter after the marks
      {"X/U", 0x00, false},    // not colour letters: black
      {"W/", 0x07, false},    {"/B", 0x10, false},   {"W/B/R", 0x57, false},
  };
  for (const Case& c : cases) {
    const ColourText read = readColourText(c.text);
    EXPECT_TRUE(read.given) << c.text;
    EXPECT_EQ(read.pair.attribute(), c.attribute) << c.text;
    EXPECT_EQ(read.wellFormed, c.wellFormed) << c.text;
    EXPECT_EQ(readColourPair(c.text).has_value(), c.wellFormed) << c.text;
  }
  EXPECT_FALSE(readColourText("   ").given);
  EXPECT_FALSE(readColourPair("").has_value());
}

TEST(ColourText, ASettingGivesThePairsItNamesAndLeavesTheOthers) {
  const ColourSetting setting = readColourSetting("W/B,,N/W");
  EXPECT_EQ(setting.standard(), "W/B"_pair);
  EXPECT_FALSE(setting.enhanced().has_value());
  EXPECT_EQ(setting.pair(ColourSetting::kBorder), "N/W"_pair);
  EXPECT_EQ(setting.text(), "W/B,,N/W");

  EXPECT_EQ(readColourSetting(",N/W").text(), ",N/W");
  EXPECT_TRUE(readColourSetting("").empty());
  EXPECT_EQ(readColourSetting("X,X,X,X,X,W/B").text(), "N,N,N,N,N");  // a sixth is left out
  EXPECT_TRUE(wellFormedColourSetting("B/BG,W/B,,,N/BG"));
  EXPECT_FALSE(wellFormedColourSetting("B/BG,W/Q"));
  EXPECT_FALSE(wellFormedColourSetting(","));

  EXPECT_EQ("W/N,N/W,N/N,N/N,N/W"_colours.overlaid("GR+/B"_colours),
            "GR+/B,N/W,N/N,N/N,N/W"_colours);
  EXPECT_EQ("W/N,N/W,N/N,N/N,N/W"_colours.firstTwo(), "W/N,N/W"_colours);
}

TEST(ColourText, PairsTurnRoundAndLendTheirBackgrounds) {
  EXPECT_EQ("BG/N"_pair.inverted(), "N/BG"_pair);
  EXPECT_EQ("B/BG,W/B"_colours.enhancedOrInverted(), "W/B"_pair);
  EXPECT_EQ("B/W"_colours.enhancedOrInverted(), "W/B"_pair);
  // A foreground alone turns into that colour behind black, bright as it was.
  EXPECT_EQ("GR+"_colours.enhancedOrInverted(), ColourPair(Hue::Black, Hue::Brown, true));
  EXPECT_EQ(ColourSetting().enhancedOrInverted(), "N/N"_pair);
  EXPECT_EQ("GR+"_pair.onBackgroundOf("W/B"_pair), "GR+/B"_pair);
  EXPECT_EQ("GR+/RB"_pair.onBackgroundOf("B/BG"_pair).text(), "GR+/BG");
}

TEST(ColourText, APairIsWrittenAsItReads) {
  for (const char* text : {"BG+/B", "GR+", "N/W*", "W+*", "RB/GR", "N/N"}) {
    const ColourText read = readColourText(text);
    EXPECT_EQ(read.pair.text(), text);
    EXPECT_EQ(readColourText(read.pair.text()).pair, read.pair) << text;
  }
  EXPECT_EQ(readColourText("bg+/b").pair.text(), "BG+/B");
}

}  // namespace
}  // namespace ql
