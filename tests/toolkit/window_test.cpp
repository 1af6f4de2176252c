// Windows: frames, titles, shadows, tones, what they save and put back, the animations.
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/toolkit/window_fixture.h"
#include "toolkit/animation.h"
#include "toolkit/frame_style.h"
#include "toolkit/tone.h"

namespace ql {
namespace {

using Windows = testing::WindowTest;

constexpr uint8_t kBlueOnCyan = 0x31;  // "B/BG"

WindowOptions look(const char* colour, Frame frame = Frame::Single,
                   Animation animation = Animation::None, bool shadow = false, Tone tone = kSilent,
                   std::string title = "") {
  return {readColourSetting(colour), frame, animation, shadow, tone, std::move(title)};
}

TEST_F(Windows, SavesTheScreenUnderItAndItsShadowAndPutsItBack) {
  const std::string before = console.screen.save(9, 6, 14, 73);
  Window window(console, {9, 6, 13, 72},
                look("B/BG", Frame::DoubleTopBottom, Animation::None, true));
  EXPECT_EQ(window.savedArea(), (Rect{9, 6, 14, 73}));
  EXPECT_EQ(window.savedImage(), before);
  window.close();
  EXPECT_TRUE(screenIsPattern());
}

TEST_F(Windows, ShadowDarkensTheCellsRightAndBelowAndKeepsTheirCharacters) {
  Window window(console, {9, 6, 13, 72}, look("B/BG", Frame::Single, Animation::None, true));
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
        EXPECT_EQ(console.screen.at(r, c), pattern[r * kCols + c]) << r << "," << c;
      }
    }
}

TEST_F(Windows, NoShadowWhereItWouldLeaveTheScreen) {
  for (auto [br, rc] : {std::pair{24, 72}, std::pair{13, 79}}) {
    SetUp();
    Window window(console, {9, 6, br, rc}, look("B/BG", Frame::Single, Animation::None, true));
    EXPECT_EQ(window.savedArea(), (Rect{9, 6, br, rc}));
    EXPECT_EQ(window.savedImage().size(), static_cast<size_t>((br - 9 + 1) * (rc - 6 + 1)) * 2);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        if (r < 9 || r > br || c < 6 || c > rc) {
          EXPECT_EQ(console.screen.at(r, c), pattern[r * kCols + c]);
        }
  }
}

TEST_F(Windows, EveryFrameStyleWithItsTitleConnectors) {
  struct Style {
    Frame frame;
    std::vector<uint8_t>
        outline;  // top-left, top, top-right, right, bottom-right, bottom, bottom-left, left
    uint8_t left, right;
  };
  const std::vector<Style> styles = {
      {Frame::Single, {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3}, 0xB4, 0xC3},
      {Frame::Double, {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA}, 0xB9, 0xCC},
      {Frame::DoubleSides, {0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC4, 0xD3, 0xBA}, 0xB6, 0xC7},
      {Frame::DoubleTopBottom, {0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xCD, 0xD4, 0xB3}, 0xB5, 0xC6},
      {Frame::Solid, std::vector<uint8_t>(8, 0xDB), ' ', ' '},
      {Frame::LightShade, std::vector<uint8_t>(8, 0xB0), ' ', ' '},
      {Frame::MediumShade, std::vector<uint8_t>(8, 0xB1), ' ', ' '},
      {Frame::DarkShade, std::vector<uint8_t>(8, 0xB2), ' ', ' '},
  };
  for (const Style& s : styles) {
    SetUp();
    const int n = static_cast<int>(s.frame);
    Window window(console, {2, 10, 6, 30},
                  look("W/B", s.frame, Animation::None, false, kSilent, "Hi"));
    const std::vector<uint8_t> drawn = {ch(2, 10), ch(2, 11), ch(2, 30), ch(3, 30),
                                        ch(6, 30), ch(6, 11), ch(6, 10), ch(3, 10)};
    EXPECT_EQ(drawn, s.outline) << "frame " << n;
    // interior 19 wide, title 2: column 10 + (19 - 2) / 2 = 18
    EXPECT_EQ(ch(2, 18), s.left) << "frame " << n;
    EXPECT_EQ(row(2, 19, 20), "Hi");
    EXPECT_EQ(ch(2, 21), s.right) << "frame " << n;
    EXPECT_EQ(row(4, 11, 29), std::string(19, ' '));
  }
}

TEST_F(Windows, WithoutAFrameTheTitleStaysBetweenBlanks) {
  Window window(console, {2, 10, 6, 30},
                look("W/B", Frame::None, Animation::None, false, kSilent, "Hi"));
  EXPECT_EQ(row(2, 10, 30), std::string(8, ' ') + " Hi " + std::string(9, ' '));
  EXPECT_EQ(row(6, 10, 30), std::string(21, ' '));
}

