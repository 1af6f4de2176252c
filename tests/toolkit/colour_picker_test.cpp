// The colour picker: the chart, the mark, the sample, what it puts back and its cache.
#include "toolkit/colour_picker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keys.h"
#include "tests/support/temp_dir.h"

namespace ql {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

constexpr uint8_t kCell = 234;
constexpr uint8_t kMark = 15;

class ColourPicker : public ::testing::Test {
 protected:
  TempDir dir;
  HeadlessBackend backend;
  Console console{backend};
  std::vector<std::string> previews;  // the standard pair at every sample

  std::string cache() const { return dir.file(kChartCacheFile); }

  // The picker at (top, left) whose sample records the standard pair in effect.
  ColourPickerOptions options(int top, int left, const char* start, bool chart = true) {
    ColourPickerOptions o;
    o.top = top;
    o.left = left;
    o.start = readColourSetting(start);
    o.showChart = chart;
    o.cachePath = cache();
    o.sample = [this](ColourPair) {
      previews.push_back(console.screen.colour().standard()->text());
    };
    return o;
  }

  // Runs the picker until its key script is used up and leaves the screen as the
  // picker showed it while waiting for the next key.
  void runUntilKeysRunOut(int top, int left, const char* start, bool chart = true) {
    EXPECT_THROW(pickColour(console, options(top, left, start, chart)), Shutdown);
  }

