#include "toolkit/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql {
namespace {

TEST(Centred, PadsBothSidesAlike) {
  struct Case {
    std::string text;
    int width;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Que-Lor ", 80, std::string(36, ' ') + "Que-Lor " + std::string(36, ' ')},
      {"abc", 80, std::string(38, ' ') + "abc" + std::string(38, ' ')},
      {"Exit to DOS?", 54, std::string(21, ' ') + "Exit to DOS?" + std::string(21, ' ')},
      {"longer than it", 4, "longer than it"},
      {"", 3, "  "},
      {"x", -10, "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(centred(c.text, c.width), c.expected) << c.text;
  EXPECT_EQ(centred("abc"), centred("abc", 80)) << "the screen's width unless told";
}

}  // namespace
}  // namespace ql