TEST_F(Windows, LongTitleIsCutToFillTheInteriorExactly) {
  Window window(console, {2, 10, 6, 21},
                look("W/B", Frame::Double, Animation::None, false, kSilent, "A very long title"));
  // interior 10 wide: 8 characters between the connectors, from column 11 to 20
  EXPECT_EQ(row(2, 10, 21),
            "\xC9\xB9"
            "A very l"
            "\xCC\xBB");
}

TEST_F(Windows, DefaultsAreASingleFrameInTheColourInEffectAndNothingElse) {
  console.screen.setColour("GR+/B"_colours);
  Window window(console, {2, 10, 6, 30});
  EXPECT_EQ(window.savedArea(), (Rect{2, 10, 6, 30}));  // no shadow
  EXPECT_EQ(ch(2, 10), 0xDA);                           // single frame
  EXPECT_EQ(attr(4, 15), 0x1E);                         // the colour in effect
  EXPECT_EQ(row(2, 11, 29), std::string(19, '\xC4'));   // no title
  EXPECT_TRUE(console.tones().empty());
  EXPECT_EQ(backend.pauses(), 0);  // no animation
}

TEST_F(Windows, LeavesTheWindowColourInEffectAndTheCursorInside) {
  console.screen.setColour("W/N,N/W"_colours);
  Window first(console, {3, 4, 8, 20}, look("B/BG,W/B"));
  EXPECT_EQ(console.screen.colour().text().substr(0, 8), "B/BG,W/B");
  EXPECT_EQ(console.screen.cursorRow(), 4);
  EXPECT_EQ(console.screen.cursorCol(), 5);
  // "" is the colour in effect
  Window second(console, {10, 4, 12, 20}, look(""));
  EXPECT_EQ(attr(11, 10), kBlueOnCyan);
}

TEST_F(Windows, TonesSoundOnceWhenOpeningAndWhenClosing) {
  struct Case {
    Tone tone;
    std::vector<int> hz;
  };
  const std::vector<Case> cases = {
      {kSilent, {}},       {kLowTone, {13000}}, {kMidTone, {900}},
      {kHighTone, {9000}}, {Tone{440}, {440}},  {Tone{50}, {50}},
  };
  for (const Case& c : cases) {
    HeadlessBackend quiet;
    Console run(quiet);
    Window window(run, {2, 2, 5, 20}, look("W/B", Frame::Single, Animation::None, false, c.tone));
    EXPECT_EQ(quiet.tones(), c.hz) << "open " << c.tone.hz;
    window.close(Animation::None, c.tone);
    std::vector<int> twice = c.hz;
    twice.insert(twice.end(), c.hz.begin(), c.hz.end());
    EXPECT_EQ(quiet.tones(), twice) << "close " << c.tone.hz;
    for (const ToneRecord& t : run.tones()) EXPECT_EQ(t.ms, kToneTickMs);
  }
}

