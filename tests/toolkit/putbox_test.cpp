// Window boxes: frames, titles, shadows, tones, the handle and the animations.
#include "toolkit/putbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/window_fixture.h"
#include "toolkit/pmaninit.h"
#include "toolkit/popbox.h"

namespace ql {
namespace {

using Boxes = testing::WindowTest;

constexpr uint8_t kBlueOnCyan = 0x31;  // "B/BG"

TEST_F(Boxes, HandleCarriesTheShadowAreaAndTheScreenUnderIt) {
  const std::string before = rt.screen.save(9, 6, 14, 73);
  const std::string handle = PUTBOX_(rt, 9, 6, 13, 72, "B/BG", BORDER_4, NOEXPLODE, true);
  EXPECT_EQ(handle.substr(0, 8), "09061473");
  EXPECT_EQ(handle.substr(8), before);
  POPBOX_(rt, handle);
  EXPECT_TRUE(screenIsPattern());
}

TEST_F(Boxes, ShadowDarkensTheCellsRightAndBelowAndKeepsTheirCharacters) {
  PUTBOX_(rt, 9, 6, 13, 72, "B/BG", BORDER_1, NOEXPLODE, true);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      const bool inWindow = r >= 9 && r <= 13 && c >= 6 && c <= 72;
      const bool inShadow = (c == 73 && r >= 10 && r <= 13) || (r == 14 && c >= 8 && c <= 73);
      if (inWindow) {
        EXPECT_EQ(attr(r, c), kBlueOnCyan) << r << "," << c;
      } else if (inShadow) {
        EXPECT_EQ(attr(r, c), 0x08) << r << "," << c;
        EXPECT_EQ(ch(r, c), pattern[r * kCols + c].ch) << r << "," << c;
      } else {
        EXPECT_EQ(rt.screen.at(r, c), pattern[r * kCols + c]) << r << "," << c;
      }
    }
}

TEST_F(Boxes, NoShadowWhereItWouldLeaveTheScreen) {
  for (auto [br, rc] : {std::pair{24, 72}, std::pair{13, 79}}) {
    SetUp();
    const std::string handle = PUTBOX_(rt, 9, 6, br, rc, "B/BG", BORDER_1, NOEXPLODE, true);
    char corners[9];
    std::snprintf(corners, sizeof corners, "0906%02d%02d", br, rc);
    EXPECT_EQ(handle.substr(0, 8), corners);
    EXPECT_EQ(handle.size(), 8u + static_cast<size_t>((br - 9 + 1) * (rc - 6 + 1)) * 2);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        if (r < 9 || r > br || c < 6 || c > rc) {
          EXPECT_EQ(rt.screen.at(r, c), pattern[r * kCols + c]);
        }
  }
}

TEST_F(Boxes, EveryFrameStyleWithItsTitleConnectors) {
  struct Style {
    int border;
    std::vector<uint8_t>
        frame;  // top-left, top, top-right, right, bottom-right, bottom, bottom-left, left
    uint8_t left, right;
  };
  const std::vector<Style> styles = {
      {1, {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3}, 0xB4, 0xC3},
      {2, {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA}, 0xB9, 0xCC},
      {3, {0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC4, 0xD3, 0xBA}, 0xB6, 0xC7},
      {4, {0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xCD, 0xD4, 0xB3}, 0xB5, 0xC6},
      {5, std::vector<uint8_t>(8, 0xDB), ' ', ' '},
      {6, std::vector<uint8_t>(8, 0xB0), ' ', ' '},
      {7, std::vector<uint8_t>(8, 0xB1), ' ', ' '},
      {8, std::vector<uint8_t>(8, 0xB2), ' ', ' '},
  };
  for (const Style& s : styles) {
    SetUp();
    PUTBOX_(rt, 2, 10, 6, 30, "W/B", s.border, NOEXPLODE, false, NOTONE, "Hi");
    const std::vector<uint8_t> drawn = {ch(2, 10), ch(2, 11), ch(2, 30), ch(3, 30),
                                        ch(6, 30), ch(6, 11), ch(6, 10), ch(3, 10)};
    EXPECT_EQ(drawn, s.frame) << "border " << s.border;
    // WIDE 19, title 2: column 10 + (19 - 2) / 2 = 18
    EXPECT_EQ(ch(2, 18), s.left) << "border " << s.border;
    EXPECT_EQ(row(2, 19, 20), "Hi");
    EXPECT_EQ(ch(2, 21), s.right) << "border " << s.border;
    EXPECT_EQ(row(4, 11, 29), std::string(19, ' '));
  }
}

TEST_F(Boxes, UnknownBorderDrawsNoFrameAndBorderZeroKeepsTheTitleBetweenBlanks) {
  for (const Value& border : {Value(0), Value(9), Value(1.5), Value(-1)}) {
    SetUp();
    PUTBOX_(rt, 2, 10, 6, 30, "W/B", border, NOEXPLODE, false, NOTONE, "Hi");
    EXPECT_EQ(row(2, 10, 30), std::string(8, ' ') + " Hi " + std::string(9, ' '));
    EXPECT_EQ(row(6, 10, 30), std::string(21, ' '));
  }
}

TEST_F(Boxes, LongTitleIsCutToFillTheInteriorExactly) {
  PUTBOX_(rt, 2, 10, 6, 21, "W/B", BORDER_2, NOEXPLODE, false, NOTONE, "A very long title");
  // WIDE 10: 8 characters between the connectors, from column 11 to 20
  EXPECT_EQ(row(2, 10, 21),
            "\xC9\xB9"
            "A very l"
            "\xCC\xBB");
}

TEST_F(Boxes, OptionsOfTheWrongTypeTakeTheirDefaults) {
  rt.screen.setColour("GR+/B");
  const std::string handle = PUTBOX_(rt, 2, 10, 6, 30, 5, "two", true, "yes", true, 7);
  EXPECT_EQ(handle.substr(0, 8), "02100630");          // no shadow
  EXPECT_EQ(ch(2, 10), 0xDA);                          // single frame
  EXPECT_EQ(attr(4, 15), 0x1E);                        // the current colour
  EXPECT_EQ(row(2, 11, 29), std::string(19, '\xC4'));  // no title
  EXPECT_TRUE(rt.tones().empty());
  EXPECT_EQ(backend.pauses(), 0);  // no animation
}

TEST_F(Boxes, LeavesTheWindowColourCurrentAndTheCursorInside) {
  rt.screen.setColour("W/N,N/W");
  PUTBOX_(rt, 3, 4, 8, 20, "B/BG,W/B");
  EXPECT_EQ(rt.screen.colour().substr(0, 8), "B/BG,W/B");
  EXPECT_EQ(rt.screen.cursorRow(), 4);
  EXPECT_EQ(rt.screen.cursorCol(), 5);
  // "" is the current colour
  PUTBOX_(rt, 10, 4, 12, 20, "");
  EXPECT_EQ(attr(11, 10), kBlueOnCyan);
}

TEST_F(Boxes, TonesSoundOnceWhenOpeningAndWhenClosing) {
  struct Case {
    Value option;
    std::vector<int> hz;
  };
  const std::vector<Case> cases = {
      {Value(NOTONE), {}},     {Value(LOTONE), {13000}}, {Value(MIDTONE), {900}},
      {Value(HITONE), {9000}}, {Value(440), {440}},      {Value(50), {50}},
      {Value(-5), {}},         {Value("3"), {}},
  };
  for (const Case& c : cases) {
    HeadlessBackend quiet;
    Runtime run(quiet);
    const std::string handle =
        PUTBOX_(run, 2, 2, 5, 20, "W/B", BORDER_1, NOEXPLODE, false, c.option);
    EXPECT_EQ(quiet.tones(), c.hz) << "open " << c.option.num();
    POPBOX_(run, handle, NOEXPLODE, c.option);
    std::vector<int> twice = c.hz;
    twice.insert(twice.end(), c.hz.begin(), c.hz.end());
    EXPECT_EQ(quiet.tones(), twice) << "close " << c.option.num();
  }
}

TEST_F(Boxes, AnimationsShowSeveralFramesAndEndOnTheSameScreen) {
  // The screen each option ends on must be the one drawn at once.
  PUTBOX_(rt, 0, 0, 24, 79, "W/B", BORDER_2, NOEXPLODE, false, NOTONE, "Full");
  const auto atOnce = rt.screen.cells();
  int slowMs = 0, fastMs = 0;
  for (int mode : {SLOWXPLODE, FASTXPLODE}) {
    SetUp();
    HeadlessBackend animated;
    Runtime run(animated);
    run.screen.restoreImage(rt.screen.save(0, 0, 24, 79));  // any screen under it
    const std::string handle =
        PUTBOX_(run, 0, 0, 24, 79, "W/B", BORDER_2, mode, false, NOTONE, "Full");
    EXPECT_EQ(run.screen.cells(), atOnce) << "mode " << mode;
    EXPECT_GE(animated.pauses(), 10) << "mode " << mode;
    EXPECT_LE(animated.pausedMs(), 150) << "mode " << mode;
    (mode == SLOWXPLODE ? slowMs : fastMs) = animated.pausedMs();

    const int opened = animated.pauses();
    const auto under = handle.substr(8);
    POPBOX_(run, handle, mode);
    EXPECT_EQ(run.screen.save(0, 0, 24, 79), under) << "mode " << mode;
    EXPECT_GE(animated.pauses() - opened, 10) << "mode " << mode;
    EXPECT_LE(animated.pausedMs() - (mode == SLOWXPLODE ? slowMs : fastMs), 150);
  }
  EXPECT_GT(slowMs, fastMs);
}

TEST_F(Boxes, ShrinkingShowsTheWindowGettingSmaller) {
  const std::string handle = PUTBOX_(rt, 5, 10, 15, 50, "W/B", BORDER_1);
  // Record the first shrunk frame: the window's corner is gone, its middle still there.
  struct Recorder : HeadlessBackend {
    void pause(int ms) override {
      HeadlessBackend::pause(ms);
      if (!screen) return;
      if (frames++ == 0) {
        cornerRestored = screen->at(5, 10) == first;
        middleKept = screen->at(10, 30).attr == 0x17;
      }
    }
    const Screen* screen = nullptr;
    Cell first;
    int frames = 0;
    bool cornerRestored = false, middleKept = false;
  } recorder;
  Runtime run(recorder);
  run.screen.restoreImage(rt.screen.save(0, 0, 24, 79));
  recorder.screen = &run.screen;
  recorder.first = pattern[5 * kCols + 10];
  POPBOX_(run, handle, SLOWXPLODE);
  EXPECT_TRUE(recorder.cornerRestored);
  EXPECT_TRUE(recorder.middleKept);
  EXPECT_EQ(run.screen.cells(), pattern);
}

TEST_F(Boxes, AHandleTooShortRestoresNothing) {
  PUTBOX_(rt, 5, 10, 15, 50, "W/B");
  const auto drawn = rt.screen.cells();
  for (const char* bad : {"", "?", "0102030"}) {
    POPBOX_(rt, bad, SLOWXPLODE, LOTONE);
    EXPECT_EQ(rt.screen.cells(), drawn);
  }
  EXPECT_TRUE(rt.tones().empty());
}

TEST_F(Boxes, NestedWindowsCloseInReverseOrder) {
  const std::string outer = PUTBOX_(rt, 2, 2, 20, 70, "W/B", BORDER_2, NOEXPLODE, true);
  const std::string inner =
      PUTBOX_(rt, 5, 30, 22, 78, "GR+/R", BORDER_4, FASTXPLODE, true, NOTONE, "In");
  POPBOX_(rt, inner, FASTXPLODE);
  POPBOX_(rt, outer);
  EXPECT_TRUE(screenIsPattern());
}

TEST_F(Boxes, OneRowWindowsAndWindowsOffTheScreenDoNoHarm) {
  for (auto [tr, lc, br, rc] :
       {std::array{3, 3, 3, 40}, std::array{-3, -5, 30, 90}, std::array{20, 70, 30, 95},
        std::array{-2000000000, -2000000000, 2000000000, 2000000000},
        std::array{30, 90, 40, 100}}) {
    SetUp();
    for (int mode : {NOEXPLODE, SLOWXPLODE, FASTXPLODE}) {
      const std::string handle =
          PUTBOX_(rt, tr, lc, br, rc, "W/B", BORDER_1, mode, true, NOTONE, "T");
      POPBOX_(rt, handle, mode);
      EXPECT_TRUE(screenIsPattern())
          << tr << "," << lc << "," << br << "," << rc << " mode " << mode;
    }
  }
  // The handle keeps to the screen, so its two-digit coordinates always hold.
  EXPECT_EQ(PUTBOX_(rt, -3, -5, 30, 90).substr(0, 8), "00002479");
}

}  // namespace
}  // namespace ql
