#include "toolkit/databox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/runtime.h"
#include "tests/toolkit/browse_tables.h"
#include "toolkit/pmaninit.h"

namespace ql {
namespace {

using testing_support::BrowseDir;
using testing_support::items;

constexpr const char* kKolor = "W/B,GR+/R";
constexpr uint8_t kStd = 0x17;
constexpr uint8_t kHi = 0x4E;
constexpr const char* kArrows = "\x19\x18";

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

Value labels(std::initializer_list<const char*> texts) {
  Array a;
  for (const char* t : texts) a.push_back(Value(t));
  return Value(a);
}

// The arguments of a browser window over BROWSE.DBF; tests change what they need.
struct BoxArgs {
  int tr = 2, lc = 2, br = 21, rc = 77;
  Value colHead = Value("");
  Value exitProg = Value("exitp");
  Value kolor = Value(kKolor);
  Value border = Value(BORDER_4);
  Value exploding = Value(NOEXPLODE);
  Value shadowed = Value(NOSHADOW);
  Value title = Value(" Symptoms ");
  Value restore = Value(CLOSEBOX);
  Value resize = Value(NORESIZE);
  Value idleExit = Value(NOCALLFUNC);
  Value startKey = Value(""), stopKey = Value("");

  Args args() const {
    return {Value(tr),     Value(lc), Value(br), Value(rc), Value("LINE"), colHead,   exitProg,
            Value("cmds"), startKey,  stopKey,   kolor,     border,        exploding, shadowed,
            Value(NOTONE), title,     restore,   resize,    idleExit};
  }
};

class DataboxTest : public ::testing::Test {
 protected:
  DataboxTest() {
    backend.recordScreens(true);
    rt.db.setHideDeleted(true);
    rt.screen.setColour("W/N,N/W");
    rt.env.setPrivate("CMDS", labels({"F1=Help", "Enter=Ailments", "F=Find"}));
    rt.env.defineProc("EXITP", [this](Runtime& r, const Args& a) -> Value {
      exitKeys.push_back(r.env.lookup("EXITKEY").toInt());
      EXPECT_EQ(a.size(), 1u);
      if (!a.empty()) {
        EXPECT_EQ(a[0].toInt(), exitKeys.back());
      }
      EXPECT_EQ(r.env.lookup("BROWCODE").toInt(), RESUME);
      if (onExit) onExit(r, exitKeys.back());
      return Value("ignored");
    });
    testing_support::openBrowseTable(rt, dir.path(), items(30));
  }

  DataboxState run(const BoxArgs& a) {
    Databox box(rt);
    box.run(a.args());
    return box.state();
  }
  const std::vector<Screen>& screens() const { return backend.screensAtWaits(); }
  int beeps() const {
    int n = 0;
    for (const auto& t : rt.tones()) n += t.hz == 220 && t.ms == 55;
    return n;
  }