// Help topics store the look of their window as numbers.
TEST(StoredWindowLooks, NumbersNameTheirFrameToneAndAnimation) {
  const struct {
    double number;
    Frame frame;
  } frames[] = {
      {0, Frame::None},      {1, Frame::Single}, {2, Frame::Double}, {4, Frame::DoubleTopBottom},
      {8, Frame::DarkShade}, {9, Frame::None},   {1.5, Frame::None}, {-1, Frame::None}};
  for (const auto& f : frames) EXPECT_EQ(frameFromNumber(f.number), f.frame) << f.number;

  const struct {
    double number;
    int hz;
  } tones[] = {{0, 0},    {1, 13000}, {2, 900},
               {3, 9000}, {440, 440}, {50.9, 50},
               {-5, 0},   {1e7, 0},   {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& t : tones) EXPECT_EQ(toneFromNumber(t.number).hz, t.hz) << t.number;

  const struct {
    double number;
    Animation animation;
  } animations[] = {{0, Animation::None},
                    {1, Animation::Slow},
                    {2, Animation::Fast},
                    {7, Animation::Fast},
                    {-1, Animation::Fast}};
  for (const auto& a : animations)
    EXPECT_EQ(animationFromNumber(a.number), a.animation) << a.number;
}

TEST_F(Windows, AnimationsShowSeveralFramesAndEndOnTheSameScreen) {
  // The screen each animation ends on must be the one drawn at once.
  Window plain(console, {0, 0, 24, 79},
               look("W/B", Frame::Double, Animation::None, false, kSilent, "Full"));
  plain.keep();
  const auto atOnce = console.screen.cells();
  int slowMs = 0, fastMs = 0;
  for (Animation animation : {Animation::Slow, Animation::Fast}) {
    const bool slow = animation == Animation::Slow;
    SetUp();
    HeadlessBackend animated;
    Console run(animated);
    run.screen.restoreImage(console.screen.save(0, 0, 24, 79));  // any screen under it
    const std::string under = run.screen.save(0, 0, 24, 79);
    Window window(run, {0, 0, 24, 79},
                  look("W/B", Frame::Double, animation, false, kSilent, "Full"));
    EXPECT_EQ(run.screen.cells(), atOnce) << "slow " << slow;
    EXPECT_GE(animated.pauses(), 10) << "slow " << slow;
    EXPECT_LE(animated.pausedMs(), 150) << "slow " << slow;
    (slow ? slowMs : fastMs) = animated.pausedMs();

    const int opened = animated.pauses();
    window.close(animation);
    EXPECT_EQ(run.screen.save(0, 0, 24, 79), under) << "slow " << slow;
    EXPECT_GE(animated.pauses() - opened, 10) << "slow " << slow;
    EXPECT_LE(animated.pausedMs() - (slow ? slowMs : fastMs), 150);
  }
  EXPECT_GT(slowMs, fastMs);
}

TEST_F(Windows, ShrinkingShowsTheWindowGettingSmaller) {
  // Records the first shrunk frame: the window's corner is gone, its middle still there.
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
  Console run(recorder);
  run.screen.restoreImage(console.screen.save(0, 0, 24, 79));
  Window window(run, {5, 10, 15, 50}, look("W/B"));
  recorder.screen = &run.screen;
  recorder.first = pattern[5 * kCols + 10];
  window.close(Animation::Slow);
  EXPECT_TRUE(recorder.cornerRestored);
  EXPECT_TRUE(recorder.middleKept);
  EXPECT_EQ(run.screen.cells(), pattern);
}

TEST_F(Windows, PutsTheScreenBackOnceAndNeverWhenKept) {
  {
    Window window(console, {5, 10, 15, 50},
                  look("W/B", Frame::Single, Animation::None, false, kLowTone));
    Window moved(std::move(window));  // the screen under it goes with the window
    EXPECT_FALSE(window.isOpen());
    moved.close(Animation::None, kLowTone);
    EXPECT_TRUE(screenIsPattern());
    console.screen.say(10, 20, "drawn later");
    const auto drawn = console.screen.cells();
    moved.close(Animation::Slow, kLowTone);  // closed already: nothing
    EXPECT_EQ(console.screen.cells(), drawn);
  }  // nor when it goes out of scope
  EXPECT_EQ(row(10, 20, 30), "drawn later");
  EXPECT_EQ(backend.tones(), (std::vector<int>{13000, 13000}));

  SetUp();
  {
    Window window(console, {5, 10, 15, 50}, look("W/B"));
    window.keep();
    EXPECT_FALSE(window.isOpen());
  }
  EXPECT_EQ(ch(5, 10), 0xDA);  // the window stayed
}

TEST_F(Windows, NestedWindowsCloseInReverseOrder) {
  {
    Window outer(console, {2, 2, 20, 70}, look("W/B", Frame::Double, Animation::None, true));
    Window inner(console, {5, 30, 22, 78},
                 look("GR+/R", Frame::DoubleTopBottom, Animation::Fast, true, kSilent, "In"));
    inner.close(Animation::Fast);
  }
  EXPECT_TRUE(screenIsPattern());
}

TEST_F(Windows, OneRowWindowsAndWindowsOffTheScreenDoNoHarm) {
  for (auto [tr, lc, br, rc] :
       {std::array{3, 3, 3, 40}, std::array{-3, -5, 30, 90}, std::array{20, 70, 30, 95},
        std::array{-2000000000, -2000000000, 2000000000, 2000000000},
        std::array{30, 90, 40, 100}}) {
    SetUp();
    for (Animation animation : {Animation::None, Animation::Slow, Animation::Fast}) {
      Window window(console, {tr, lc, br, rc},
                    look("W/B", Frame::Single, animation, true, kSilent, "T"));
      window.close(animation);
      EXPECT_TRUE(screenIsPattern()) << tr << "," << lc << "," << br << "," << rc << " animation "
                                     << static_cast<int>(animation);
    }
  }
  // The saved area keeps to the screen.
  Window window(console, {-3, -5, 30, 90});
  EXPECT_EQ(window.savedArea(), (Rect{0, 0, 24, 79}));
}

}  // namespace
}  // namespace ql
