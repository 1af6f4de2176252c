#include "toolkit/colour_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql {
namespace {

TEST(ColourText, TakesSettingsAndPairsApart) {
  struct Case {
    std::string (*fn)(std::string_view);
    const char* name;
    std::string in, expected;
  };
  const std::vector<Case> cases = {
      {foregroundOf, "foregroundOf", "B/BG,W/B", "B"},
      {backgroundOf, "backgroundOf", "B/BG,W/B", "BG"},
      {backgroundOf, "backgroundOf", "GR+", ""},
      {foregroundOf, "foregroundOf", "GR+", "GR+"},
      {standardPairOf, "standardPairOf", "BG/N,N/BG", "BG/N"},
      {standardPairOf, "standardPairOf", "W/B", "W/B"},
      {enhancedPairOf, "enhancedPairOf", "B/BG,W/B", "W/B"},
      {enhancedPairOf, "enhancedPairOf", "B/W", "W/B"},
      {enhancedPairOf, "enhancedPairOf", "GR+", "/GR+"},
      {enhancedPairOf, "enhancedPairOf", "W/N,N/W,N/N", "N/W"},
      {foregroundOf, "foregroundOf", "", ""},
      {backgroundOf, "backgroundOf", "", ""},
      {backgroundOf, "backgroundOf", "W+/B", "B"},
      {invertedPair, "invertedPair", "BG/N", "N/BG"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.expected) << c.name << "(" << c.in << ")";
}

}  // namespace
}  // namespace ql
