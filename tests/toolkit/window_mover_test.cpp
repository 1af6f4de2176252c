#include "toolkit/window_mover.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "toolkit/window.h"

namespace ql {
namespace {

class WindowMoverTest : public ::testing::Test {
 protected:
  WindowMoverTest() {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        console.screen.put(r, c, Cell{static_cast<uint8_t>('a' + (r * 7 + c) % 26), 0x1E});
    under = console.screen.save(0, 0, kRows - 1, kCols - 1);
    underCells = console.screen.cells();
    console.screen.setColour("W/B,GR+/R"_colours);
  }

  int beeps() const {
    int n = 0;
    for (const auto& t : console.tones()) n += t.hz == 220 && t.ms == 55;
    return n;
  }

  HeadlessBackend backend;
  Console console{backend};
  std::string under;  // the screen before the window opened
  std::array<Cell, kRows * kCols> underCells;
};

TEST_F(WindowMoverTest, MoveResizeAndZoom) {
  struct Case {
    const char* name;
    Rect frame;
    std::vector<int> keys;  // before Enter ends the mode
    Rect after;
    int beeps;
  } cases[] = {
      {"up at the top edge", {0, 2, 19, 77}, {key::kUp}, {0, 2, 19, 77}, 1},
      {"down at the bottom edge", {5, 2, 24, 77}, {key::kDown}, {5, 2, 24, 77}, 1},
      {"left at the left edge", {2, 0, 21, 75}, {key::kLeft}, {2, 0, 21, 75}, 1},
      {"right at the right edge", {2, 4, 21, 79}, {key::kRight}, {2, 4, 21, 79}, 1},
      {"moves",
       {2, 2, 21, 77},
       {key::kUp, key::kLeft, key::kLeft, key::kDown, key::kDown, key::kRight},
       {3, 1, 22, 76},
       0},
      {"grow", {2, 5, 21, 77}, {key::kPgUp}, {1, 2, 21, 77}, 0},
      {"grow at 0,0", {0, 0, 19, 70}, {key::kPgUp}, {0, 0, 19, 70}, 1},
      {"shrink", {2, 2, 21, 77}, {key::kPgDn}, {3, 4, 21, 77}, 0},
      {"shrink at both limits", {5, 3, 12, 60}, {key::kPgDn, key::kPgDn}, {5, 5, 12, 60}, 1},
      {"zoom, zoom again", {4, 4, 20, 70}, {key::kHome, key::kHome}, {0, 0, 24, 79}, 1},
      {"zoom and back", {4, 4, 20, 70}, {key::kHome, key::kEnd}, {4, 4, 20, 70}, 0},
      {"end at the first place", {4, 4, 20, 70}, {key::kEnd}, {4, 4, 20, 70}, 1},
      {"end after resizes",
       {4, 4, 20, 70},
       {key::kPgDn, key::kPgUp, key::kPgUp, key::kDown, key::kEnd},
       {4, 4, 20, 70},
       0},
      {"keys without a meaning", {4, 4, 20, 70}, {'x', key::kF1}, {4, 4, 20, 70}, 0},
  };
  for (const auto& c : cases) {
    // The window as the list draws it, over the untouched screen.
    console.screen.restoreImage(under);
    const Rect& f = c.frame;
    console.screen.clear(f.top, f.left, f.bottom, f.right);
    drawFrame(console.screen, f, Frame::Single);
    WindowPlace place;
    place.frame = place.first = place.beforeZoom = f;
    place.minInnerWidth = place.innerWidth();
    const MoverLooks looks{"W/B,GR+/R"_colours, false, false,
                           [&] { drawFrame(console.screen, place.frame, Frame::Single); }};

    const int beepsBefore = beeps();
    const int discardsBefore = backend.discards();
    for (int k : c.keys) backend.keys({k});
    backend.keys({key::kEnter});
    moveAndResize(console, place, under, looks);

    EXPECT_EQ(place.frame, c.after) << c.name;
    EXPECT_EQ(beeps() - beepsBefore, c.beeps) << c.name;
    // A beep clears the type-ahead.
    EXPECT_EQ(backend.discards() - discardsBefore, c.beeps) << c.name;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.name;
    // The window stands at its new place, and around it the screen is as it was.
    const Rect& a = c.after;
    const Screen& s = console.screen;
    EXPECT_EQ(s.at(a.top, a.left).ch, 0xDA) << c.name;
    EXPECT_EQ(s.at(a.bottom, a.right).ch, 0xD9) << c.name;
    for (int r = 0; r < kRows; ++r)
      for (int col = 0; col < kCols; ++col) {
        if (r >= a.top && r <= a.bottom && col >= a.left && col <= a.right) continue;
        ASSERT_EQ(s.at(r, col), underCells[static_cast<size_t>(r * kCols + col)])
            << c.name << " at " << r << "," << col;
      }
  }
}

}  // namespace
}  // namespace ql
