#include "toolkit/browse_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/database.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "tests/support/temp_dir.h"
#include "tests/toolkit/browse_tables.h"

namespace ql {
namespace {

using testing_support::items;

constexpr uint8_t kStd = 0x17;
constexpr uint8_t kHi = 0x4E;
constexpr const char* kArrows = "\x19\x18";

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class BrowseWindowTest : public ::testing::Test {
 protected:
  BrowseWindowTest() {
    backend.recordScreens(true);
    db.setHideDeleted(true);
    console.screen.setColour("W/N,N/W"_colours);
    testing_support::openBrowseTable(db, items(30));
    // The symptom list's window, as tests change it.
    options.colour = "W/B,GR+/R"_colours;
    options.frame = Frame::DoubleTopBottom;
    options.title = " Symptoms ";
    options.hints = {"F1=Help", "Enter=Ailments", "F=Find"};
    options.onKey = [this](int k) {
      keysSeen.push_back(k);
      return onKey ? onKey(k) : BrowseAnswer::Resume;
    };
  }

  void run(Rect frame = {2, 2, 21, 77}) {
    const BrowseLine line = [this] { return db.currentArea()->field("LINE").str(); };
    EXPECT_TRUE(runBrowseWindow(console, db, *db.currentArea(), frame, line, options).ok());
  }
  const std::vector<Screen>& screens() const { return backend.screensAtWaits(); }

  testing_support::TempDir dir;
  HeadlessBackend backend;
  Console console{backend};
  db::Database db{dir.path()};
  BrowseWindowOptions options;
  std::vector<int> keysSeen;
  std::function<BrowseAnswer(int)> onKey;
};

TEST_F(BrowseWindowTest, SymptomListWindowLayoutAndRestore) {
  Screen& screen = console.screen;
  for (int r = 0; r < kRows; ++r)
    screen.write(r, 0, std::string(kCols, static_cast<char>('a' + r)), 0x1E);
  screen.moveCursor(7, 9);
  screen.setCursorVisible(true);
  const std::string before = screen.save(0, 0, kRows - 1, kCols - 1);
  onKey = [&](int) {  // a handler that disturbs every setting
    screen.setColour("R/G,B/W"_colours);
    screen.setCursorVisible(true);
    return BrowseAnswer::Resume;
  };
  backend.keys({'x', key::kEsc});
  run();

  ASSERT_EQ(screens().size(), 2u);
  const Screen& s = screens()[0];
  const std::string footer =
      std::string(kArrows) + " PgU PgD ^PgU ^PgD Esc F1=Help Enter=Ailments F=Find ";
  ASSERT_EQ(footer.size(), 55u);
  EXPECT_EQ(s.text(20, 12, 66), footer);
  EXPECT_EQ(s.text(20, 3, 11), std::string(9, ' '));
  EXPECT_EQ(s.text(20, 67, 76), std::string(10, ' '));
  EXPECT_EQ(s.text(19, 2, 77), "\xC3" + std::string(74, '\xC4') + "\xB4");
  EXPECT_EQ(s.text(2, 34, 45), "\xB5 Symptoms \xC6");
  EXPECT_EQ(s.at(2, 2).ch, 0xD5);
  EXPECT_EQ(s.at(21, 77).ch, 0xBE);
  EXPECT_EQ(s.text(3, 3, 76), "Item 01" + std::string(67, ' '));
  EXPECT_EQ(s.at(3, 76).attr, kHi);
  EXPECT_EQ(s.text(18, 3, 9), "Item 16");
  EXPECT_EQ(s.at(18, 3).attr, kStd);
  // The handler's colour is undone before the list draws again.
  EXPECT_EQ(screens()[1].at(3, 3).attr, kHi);
  EXPECT_EQ(keysSeen, std::vector<int>{'x'});

  EXPECT_EQ(screen.save(0, 0, kRows - 1, kCols - 1), before);
  EXPECT_EQ(screen.colour(), "W/N,N/W,N/N,N/N,N/W"_colours);
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_EQ(screen.cursorRow(), 7);
  EXPECT_EQ(screen.cursorCol(), 9);
}

TEST_F(BrowseWindowTest, WithoutRestoreTheWindowStays) {
  options.restoreScreen = false;
  backend.keys({key::kEsc});
  run();
  EXPECT_EQ(console.screen.text(2, 34, 45), "\xB5 Symptoms \xC6");
  EXPECT_EQ(console.screen.text(3, 3, 9), "Item 01");
}

TEST(FooterLines, NamesWrapWithMore) {
  const std::vector<std::string> own = {kArrows, "PgU", "PgD", "^PgU", "^PgD", "Esc"};
  auto with = [&](std::vector<std::string> hints) {
    std::vector<std::string> names = own;
    names.insert(names.end(), hints.begin(), hints.end());
    return names;
  };
  const std::string arrows = kArrows;
  struct Case {
    const char* name;
    std::vector<std::string> names;
    int innerWidth;
    std::vector<std::string> lines;
  } cases[] = {
      {"one line, no M)ore", with({"F1=Help"}), 76, {arrows + " PgU PgD ^PgU ^PgD Esc F1=Help "}},
      {"three lines, each with M)ore",
       with({"F1=Help", "Enter=Ailments", "F=Find"}),
       29,
       {arrows + " PgU PgD ^PgU ^PgD M)ore", "Esc F1=Help M)ore", "Enter=Ailments F=Find M)ore"}},
      {"no hints", own, 29, {arrows + " PgU PgD ^PgU ^PgD M)ore", "Esc M)ore"}},
      {"a blank hint ends the names",
       with({"A=1", " ", "B=2"}),
       76,
       {arrows + " PgU PgD ^PgU ^PgD Esc A=1 "}},
  };
  for (const auto& c : cases) EXPECT_EQ(footerLines(c.names, c.innerWidth), c.lines) << c.name;

  // All 37 slots filled: the last line gets no M)ore; names past them are left out.
  std::vector<std::string> many;
  for (int i = 0; i < 31; ++i) many.emplace_back(1, static_cast<char>('a' + i % 26));
  const std::vector<std::string> full = footerLines(with(many), 29);
  ASSERT_GT(full.size(), 1u);
  EXPECT_EQ(full.back().find("M)ore"), std::string::npos);
  EXPECT_NE(full.front().find("M)ore"), std::string::npos);
  many.emplace_back("z");
  EXPECT_EQ(footerLines(with(many), 29), full);
}

TEST_F(BrowseWindowTest, MCyclesTheFooterLinesAndOtherwiseGoesToTheHandler) {
  backend.keys({'M', 'm', 'M', key::kEsc});
  run({2, 0, 21, 30});  // three footer lines
  ASSERT_EQ(screens().size(), 4u);
  const std::string expect[] = {std::string(kArrows) + " PgU PgD ^PgU ^PgD M)ore",
                                "Esc F1=Help M)ore", "Enter=Ailments F=Find M)ore",
                                std::string(kArrows) + " PgU PgD ^PgU ^PgD M)ore"};
  for (size_t i = 0; i < 4; ++i) {
    const std::string row = screens()[i].text(20, 1, 29);
    const size_t at = row.find_first_not_of(' ');
    EXPECT_EQ(rtrim(row.substr(at)), expect[i]) << i;
    EXPECT_EQ(static_cast<int>(at), (29 - static_cast<int>(expect[i].size())) / 2) << i;
  }
  EXPECT_TRUE(keysSeen.empty());

  // With one footer line, M and m are keys like any other.
  backend.keys({'M', 'm', key::kEsc});
  run({2, 0, 21, 77});
  EXPECT_EQ(keysSeen, (std::vector<int>{'M', 'm'}));
}

TEST_F(BrowseWindowTest, ColourSettingKeepsTwoPairs) {
  // What counts is the colour in effect while the list runs, as the handler sees it.
  struct Case {
    const char* given;
    const char* inEffect;
  } cases[] = {
      {"W/B,GR+/R,N/N,B/B", "W/B,GR+/R,N/N,N/N,N/W"},
      {"W/B,GR+/R,", "W/B,GR+/R,N/N,N/N,N/W"},
      {"W/B,GR+/R", "W/B,GR+/R,N/N,N/N,N/W"},
      {"W/B", "W/B,N/W,N/N,N/N,N/W"},
      // Left empty, the setting in force is used and cut the same way.
      {"", "W/N,N/W,N/N,N/N,N/W"},
  };
  ColourSetting seenColour;
  onKey = [&](int) {
    seenColour = console.screen.colour();
    return BrowseAnswer::Resume;
  };
  for (const auto& c : cases) {
    console.screen.setColour("W/N,N/W,N/N,N/N,N/W"_colours);
    options.colour = readColourSetting(c.given);
    backend.keys({'x', key::kEsc});
    run();
    EXPECT_EQ(seenColour, readColourSetting(c.inEffect)) << c.given;
  }
}

TEST_F(BrowseWindowTest, HandlerProtocol) {
  options.callWhenIdle = true;
  // Up at the first record, a letter, Enter, Alt-M in a window that does not move
  // (which nobody is told of), Down, then the handler itself ends the list.
  backend.keys({key::kUp, 'x', key::kEnter, key::kAltM, key::kDown, 'q'});
  onKey = [](int k) { return k == 'q' ? BrowseAnswer::Terminate : BrowseAnswer::Resume; };
  run();
  // Idle calls carry 0: before the first key and after a key the list handled.
  EXPECT_EQ(keysSeen, (std::vector<int>{0, key::kUp, 'x', key::kEnter, 0, 'q'}));
  EXPECT_EQ(backend.keysLeft(), 0u);
}

// Rows left to the caller above and below the list: blank in the window's colour, the
// list between them, and the caller's writing there survives the moves of the list.
TEST_F(BrowseWindowTest, RowsAboveAndBelowTheListAreTheCallers) {
  options.rowsAbove = 2;
  options.rowsBelow = 1;
  options.callWhenIdle = true;
  onKey = [this](int) {
    console.screen.say(3, 3, "advice");
    console.screen.say(18, 3, "detail of " + db.currentArea()->field("LINE").str());
    return BrowseAnswer::Resume;
  };
  backend.keys({key::kDown, key::kPgDn, key::kEsc});
  run();
  const Screen& first = screens()[0];
  EXPECT_EQ(first.text(3, 3, 8), "advice");
  EXPECT_EQ(rtrim(first.text(4, 3, 76)), "");
  EXPECT_EQ(first.at(4, 3).attr, kStd);
  EXPECT_EQ(first.text(5, 3, 9), "Item 01") << "the list begins under the rows above";
  EXPECT_EQ(first.at(5, 3).attr, kHi);
  EXPECT_EQ(first.text(17, 3, 9), "Item 13") << "and ends over the row below";
  EXPECT_EQ(first.text(18, 3, 19), "detail of Item 01");
  EXPECT_EQ(screens()[1].text(18, 3, 19), "detail of Item 02");
  EXPECT_EQ(screens()[2].text(6, 3, 9), "Item 15") << "a page is the rows between";
}

TEST_F(BrowseWindowTest, RepaintFromTheHandler) {
  backend.keys({key::kDown, key::kDown, 'g', key::kEsc});
  onKey = [this](int k) {
    if (k != 'g') return BrowseAnswer::Resume;
    EXPECT_TRUE(db.currentArea()->goTo(10).ok());
    return BrowseAnswer::Repaint;
  };
  run();
  const Screen& s = screens().back();
  EXPECT_EQ(s.text(3, 3, 9), "Item 08");  // Item 10 kept on the third row
  EXPECT_EQ(s.text(5, 3, 9), "Item 10");
  EXPECT_EQ(s.at(5, 3).attr, kHi);
}

TEST_F(BrowseWindowTest, FramesDividersAndTitles) {
  struct Case {
    Frame frame;
    uint8_t topLeft, line, topRight, side, bottomRight;
    uint8_t divLeft, divMid, divRight;
    uint8_t conLeft, conRight;
  } cases[] = {
      {Frame::Single, 0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC3, 0xC4, 0xB4, 0xB4, 0xC3},
      {Frame::Double, 0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCC, 0xCD, 0xB9, 0xB9, 0xCC},
      {Frame::DoubleSides, 0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC7, 0xC4, 0xB6, 0xB6, 0xC7},
      {Frame::DoubleTopBottom, 0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xC3, 0xC4, 0xB4, 0xB5, 0xC6},
      {Frame::Solid, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, ' ', ' '},
      {Frame::LightShade, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, ' ', ' '},
      {Frame::MediumShade, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, ' ', ' '},
      {Frame::DarkShade, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, ' ', ' '},
      {Frame::None, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.frame);
    options.frame = c.frame;
    options.title = "A title far too long to fit between the corners";
    backend.keys({key::kEsc});
    run({4, 10, 14, 50});  // inside 39 wide
    const Screen& s = screens().back();
    EXPECT_EQ(s.at(4, 10).ch, c.topLeft) << n;
    EXPECT_EQ(s.at(14, 30).ch, c.line) << n;
    EXPECT_EQ(s.at(4, 50).ch, c.topRight) << n;
    EXPECT_EQ(s.at(8, 50).ch, c.side) << n;
    EXPECT_EQ(s.at(14, 50).ch, c.bottomRight) << n;
    EXPECT_EQ(s.at(12, 10).ch, c.divLeft) << n;
    EXPECT_EQ(s.at(12, 30).ch, c.divMid) << n;
    EXPECT_EQ(s.at(12, 50).ch, c.divRight) << n;
    // The title is cut to 37 characters and with its connectors fills the interior.
    EXPECT_EQ(s.at(4, 11).ch, c.conLeft) << n;
    EXPECT_EQ(s.text(4, 12, 48), std::string("A title far too long to fit between t")) << n;
    EXPECT_EQ(s.at(4, 49).ch, c.conRight) << n;
  }
}

TEST_F(BrowseWindowTest, MovingShowsTheLabelsAndRebuildsTheListAroundTheCurrentRecord) {
  options.movable = true;
  backend.keys({key::kDown, key::kDown, key::kDown, key::kAltM, key::kRight, key::kPgDn,
                key::kEnter, key::kEsc});
  run();
  // A window that moves names Alt-M before Esc.
  const std::string footer = screens()[0].text(20, 3, 76);
  EXPECT_EQ(rtrim(footer.substr(footer.find_first_not_of(' '))),
            std::string(kArrows) + " PgU PgD ^PgU ^PgD Alt-M Esc F1=Help Enter=Ailments F=Find");
  // The screen at the first key of the mode: labels on the divider and footer rows.
  const Screen& drag = screens()[4];
  EXPECT_EQ(drag.text(19, 3 + (74 - 15) / 2, 3 + (74 - 15) / 2 + 14), " Move / Resize ");
  EXPECT_EQ(drag.at(19, 3 + (74 - 15) / 2).attr, 0x8F);
  EXPECT_EQ(drag.text(20, 3 + (74 - 27) / 2, 3 + (74 - 27) / 2 + 26),
            "\x1B\x18\x19\x1A PgU PgD Home End Enter");
  // After the move and a shrink: the window from (3, 5) to (21, 78), the record that was
  // current on the first row of the list.
  const Screen& after = screens().back();
  EXPECT_EQ(after.at(3, 5).ch, 0xD5);
  EXPECT_EQ(after.at(21, 78).ch, 0xBE);
  EXPECT_EQ(after.text(4, 6, 12), "Item 04");
  EXPECT_EQ(after.at(4, 6).attr, kHi);
  EXPECT_EQ(after.text(5, 6, 12), "Item 05");
  // The type-ahead is cleared as each list starts: before the mode and after it.
  EXPECT_EQ(backend.discards(), 2);
}

TEST_F(BrowseWindowTest, TheShadowFollowsTheMovedWindow) {
  console.screen.clearAll();
  for (int r = 0; r < kRows; ++r) console.screen.write(r, 0, std::string(kCols, 'x'), 0x1E);
  options.shadow = true;
  options.movable = true;
  backend.keys({key::kAltM, key::kRight, key::kEnter, key::kEsc});
  run({2, 2, 20, 70});
  const Screen& s = screens().back();
  EXPECT_EQ(s.at(10, 72).attr, 0x08);  // the column right of the moved window
  EXPECT_EQ(s.at(21, 10).attr, 0x08);  // the row below it
  EXPECT_EQ(s.at(21, 72).ch, 'x');
  EXPECT_EQ(s.at(21, 4).attr, 0x1E);  // the old shadow is gone
}

}  // namespace
}  // namespace ql
