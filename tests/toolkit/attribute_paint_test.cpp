// Painting colours: a pair, brightening and dimming, and the cells it may touch.
#include "toolkit/attribute_paint.h"

#include <gtest/gtest.h>

#include <vector>

namespace ql {
namespace {

class AttributePaint : public ::testing::Test {
 protected:
  // Every cell gets its own character and attribute 0x07, so any stray change shows.
  void SetUp() override {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        screen.put(r, c, Cell{static_cast<uint8_t>('A' + (r + c) % 26), 0x07});
    before = screen.cells();
  }

  // The cells whose attribute changed, as row*100+col.
  std::vector<int> changed() const {
    std::vector<int> out;
    const auto& now = screen.cells();
    for (size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(now[i].ch, before[i].ch) << "character touched at " << i;
      if (now[i].attr != before[i].attr)
        out.push_back(static_cast<int>(i / kCols * 100 + i % kCols));
    }
    return out;
  }

  Screen screen;
  std::array<Cell, kRows * kCols> before;
};

TEST_F(AttributePaint, PaintsExactlyOneCell) {
  paintPair(screen, {5, 10, 5, 10}, "W+/R"_pair);
  EXPECT_EQ(changed(), std::vector<int>({510}));
  EXPECT_EQ(screen.at(5, 10).attr, 0x4F);
}

TEST_F(AttributePaint, PaintsOnlyTheTopRowWhenBottomIsAboveTop) {
  paintPair(screen, {23, 32, 2, 33}, "GR+/B"_pair);
  EXPECT_EQ(changed(), std::vector<int>({2332, 2333}));
  EXPECT_EQ(screen.at(23, 32).attr, 0x1E);
}

TEST_F(AttributePaint, PaintsARectangle) {
  paintPair(screen, {1, 2, 2, 3}, "N+"_pair);
  EXPECT_EQ(changed(), std::vector<int>({102, 103, 202, 203}));
}

TEST_F(AttributePaint, ClipsAtTheScreenEdgeAndReadsCoordinatesAsBytes) {
  paintPair(screen, {24, 78, 30, 200}, "W/B"_pair);
  EXPECT_EQ(changed(), std::vector<int>({2478, 2479}));
  paintPair(screen, {256 + 3, 256 + 4, 256 + 3, 256 + 4}, "W/B"_pair);  // 259 is byte 3
  EXPECT_EQ(changed(), std::vector<int>({304, 2478, 2479}));
  paintPair(screen, {-1, 0, -1, 5}, "W/B"_pair);  // row 255: off the screen
  EXPECT_EQ(changed().size(), 3u);
}

TEST_F(AttributePaint, BrighteningAndDimmingSpareProtectedAttributes) {
  struct Case {
    uint8_t before;
    bool bright;
    uint8_t after;
  };
  const std::vector<Case> cases = {
      {0x07, true, 0x0F},  {0x0F, true, 0x0F},  {0x80, true, 0x80},  {0x17, true, 0x1F},
      {0x0F, false, 0x07}, {0x19, false, 0x19}, {0x08, false, 0x08}, {0x80, false, 0x80},
      {0x7F, false, 0x7F}, {0x1F, false, 0x17}, {0x88, false, 0x80}, {0x07, false, 0x07},
  };
  for (const Case& c : cases) {
    screen.setAttr(0, 0, c.before);
    if (c.bright)
      brighten(screen, {0, 0, 0, 0});
    else
      dim(screen, {0, 0, 0, 0});
    EXPECT_EQ(screen.at(0, 0).attr, c.after) << std::hex << int(c.before) << " " << c.bright;
  }
}

}  // namespace
}  // namespace ql