  std::string pick(const char* start, std::initializer_list<int> keys) {
    backend.keys(keys);
    return pickColour(console, options(1, 1, start, false)).text();
  }
};

TEST(ColourChart, HoldsEveryPairButThePlainForegroundOnItsOwnBackground) {
  struct Case {
    int entry;
    const char* pair;
  } cases[] = {{1, "N+/N"},   {2, "W/N"},     {15, "GR+/N"},  {16, "N/W"},
               {17, "N+/W"},  {18, "W+/W"},   {33, "W/B"},    {45, "GR+/B"},
               {64, "W+/BG"}, {69, "BG+/BG"}, {120, "GR+/GR"}};
  const auto& chart = colourChart();
  for (const auto& c : cases) EXPECT_EQ(chart[c.entry - 1].text(), c.pair) << "entry " << c.entry;

  for (int row = 0; row < kChartRows; ++row) {
    const std::string bg = ColourPair::foregroundOnly(colourChartBackgrounds()[row]).text();
    EXPECT_EQ(chart[row * kChartCols + 2].text(), row < 2 ? "W+/" + bg : "W/" + bg) << "column 3";
    for (int col = 0; col < kChartCols; ++col)
      EXPECT_NE(chart[row * kChartCols + col].text(), bg + "/" + bg);
  }
}

TEST_F(ColourPicker, StartsOnTheStandardPairOrSafelyInsideTheChart) {
  struct Case {
    const char* start;
    const char* picked;  // Enter at once
  } cases[] = {
      {"w/b", "W/B"},         // lower case
      {"BG/N,N/BG", "BG/N"},  // only the standard pair counts: entry 8
      {"GR+", "N+/N"},        // no background: entry 1
      {"W/B   ", "W/B"},      // trailing blanks as exact comparison ignores them
      {"W/W", "N/W"},         // not in the chart: first cell of the W row
      {"RB/RB,W/N", "N/RB"},  // likewise for a later row
      {"W/B*", "N+/N"},       // a blinking pair is none of the chart's: first cell
      {"", "N+/N"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pick(c.start, {key::kEnter}), c.picked) << c.start;
    ASSERT_FALSE(previews.empty());
    EXPECT_EQ(previews.back(), c.picked) << c.start;
  }
  // A start outside the chart never walks out of it: Left from its first cell wraps.
  EXPECT_EQ(pick("W/W", {key::kLeft, key::kEnter}), "GR+/W");
}

TEST_F(ColourPicker, EveryCursorKeyMovesAndWrapsWithinTheChart) {
  struct Case {
    const char* start;
    int key;
    const char* picked;
  } cases[] = {
      {"W/B", key::kUp, "W+/W"},
      {"N+/N", key::kUp, "N/GR"},
      {"W/B", key::kDown, "W/G"},
      {"N/GR", key::kDown, "N+/N"},
      {"W/B", key::kLeft, "N+/B"},
      {"N/B", key::kLeft, "GR+/B"},
      {"W/B", key::kRight, "W+/B"},
      {"GR+/B", key::kRight, "N/B"},
      {"W/B", key::kPgUp, "W+/N"},
      {"W/B", key::kPgDn, "W/GR"},
      {"W/B", key::kHome, "N/B"},
      {"W/B", key::kEnd, "GR+/B"},
      {"W/B", key::kCtrlHome, "N+/N"},
      {"W/B", key::kCtrlEnd, "GR+/GR"},
      {"W/B", 'x', "W/B"},
      {"W/B", key::kF1, "W/B"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pick(c.start, {c.key, key::kEnter}), c.picked) << c.start << " key " << c.key;
}

TEST_F(ColourPicker, EscGivesTheWholeStartColourInUpperCase) {
  EXPECT_EQ(pick("w/b,n/w", {key::kDown, key::kRight, key::kEsc}), "W/B,N/W");
  EXPECT_EQ(pick("gr+", {key::kEsc}), "GR+");
}

TEST_F(ColourPicker, SamplesEveryCandidateInTheStandardPairOnly) {
  console.screen.setColour("B/BG,W/B"_colours);
  std::vector<std::string> settings, candidates;
  ColourPickerOptions o = options(1, 1, "W/B", false);
  o.sample = [&](ColourPair candidate) {
    settings.push_back(console.screen.colour().text());
    candidates.push_back(candidate.text());
  };
  backend.keys({key::kRight, 'q', key::kEnter});
  EXPECT_EQ(pickColour(console, o), "W+/B"_colours);
  EXPECT_EQ(settings, (std::vector<std::string>{"W/B,W/B,N/N,N/N,N/W", "W+/B,W/B,N/N,N/N,N/W",
                                                "W+/B,W/B,N/N,N/N,N/W"}));
  EXPECT_EQ(candidates, (std::vector<std::string>{"W/B", "W+/B", "W+/B"}));
}

TEST_F(ColourPicker, PutsBackColourCursorAndTheWindowArea) {
  for (bool chart : {true, false}) {
    console.screen.setColour("GR+/RB,W/B"_colours);
    for (int r = 0; r < kRows; ++r)
      console.screen.say(r, 0, std::string(kCols, static_cast<char>('a' + r)));
    console.screen.setCursorVisible(true);
    // A sample that draws all over the screen, also outside the window.
    ColourPickerOptions o = options(1, 1, "W/B", chart);
    o.sample = [this](ColourPair) {
      console.screen.clear(0, 0, 20, 40);
      EXPECT_FALSE(console.screen.cursorVisible());
    };
    const auto before = console.screen.cells();
    backend.keys({key::kDown, key::kEnter});
    pickColour(console, o);
    EXPECT_EQ(console.screen.colour(), "GR+/RB,W/B,N/N,N/N,N/W"_colours);
    EXPECT_TRUE(console.screen.cursorVisible());
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        bool inWindow = r >= 1 && r <= 14 && c >= 1 && c <= 19;
        if (inWindow) {
          EXPECT_EQ(console.screen.at(r, c), before[r * kCols + c]) << r << "," << c;
        }
      }
    EXPECT_EQ(console.screen.at(20, 40).ch, ' ') << "what the sample drew outside stays";
  }
}

TEST_F(ColourPicker, DrawsTheChartWindowAndMarksTheStartCell) {
  runUntilKeysRunOut(5, 10, "w/b");
  const Screen& s = console.screen;
  EXPECT_EQ(previews, (std::vector<std::string>{"W/B"}));
  // Double frame from (5,10) to (18,28), in bright white on black.
  EXPECT_EQ(s.at(5, 10), (Cell{0xC9, 0x0F}));
  EXPECT_EQ(s.at(18, 28), (Cell{0xBC, 0x0F}));
  EXPECT_EQ(s.at(5, 28).ch, 0xBB);
  EXPECT_EQ(s.at(18, 10).ch, 0xC8);
  EXPECT_EQ(s.text(15, 12, 27), " \x1B\x19\x18\x1A  = Change ");
  EXPECT_EQ(s.text(16, 12, 27), " Enter = Select ");
  EXPECT_EQ(s.text(17, 12, 27), " Esc   = Cancel ");
  EXPECT_EQ(s.at(15, 12).attr, 0x0F);
  EXPECT_EQ(s.text(14, 11, 27), std::string(17, ' ')) << "row tr+9 is empty";
  // Cells: entry 1 at (6,12), entry 120 at (13,26), each in its own pair.
  EXPECT_EQ(s.at(6, 12), (Cell{kCell, 0x08}));
  EXPECT_EQ(s.at(13, 26), (Cell{kCell, 0x6E}));
  EXPECT_EQ(s.at(6, 11).ch, ' ');
  EXPECT_EQ(s.at(6, 27).ch, ' ');
  // The mark on W/B: chart row 3, column 3 = screen (8,14), the pair blinking.
  EXPECT_EQ(s.at(8, 14), (Cell{kMark, 0x97}));
}

TEST_F(ColourPicker, MarkFollowsTheKeysAndPreviewsDrawingOverTheChartAreUndone) {
  ColourPickerOptions o = options(5, 10, "w/b");
  o.sample = [this](ColourPair) { console.screen.clear(1, 1, 24, 79); };
  backend.keys({key::kRight, key::kDown});
  EXPECT_THROW(pickColour(console, o), Shutdown);
  EXPECT_EQ(console.screen.at(8, 14), (Cell{kCell, 0x17})) << "left cell shows its pair again";
  EXPECT_EQ(console.screen.at(9, 15), (Cell{kMark, "W+/G*"_pair.attribute()}));
  EXPECT_EQ(console.screen.at(5, 10).ch, 0xC9) << "frame put back after the preview";
  EXPECT_EQ(console.screen.at(20, 40).ch, ' ');
}

TEST_F(ColourPicker, WithoutTheChartNothingIsDrawnAndNoCacheIsTouched) {
  writeFile(cache(), "not a memory file");
  runUntilKeysRunOut(1, 1, "W/B", false);
  for (int r = 0; r < kRows; ++r) EXPECT_EQ(console.screen.text(r), std::string(kCols, ' ')) << r;
  EXPECT_EQ(readFile(cache()), "not a memory file");
  std::filesystem::remove(cache());
  backend.keys({key::kRight, key::kEsc});
  pickColour(console, options(1, 1, "W/B", false));
  EXPECT_FALSE(std::filesystem::exists(cache()));
  EXPECT_EQ(previews.size(), 3u);
}

TEST_F(ColourPicker, CacheIsAOneVariableMemoryFileHoldingTheWindow) {
  backend.keys({key::kEsc});
  pickColour(console, options(2, 3, "W/B"));
  const std::string bytes = readFile(cache());
  const size_t image = kChartWindowHeight * kChartWindowWidth * 2;
  ASSERT_EQ(bytes.size(), 32 + image + 1 + 1);
  EXPECT_EQ(bytes.substr(0, 5), std::string("KBOX\0", 5));
  EXPECT_EQ(static_cast<uint8_t>(bytes[11]), 0xC3);
  EXPECT_EQ(static_cast<uint8_t>(bytes[16]) | static_cast<uint8_t>(bytes[17]) << 8, image + 1);
  EXPECT_EQ(bytes[32 + image], '\0');
  EXPECT_EQ(static_cast<uint8_t>(bytes.back()), 0x1A);

  // The image is the drawn window: shown at another corner it looks the same.
  TempDir fresh;
  HeadlessBackend otherBackend;
  Console other(otherBackend);
  ColourPickerOptions elsewhere;
  elsewhere.top = 6;
  elsewhere.left = 40;
  elsewhere.start = "W/B"_colours;
  elsewhere.cachePath = fresh.file(kChartCacheFile);
  EXPECT_THROW(pickColour(other, elsewhere), Shutdown);
  runUntilKeysRunOut(6, 40, "W/B");
  EXPECT_EQ(console.screen.save(6, 40, 19, 58), other.screen.save(6, 40, 19, 58));
}

TEST_F(ColourPicker, LaterCallsShowTheChartFromTheCache) {
  backend.keys({key::kEsc});
  pickColour(console, options(1, 1, "W/B"));
  // Replace the stored image by one of the same size: it is what the next call shows.
  std::string bytes = readFile(cache());
  for (size_t i = 32; i < bytes.size() - 2; i += 2) bytes[i] = 'Z';
  writeFile(cache(), bytes);
  runUntilKeysRunOut(1, 1, "GR+/GR");
  EXPECT_EQ(console.screen.at(1, 1).ch, 'Z');
  EXPECT_EQ(console.screen.at(2, 3).ch, 'Z');
  EXPECT_EQ(readFile(cache()), bytes) << "a readable cache is not rewritten";
}

TEST_F(ColourPicker, DamagedCacheIsRedrawnAndRewritten) {
  backend.keys({key::kEsc});
  pickColour(console, options(1, 1, "W/B"));
  const std::string good = readFile(cache());
  auto withLength = [&](unsigned len) {
    std::string b = good;
    b[16] = static_cast<char>(len & 0xFF);
    b[17] = static_cast<char>(len >> 8);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the image", good.substr(0, 300)},
      {"short image", withLength(101).substr(0, 32 + 101) + "\x1A"},
      {"longer image", withLength(1001) + std::string(480, 'x')},
      {"other variable", "KBOY" + good.substr(4)},
      {"not a character variable", good.substr(0, 11) + "\xCE" + good.substr(12)},
      {"garbage", std::string(566, '\x7F')},
  };
  for (const auto& c : cases) {
    writeFile(cache(), c.bytes);
    console.screen.clearAll();
    runUntilKeysRunOut(1, 1, "GR+/GR");
    EXPECT_EQ(console.screen.at(2, 3), (Cell{kCell, 0x08})) << c.what << ": chart drawn";
    EXPECT_EQ(console.screen.at(1, 1).ch, 0xC9) << c.what;
    EXPECT_EQ(readFile(cache()), good) << c.what << ": cache rewritten";
  }
  // A cache that cannot be read at all (a directory in its place) is drawn over too.
  std::filesystem::remove(cache());
  std::filesystem::create_directory(cache());
  runUntilKeysRunOut(1, 1, "GR+/GR");
  EXPECT_EQ(console.screen.at(2, 3), (Cell{kCell, 0x08}));
}

}  // namespace
}  // namespace ql
