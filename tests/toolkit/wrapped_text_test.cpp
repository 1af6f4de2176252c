// Word-wrapped text: the wrapping rules, single lines and the display in a rectangle.
#include "toolkit/wrapped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/window_fixture.h"

namespace ql {
namespace {

struct WrapCase {
  const char* what;
  std::string text;
  int width;
  std::vector<std::string> lines;
};

TEST(WrapText, BreaksAtWordsAndKeepsHardBreaks) {
  const std::vector<WrapCase> cases = {
      {"fits", "one two", 10, {"one two"}},
      {"breaks at the last blank that fits", "one two three", 9, {"one two", "three"}},
      {"a blank just past the width", "abcd efgh", 4, {"abcd", "efgh"}},
      {"long word cut at the width", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"CR LF kept", "a\r\nb", 10, {"a", "b"}},
      {"lone LF and lone CR", "a\nb\rc", 10, {"a", "b", "c"}},
      {"leading break leaves a blank line", "\r\nx", 10, {"", "x"}},
      {"empty lines keep their place", "a\r\n\r\nb", 10, {"a", "", "b"}},
      {"soft break is a blank", "one\x8D\ntwo", 20, {"one two"}},
      {"0x8D alone is a character",
       "a\x8D"
       "b",
       20,
       {"a\x8D"
        "b"}},
      {"tabs to 4 columns", "a\tb\t\tc", 20, {"a   b       c"}},
      {"leading blanks kept", "   indented text", 12, {"   indented", "text"}},
      {"trailing blanks make no extra line", "ab   ", 2, {"ab"}},
      {"empty text", "", 5, {""}},
      {"no width", "abc", 0, {}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(wrapText(c.text, c.width), c.lines) << c.what;
}

TEST(WrapText, CentredMessageLandsOnTheSecondLine) {
  // A message box text: a break, then the message centred in one more column than
  // the interior has.
  const std::string text = "\r\n" + std::string(21, ' ') + "Exit to DOS?" + std::string(21, ' ');
  const auto lines = wrapText(text, 53);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1].find("Exit to DOS?"), 21u);
}

TEST(WrappedLine, IsPaddedToTheWidthAndBlankPastTheEnd) {
  const std::string text = "First line\r\nSecond";
  EXPECT_EQ(wrappedLine(text, 1), "First line" + std::string(68, ' '));
  EXPECT_EQ(wrappedLine(text, 2, 10), "Second    ");
  EXPECT_EQ(wrappedLine(text, 3, 10), std::string(10, ' '));
  EXPECT_EQ(wrappedLine(text, 0, 10), std::string(10, ' '));
  EXPECT_EQ(wrappedLine(std::string(100, 'x'), 2).substr(0, 22), std::string(22, 'x'));
}

class WrappedTextDisplay : public testing::WindowTest {
 protected:
  std::string patternRow(int r) const {
    std::string out;
    for (int c = 0; c < kCols; ++c) out.push_back(static_cast<char>(pattern[r * kCols + c].ch));
    return out;
  }
};

TEST_F(WrappedTextDisplay, WritesEveryCellOfTheRectangleAndNothingOutside) {
  console.screen.setColour("W/B"_colours);
  showWrappedText(console.screen, {3, 10, 5, 17}, "The quick brown fox jumps over the lazy dog");
  EXPECT_EQ(row(3, 10, 17), "The     ");
  EXPECT_EQ(row(4, 10, 17), "quick   ");
  EXPECT_EQ(row(5, 10, 17), "brown   ");  // the rest does not fit and is not shown
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      const bool inside = r >= 3 && r <= 5 && c >= 10 && c <= 17;
      if (inside) {
        EXPECT_EQ(attr(r, c), 0x17);
      } else {
        EXPECT_EQ(console.screen.at(r, c), pattern[r * kCols + c]) << r << "," << c;
      }
    }
}

TEST_F(WrappedTextDisplay, ARectangleOffTheScreenShowsOnlyItsVisiblePart) {
  const std::string above = console.screen.save(0, 0, 22, 79);
  showWrappedText(console.screen, {23, 75, 30, 90}, "abcdefghijklmnop");
  EXPECT_EQ(row(23, 75, 79), "abcde");
  EXPECT_EQ(row(24, 75, 79), "     ");
  EXPECT_EQ(row(23, 0, 74), std::string(patternRow(23)).substr(0, 75));
  showWrappedText(console.screen, {5, 5, 4, 10}, "nothing");  // no rows
  showWrappedText(console.screen, {-5, -20, -1, 10}, "nothing");
  EXPECT_EQ(console.screen.save(0, 0, 22, 79), above);
}

}  // namespace
}  // namespace ql