  BrowseDir dir;
  HeadlessBackend backend;
  Runtime rt{backend, dir.path()};
  std::vector<int> exitKeys;
  std::function<void(Runtime&, int)> onExit;
};

TEST_F(DataboxTest, SymptomListWindowLayoutAndRestore) {
  for (int r = 0; r < kRows; ++r)
    rt.screen.write(r, 0, std::string(kCols, static_cast<char>('a' + r)), 0x1E);
  rt.screen.moveCursor(7, 9);
  rt.screen.setCursorVisible(true);
  rt.settings.scoreboard = true;
  const std::string before = rt.screen.save(0, 0, kRows - 1, kCols - 1);
  onExit = [](Runtime& r, int) {  // an exit procedure that disturbs every setting
    r.screen.setColour("R/G,B/W");
    r.screen.setCursorVisible(true);
    r.settings.scoreboard = false;
  };
  backend.keys({'x', key::kEsc});
  run(BoxArgs{});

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
  // The exit procedure's colour is undone before the list draws again.
  EXPECT_EQ(screens()[1].at(3, 3).attr, kHi);
  EXPECT_EQ(exitKeys, std::vector<int>{'x'});

  EXPECT_EQ(rt.screen.save(0, 0, kRows - 1, kCols - 1), before);
  EXPECT_EQ(rt.screen.colour(), "W/N,N/W,N/N,N/N,N/W");
  EXPECT_TRUE(rt.screen.cursorVisible());
  EXPECT_TRUE(rt.settings.scoreboard);
  EXPECT_EQ(rt.screen.cursorRow(), 7);
  EXPECT_EQ(rt.screen.cursorCol(), 9);
}

TEST_F(DataboxTest, WithoutRestoreTheWindowStays) {
  BoxArgs a;
  a.restore = Value(NOCLOSEBOX);
  backend.keys({key::kEsc});
  run(a);
  EXPECT_EQ(rt.screen.text(2, 34, 45), "\xB5 Symptoms \xC6");
  EXPECT_EQ(rt.screen.text(3, 3, 9), "Item 01");
}

TEST_F(DataboxTest, FooterLines) {
  struct Case {
    const char* name;
    int rc;  // window from column 0 to rc
    bool resize;
    Value hints;
    std::vector<std::string> lines;
  } cases[] = {
      {"one line, no M)ore",
       77,
       false,
       labels({"F1=Help"}),
       {std::string(kArrows) + " PgU PgD ^PgU ^PgD Esc F1=Help "}},
      {"Alt-M before Esc",
       77,
       true,
       labels({"F1=Help"}),
       {std::string(kArrows) + " PgU PgD ^PgU ^PgD Alt-M Esc F1=Help "}},
      {"three lines, each with M)ore",
       30,
       false,
       labels({"F1=Help", "Enter=Ailments", "F=Find"}),
       {std::string(kArrows) + " PgU PgD ^PgU ^PgD M)ore", "Esc F1=Help M)ore",
        "Enter=Ailments F=Find M)ore"}},
      {"no hints array",
       30,
       false,
       Value(),
       {std::string(kArrows) + " PgU PgD ^PgU ^PgD M)ore", "Esc M)ore"}},
      {"a blank hint ends the labels",
       77,
       false,
       labels({"A=1", " ", "B=2"}),
       {std::string(kArrows) + " PgU PgD ^PgU ^PgD Esc A=1 "}},
  };
  for (const auto& c : cases) {
    rt.env.setPrivate("CMDS", c.hints);
    BoxArgs a;
    a.lc = 0;
    a.rc = c.rc;
    a.resize = Value(c.resize);
    backend.keys({key::kEsc});
    DataboxState st = run(a);
    EXPECT_EQ(st.footer, c.lines) << c.name;
    EXPECT_EQ(st.feet, c.lines.size() > 1) << c.name;
  }
  // All 37 slots filled: the last line gets no M)ore.
  Array many;
  for (int i = 0; i < 31; ++i)
    many.push_back(Value(std::string(1, static_cast<char>('a' + i % 26))));
  rt.env.setPrivate("CMDS", Value(many));
  BoxArgs a;
  a.lc = 0;
  a.rc = 30;
  backend.keys({key::kEsc});
  DataboxState st = run(a);
  ASSERT_GT(st.footer.size(), 1u);
  EXPECT_EQ(st.footer.back().find("M)ore"), std::string::npos);
  EXPECT_NE(st.footer.front().find("M)ore"), std::string::npos);
}

TEST_F(DataboxTest, MCyclesTheFooterLinesAndOtherwiseGoesToTheExitProcedure) {
  BoxArgs a;
  a.lc = 0;
  a.rc = 30;  // three footer lines
  backend.keys({'M', 'm', 'M', key::kEsc});
  run(a);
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
  EXPECT_TRUE(exitKeys.empty());

  // With one footer line, M and m are keys like any other.
  a.rc = 77;
  backend.keys({'M', 'm', key::kEsc});
  run(a);
  EXPECT_EQ(exitKeys, (std::vector<int>{'M', 'm'}));
}

TEST_F(DataboxTest, ColourSettingKeepsTwoPairs) {
  struct Case {
    const char* given;
    const char* used;
  } cases[] = {
      {"W/B,GR+/R,N/N,B/B", "W/B,GR+/R"},
      {"W/B,GR+/R,", "W/B,GR+/R"},
      {"W/B,GR+/R", "W/B,GR+/R"},
      {"W/B", "W/B"},
  };
  for (const auto& c : cases) {
    BoxArgs a;
    a.kolor = Value(c.given);
    backend.keys({key::kEsc});
    EXPECT_EQ(run(a).kolor, c.used) << c.given;
  }
  // Left off, the setting in force is used and cut the same way.
  BoxArgs a;
  a.kolor = Value();
  backend.keys({key::kEsc});
  EXPECT_EQ(run(a).kolor, "W/N,N/W");
}

TEST_F(DataboxTest, ExitProcedureProtocol) {
  BoxArgs a;
  a.idleExit = Value(CALLFUNC);
  // Up at the first record (status 1), a letter, Enter, Alt-M without RESIZE (which
  // nobody is told of), Down, then the exit procedure itself ends the list.
  backend.keys({key::kUp, 'x', key::kEnter, key::kAltM, key::kDown, 'q'});
  onExit = [](Runtime& r, int k) {
    if (k == 'q') r.env.assign("BROWCODE", Value(TERMINATE));
  };
  run(a);
  // Idle calls carry 0: before the first key and after a key the list handled.
  EXPECT_EQ(exitKeys, (std::vector<int>{0, key::kUp, 'x', key::kEnter, 0, 'q'}));
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(DataboxTest, RepaintFromTheExitProcedure) {
  backend.keys({key::kDown, key::kDown, 'g', key::kEsc});
  onExit = [](Runtime& r, int k) {
    if (k != 'g') return;
    r.db.currentArea()->goTo(10);
    r.env.assign("BROWCODE", Value(REPAINT));
  };
  run(BoxArgs{});
  const Screen& s = screens().back();
  EXPECT_EQ(s.text(3, 3, 9), "Item 08");  // Item 10 kept on the third row
  EXPECT_EQ(s.text(5, 3, 9), "Item 10");
  EXPECT_EQ(s.at(5, 3).attr, kHi);
}

TEST_F(DataboxTest, FramesDividersAndTitles) {
  struct Case {
    int border;
    uint8_t topLeft, line, topRight, side, bottomRight;
    uint8_t divLeft, divMid, divRight;
    uint8_t conLeft, conRight;
  } cases[] = {
      {1, 0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC3, 0xC4, 0xB4, 0xB4, 0xC3},
      {2, 0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCC, 0xCD, 0xB9, 0xB9, 0xCC},
      {3, 0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC7, 0xC4, 0xB6, 0xB6, 0xC7},
      {4, 0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xC3, 0xC4, 0xB4, 0xB5, 0xC6},
      {5, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, ' ', ' '},
      {6, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, ' ', ' '},
      {7, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, ' ', ' '},
      {8, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, ' ', ' '},
      {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
      {9, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
  };
  for (const auto& c : cases) {
    BoxArgs a;
    a.tr = 4, a.lc = 10, a.br = 14, a.rc = 50;  // inside 39 wide
    a.border = Value(c.border);
    a.title = Value("A title far too long to fit between the corners");
    backend.keys({key::kEsc});
    run(a);
    const Screen& s = screens().back();
    EXPECT_EQ(s.at(4, 10).ch, c.topLeft) << c.border;
    EXPECT_EQ(s.at(14, 30).ch, c.line) << c.border;
    EXPECT_EQ(s.at(4, 50).ch, c.topRight) << c.border;
    EXPECT_EQ(s.at(8, 50).ch, c.side) << c.border;
    EXPECT_EQ(s.at(14, 50).ch, c.bottomRight) << c.border;
    EXPECT_EQ(s.at(12, 10).ch, c.divLeft) << c.border;
    EXPECT_EQ(s.at(12, 30).ch, c.divMid) << c.border;
    EXPECT_EQ(s.at(12, 50).ch, c.divRight) << c.border;
    // The title is cut to 37 characters and with its connectors fills the interior.
    EXPECT_EQ(s.at(4, 11).ch, c.conLeft) << c.border;
    EXPECT_EQ(s.text(4, 12, 48), std::string("A title far too long to fit between t")) << c.border;
    EXPECT_EQ(s.at(4, 49).ch, c.conRight) << c.border;
  }
}

TEST_F(DataboxTest, MoveResizeAndZoom) {
  struct Case {
    const char* name;
    int tr, lc, br, rc;
    std::vector<int> keys;  // in the move-and-resize mode
    int etr, elc, ebr, erc;
    int beeps;
  } cases[] = {
      {"up at the top edge", 0, 2, 19, 77, {key::kUp}, 0, 2, 19, 77, 1},
      {"down at the bottom edge", 5, 2, 24, 77, {key::kDown}, 5, 2, 24, 77, 1},
      {"left at the left edge", 2, 0, 21, 75, {key::kLeft}, 2, 0, 21, 75, 1},
      {"right at the right edge", 2, 4, 21, 79, {key::kRight}, 2, 4, 21, 79, 1},
      {"moves",
       2,
       2,
       21,
       77,
       {key::kUp, key::kLeft, key::kLeft, key::kDown, key::kDown, key::kRight},
       3,
       1,
       22,
       76,
       0},
      {"grow", 2, 5, 21, 77, {key::kPgUp}, 1, 2, 21, 77, 0},
      {"grow at 0,0", 0, 0, 19, 70, {key::kPgUp}, 0, 0, 19, 70, 1},
      {"shrink", 2, 2, 21, 77, {key::kPgDn}, 3, 4, 21, 77, 0},
      {"shrink at both limits", 5, 3, 12, 60, {key::kPgDn, key::kPgDn}, 5, 5, 12, 60, 1},
      {"zoom, zoom again", 4, 4, 20, 70, {key::kHome, key::kHome}, 0, 0, 24, 79, 1},
      {"zoom and back", 4, 4, 20, 70, {key::kHome, key::kEnd}, 4, 4, 20, 70, 0},
      {"end at the entry corners", 4, 4, 20, 70, {key::kEnd}, 4, 4, 20, 70, 1},
      {"end after resizes",
       4,
       4,
       20,
       70,
       {key::kPgDn, key::kPgUp, key::kPgUp, key::kDown, key::kEnd},
       4,
       4,
       20,
       70,
       0},
      {"keys without a meaning", 4, 4, 20, 70, {'x', key::kF1}, 4, 4, 20, 70, 0},
  };
  for (const auto& c : cases) {
    const int beepsBefore = beeps();
    const int discardsBefore = backend.discards();
    BoxArgs a;
    a.tr = c.tr, a.lc = c.lc, a.br = c.br, a.rc = c.rc;
    a.resize = Value(RESIZE);
    backend.keys({key::kAltM});
    for (int k : c.keys) backend.keys({k});
    backend.keys({key::kEnter, key::kEsc});
    DataboxState st = run(a);
    EXPECT_EQ(st.tr, c.etr) << c.name;
    EXPECT_EQ(st.lc, c.elc) << c.name;
    EXPECT_EQ(st.br, c.ebr) << c.name;
    EXPECT_EQ(st.rc, c.erc) << c.name;
    EXPECT_EQ(beeps() - beepsBefore, c.beeps) << c.name;
    // The type-ahead is cleared as each list starts (before and after the mode) and
    // with every beep.
    EXPECT_EQ(backend.discards() - discardsBefore, 2 + c.beeps) << c.name;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.name;
  }
}

TEST_F(DataboxTest, MovingShowsTheLabelsAndRebuildsTheListAroundTheCurrentRecord) {
  BoxArgs a;
  a.resize = Value(RESIZE);
  backend.keys({key::kDown, key::kDown, key::kDown, key::kAltM, key::kRight, key::kPgDn,
                key::kEnter, key::kEsc});
  run(a);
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
}

TEST_F(DataboxTest, TheShadowFollowsTheMovedWindow) {
  rt.screen.clearAll();
  for (int r = 0; r < kRows; ++r) rt.screen.write(r, 0, std::string(kCols, 'x'), 0x1E);
  BoxArgs a;
  a.tr = 2, a.lc = 2, a.br = 20, a.rc = 70;
  a.shadowed = Value(true);
  a.resize = Value(RESIZE);
  backend.keys({key::kAltM, key::kRight, key::kEnter, key::kEsc});
  run(a);
  const Screen& s = screens().back();
  EXPECT_EQ(s.at(10, 72).attr, 0x08);  // the column right of the moved window
  EXPECT_EQ(s.at(21, 10).attr, 0x08);  // the row below it
  EXPECT_EQ(s.at(21, 72).ch, 'x');
  EXPECT_EQ(s.at(21, 4).attr, 0x1E);  // the old shadow is gone
}

}  // namespace
}  // namespace ql
