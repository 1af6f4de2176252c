#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace ql {
namespace {

TEST(Screen, SetColourChangesOnlyTheNamedPairs) {
  Screen s;
  s.setColour("BG/N,N/BG"_colours);
  EXPECT_EQ(s.colour(), "BG/N,N/BG,N/N,N/N,N/W"_colours);
  s.setColour("w/b"_colours);
  EXPECT_EQ(s.colour(), "W/B,N/BG,N/N,N/N,N/W"_colours);
  EXPECT_EQ(s.standardAttr(), 0x17);
  EXPECT_EQ(s.enhancedAttr(), 0x30);
}

TEST(Screen, WritesAreClippedToTheScreen) {
  Screen s;
  s.write(24, 78, "abcd", 0x1F);
  s.write(-1, 0, "x", 0x1F);
  s.write(3, -2, "xyz", 0x1F);
  EXPECT_EQ(s.at(24, 79).ch, 'b');
  EXPECT_EQ(s.at(3, 0).ch, 'z');
  s.clear(-5, -5, 100, 100);
  EXPECT_EQ(s.at(24, 79).ch, ' ');
}

TEST(Screen, SaveRestoreRoundTripsAndShortImagesRestoreWhatTheyCover) {
  Screen s;
  s.write(2, 2, "hello", 0x1E);
  std::string img = s.save(2, 2, 3, 6);
  ASSERT_EQ(img.size(), 20u);
  s.clearAll();
  s.restore(2, 2, 3, 6, img);
  EXPECT_EQ(s.text(2, 2, 6), "hello");
  EXPECT_EQ(s.at(2, 2).attr, 0x1E);
  s.clearAll();
  s.restoreImage(img.substr(0, 4));
  EXPECT_EQ(s.text(0, 0, 2), "he ");
}

TEST(Screen, ScrollUpAndDownBlankTheFreedRow) {
  Screen s;
  for (int r = 0; r < 4; ++r) s.say(r, 0, std::string(1, static_cast<char>('a' + r)));
  s.scroll(0, 0, 3, 0, 1);
  EXPECT_EQ(screenText(s, 0, 0, 3, 0), "b\nc\nd\n ");
  s.scroll(0, 0, 3, 0, -1);
  EXPECT_EQ(screenText(s, 0, 0, 3, 0), " \nb\nc\nd");
}

}  // namespace
}  // namespace ql
