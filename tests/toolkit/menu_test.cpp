// The vertical menu: drawing, the bar, hot letters, moves, endings and the message line.
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/toolkit/window_fixture.h"
#include "toolkit/menu_colours.h"

namespace ql {
namespace {

TEST(MenuColours, DerivedFromTheMenuAndHotKeyColours) {
  struct Case {
    const char* colours;
    const char* hotColours;
    const char *bar, *hotOnBar, *normal, *hotOffBar, *unselectable;
  };
  const std::vector<Case> cases = {
      {"B/BG,W/B", "GR+", "W/B", "GR+/B", "B/BG", "GR+/BG", "B/BG"},
      {"W/N,N/W", "W+", "N/W", "W+/W", "W/N", "W+/N", "W/N"},
      {"B/BG,W/B", "GR+/B", "W/B", "GR+/B", "B/BG", "GR+/BG", "B/BG"},  // a stored hot pair
      {"B/BG,W+/R,,,N/BG", "GR+", "W+/R", "GR+/R", "B/BG", "GR+/BG", "N/BG"},
      // The screen's whole setting gives every pair: its unselected pair does not count.
      {"B/BG,W+/R,N/N,N/N,N/BG", "GR+", "W+/R", "GR+/R", "B/BG", "GR+/BG", "B/BG"},
      {"W/B", "R", "W/B", "R/B", "W/B", "R/B", "W/B"},  // no bar pair
      // Nothing given: the pair in effect, and black hot letters.
      {"", "", "W/N", "N/N", "W/N", "N/N", "W/N"},
  };
  for (const Case& c : cases) {
    const MenuColours m = deriveMenuColours(readColourSetting(c.colours),
                                            readColourSetting(c.hotColours), "W/N"_pair);
    EXPECT_EQ(m.bar.text(), c.bar) << c.colours;
    EXPECT_EQ(m.hotOnBar.text(), c.hotOnBar) << c.colours;
    EXPECT_EQ(m.normal.text(), c.normal) << c.colours;
    EXPECT_EQ(m.hotOffBar.text(), c.hotOffBar) << c.colours;
    EXPECT_EQ(m.unselectable.text(), c.unselectable) << c.colours;
  }
}

constexpr uint8_t kBox = 0x31;       // B/BG
constexpr uint8_t kBar = 0x17;       // W/B
constexpr uint8_t kHotOff = 0x3E;    // GR+/BG
constexpr uint8_t kHotOnBar = 0x1E;  // GR+/B

// Items whose hot letter is the second character, as the program's menus have them.
std::vector<MenuItem> itemsOf(const std::vector<std::string>& texts,
                              const std::vector<bool>& selectable = {}) {
  std::vector<MenuItem> items;
  for (size_t i = 0; i < texts.size(); ++i)
    items.push_back({texts[i], 2, i >= selectable.size() || selectable[i]});
  return items;
}

MenuOptions menuLook(std::string title = "", bool closeWhenDone = true, int startItem = 1) {
  MenuOptions options;
  options.colour = "B/BG,W/B"_colours;
  options.hotColour = "GR+"_colours;
  options.title = std::move(title);
  options.closeWhenDone = closeWhenDone;
  options.startItem = startItem;
  return options;
}

class Menu : public testing::WindowTest {
 protected:
  const std::vector<MenuItem> mainItems = itemsOf(
      {" Symptoms     ", " Ailments     ", " HouseKeeping ", " Program Info ", " Exit         "});
  static constexpr Rect kMainFrame{9, 31, 15, 47};

  int mainMenu(int startItem = 1, bool closeWhenDone = false) {
    return runMenu(console, kMainFrame, mainItems, menuLook("Main Menu", closeWhenDone, startItem));
  }

  // The attributes of row r, columns 32..46 (the main menu's interior), in one screen.
  static std::vector<uint8_t> interiorAttrs(const testing::Cells& cells, int r) {
    std::vector<uint8_t> out;
    for (int c = 32; c <= 46; ++c) out.push_back(cells[static_cast<size_t>(r * kCols + c)].attr);
    return out;
  }
  static std::vector<uint8_t> rowWith(uint8_t body, uint8_t hot) {
    std::vector<uint8_t> out(15, body);
    out[2] = hot;  // column 34
    return out;
  }
};

TEST_F(Menu, MainMenuShowsItsItemsBarAndHotLetters) {
  console.screen.setColour("W/N,N/W"_colours);
  console.screen.setCursorVisible(true);
  backend.keys({key::kEsc});
  EXPECT_EQ(mainMenu(), 0);

  ASSERT_EQ(backend.seen.size(), 1u);
  const testing::Cells& shown = backend.seen[0];
  EXPECT_EQ(screenText(console.screen, 9, 31, 15, 47),
            "┌──┤Main Menu├──┐\n"
            "│  Symptoms     │\n"
            "│  Ailments     │\n"
            "│  HouseKeeping │\n"
            "│  Program Info │\n"
            "│  Exit         │\n"
            "└───────────────┘");
  EXPECT_EQ(interiorAttrs(shown, 10), rowWith(kBar, kHotOnBar));
  for (int r = 11; r <= 14; ++r) EXPECT_EQ(interiorAttrs(shown, r), rowWith(kBox, kHotOff)) << r;
  EXPECT_EQ(shown[static_cast<size_t>(9 * kCols + 31)].attr, kBox);

  // Esc with the window left open: the item stays marked in the enhanced pair.
  EXPECT_EQ(interiorAttrs(console.screen.cells(), 10), rowWith(kBar, kHotOnBar));
  EXPECT_EQ(interiorAttrs(console.screen.cells(), 11), rowWith(kBox, kHotOff));
  EXPECT_EQ(console.screen.colour().text().substr(0, 7), "W/N,N/W");
  EXPECT_TRUE(console.screen.cursorVisible());
  // Nothing outside the window changed.
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (r < 9 || r > 15 || c < 31 || c > 47) {
        ASSERT_EQ(console.screen.at(r, c), pattern[static_cast<size_t>(r * kCols + c)])
            << r << "," << c;
      }
}

TEST_F(Menu, BarMovesAndHotLettersChooseAtOnce) {
  // A, b (cannot be chosen), G, B, d (cannot be chosen), B
  const std::vector<MenuItem> items =
      itemsOf({" Alpha", " beta", " Gamma", " Bravo", " delta", " Basic"},
              {true, false, true, true, false, true});
  struct Case {
    const char* what;
    int start;
    std::vector<int> keys;
    int expected;
  };
  using namespace key;
  const std::vector<Case> cases = {
      {"Enter chooses the start item", 3, {kEnter}, 3},
      {"Up wraps from the first to the last selectable", 1, {kUp, kEnter}, 6},
      {"Down skips an item that cannot be chosen", 1, {kDown, kEnter}, 3},
      {"Down wraps from the last to the first", 6, {kDown, kEnter}, 1},
      {"Up skips back over items that cannot be chosen", 6, {kUp, kUp, kEnter}, 3},
      {"PgUp on the first jumps to the last", 1, {kPgUp, kEnter}, 6},
      {"PgUp elsewhere jumps to the first", 4, {kPgUp, kEnter}, 1},
      {"PgDn on the last jumps to the first", 6, {kPgDn, kEnter}, 1},
      {"PgDn elsewhere jumps to the last", 3, {kPgDn, kEnter}, 6},
      {"start 0 is the first item", 0, {kEnter}, 1},
      {"a start that cannot be chosen moves on", 2, {kEnter}, 3},
      {"a last item that cannot be chosen wraps round", 5, {kEnter}, 6},
      {"a start past the items is the first", 99, {kEnter}, 1},
      {"hot letter in either case", 1, {'g'}, 3},
      {"the lower numbered item wins", 1, {'B'}, 4},
      {"hot letters of items that cannot be chosen do nothing", 1, {'d', kEnter}, 1},
      {"keys without a meaning do nothing", 3, {kHome, kEnd, kLeft, kRight, 'x', kAltM, kEnter}, 3},
      {"Esc gives up", 4, {kDown, kEsc}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int k : c.keys) backend.keys({k});
    EXPECT_EQ(runMenu(console, {2, 2, 9, 20}, items, menuLook("", true, c.start)), c.expected)
        << c.what;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.what;
    EXPECT_TRUE(screenIsPattern()) << c.what;
  }
}

TEST_F(Menu, AClickMovesTheBarADoubleClickChoosesAndOtherClicksDoNothing) {
  const std::vector<MenuItem> items =
      itemsOf({" Alpha", " beta", " Gamma", " Bravo", " delta", " Basic"},
              {true, false, true, true, false, true});
  // The frame is rows 2-9, columns 2-20: item i on row 2 + i, inside columns 3-19.
  using Action = MouseEvent::Action;
  auto click = [](int row, int col) { return Input::ofMouse({Action::Click, row, col}); };
  auto twice = [](int row, int col) { return Input::ofMouse({Action::DoubleClick, row, col}); };
  const Input enter = Input::ofKey(key::kEnter);
  struct Case {
    const char* what;
    std::vector<Input> script;
    int expected;
  };
  const std::vector<Case> cases = {
      {"a click moves the bar", {click(6, 10), enter}, 4},
      {"a double click chooses", {click(5, 19), twice(5, 19)}, 3},
      {"an item that cannot be chosen takes no click", {click(4, 10), twice(4, 10), enter}, 1},
      {"a click on the frame does nothing", {click(6, 2), click(9, 10), enter}, 1},
      {"a click outside the menu does nothing", {click(6, 21), click(12, 10), enter}, 1},
      {"the wheel does nothing", {Input::ofMouse({Action::WheelDown, 6, 10}), enter}, 1},
      {"Esc after a click gives up", {click(8, 10), Input::ofKey(key::kEsc)}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const Input& in : c.script) {
      if (in.mouse)
        backend.mouse(*in.mouse);
      else
        backend.keys({in.key});
    }
    EXPECT_EQ(runMenu(console, {2, 2, 9, 20}, items, menuLook()), c.expected) << c.what;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.what;
    EXPECT_TRUE(screenIsPattern()) << c.what;
  }
}

TEST_F(Menu, HotLetterChoosesSymptomsAndTheBarFollowsTheMoves) {
  backend.keys({key::kDown, key::kDown, 's'});
  EXPECT_EQ(mainMenu(), 1);
  ASSERT_EQ(backend.seen.size(), 3u);
  EXPECT_EQ(interiorAttrs(backend.seen[2], 12), rowWith(kBar, kHotOnBar));
  EXPECT_EQ(interiorAttrs(backend.seen[2], 10), rowWith(kBox, kHotOff));
  // The chosen item is marked; the one the bar left is plain again.
  EXPECT_EQ(interiorAttrs(console.screen.cells(), 10), rowWith(kBar, kHotOnBar));
  EXPECT_EQ(interiorAttrs(console.screen.cells(), 12), rowWith(kBox, kHotOff));
}

TEST_F(Menu, F1AsksForHelpAndTheMenuGoesOn) {
  backend.keys({key::kDown, key::kF1, key::kEnter});
  EXPECT_EQ(mainMenu(), 2);  // no help installed: F1 does nothing

  SetUp();
  std::vector<std::string> calls;
  console.setHelpHandler([&](std::string_view editingField) {
    calls.emplace_back(editingField);
    console.screen.clearAll();  // help draws over the menu and puts the screen back
  });
  backend.keys({key::kDown, key::kF1, key::kEnter});
  EXPECT_EQ(mainMenu(), 2);
  EXPECT_EQ(calls, std::vector<std::string>{""});  // no entry field is being edited
  EXPECT_EQ(interiorAttrs(backend.seen[2], 11)[0], kBar);
}

TEST_F(Menu, ClosingPutsTheScreenBackExactly) {
  MenuOptions options = menuLook("HouseKeeping");
  options.animation = Animation::Fast;
  options.shadow = true;
  backend.keys({key::kDown, key::kEnter});
  EXPECT_EQ(runMenu(console, {13, 49, 17, 74},
                    itemsOf({" Color Setup           ", " Sound Off             ",
                             " Exit                  "}),
                    options),
            2);
  EXPECT_TRUE(screenIsPattern());
  EXPECT_GT(backend.pauses(), 0);  // opened and closed with the animation
  // The shadow was there while the menu waited.
  EXPECT_EQ(backend.seen[0][static_cast<size_t>(18 * kCols + 60)].attr, 0x08);
}

TEST_F(Menu, ItemsThatCannotBeChosenTakeTheirOwnColourAndShowNoHotLetter) {
  MenuOptions options = menuLook("", false);
  options.colour = "B/BG,W/B,,,N/BG"_colours;
  backend.keys({key::kEsc});
  runMenu(console, {2, 2, 6, 20}, itemsOf({" One", " Two", " Three"}, {true, false, true}),
          options);
  const testing::Cells& shown = backend.seen[0];
  EXPECT_EQ(shown[static_cast<size_t>(4 * kCols + 4)].attr, 0x30);     // " Two"
  EXPECT_EQ(shown[static_cast<size_t>(4 * kCols + 5)].attr, 0x30);     // its "T"
  EXPECT_EQ(shown[static_cast<size_t>(5 * kCols + 5)].attr, kHotOff);  // "T" of " Three"
}

TEST_F(Menu, NothingToChooseReturnsAtOnce) {
  backend.keys({key::kEnter});
  EXPECT_EQ(runMenu(console, {2, 2, 6, 20}, itemsOf({" One", " Two"}, {false, false})), 0);
  EXPECT_EQ(runMenu(console, {2, 2, 6, 20}, {}), 0);
  EXPECT_EQ(backend.keysLeft(), 1u);
  EXPECT_TRUE(screenIsPattern());
}

TEST_F(Menu, MessageLineFollowsTheBarAndIsPutBack) {
  MenuOptions options = menuLook("Main Menu");
  options.messages = MenuMessages{
      {"Look up a symptom", "Look up an ailment", "Colours and sound", "About", "Leave"},
      23,
      1,
      std::nullopt,
      false,
      "W+/R"_colours};
  backend.keys({key::kDown, key::kEnter});
  EXPECT_EQ(runMenu(console, kMainFrame, mainItems, options), 2);
  ASSERT_EQ(backend.seen.size(), 2u);
  auto lineOf = [](const testing::Cells& cells) {
    std::string s;
    for (int c = 1; c <= 18; ++c)
      s.push_back(static_cast<char>(cells[static_cast<size_t>(23 * kCols + c)].ch));
    return s;
  };
  EXPECT_EQ(lineOf(backend.seen[0]), "Look up a symptom ");
  EXPECT_EQ(lineOf(backend.seen[1]), "Look up an ailment");
  EXPECT_EQ(backend.seen[1][static_cast<size_t>(23 * kCols + 1)].attr, 0x4F);
  EXPECT_EQ(backend.seen[1][static_cast<size_t>(23 * kCols + 19)], pattern[23 * kCols + 19]);
  EXPECT_TRUE(screenIsPattern());
}

TEST_F(Menu, CentredMessageIsCutToItsLineAndStaysWhenTheWindowStays) {
  MenuOptions options = menuLook("", false);
  options.messages =
      MenuMessages{{"Short", "A message far longer than the line"}, 20, 10, 19, true, {}};
  backend.keys({key::kDown, key::kEnter});
  EXPECT_EQ(runMenu(console, {2, 2, 6, 20}, itemsOf({" One", " Two"}), options), 2);
  std::string first;
  for (int c = 10; c <= 19; ++c)
    first.push_back(static_cast<char>(backend.seen[0][static_cast<size_t>(20 * kCols + c)].ch));
  EXPECT_EQ(first, "  Short   ");
  EXPECT_EQ(row(20, 10, 19), "A message ");
  EXPECT_EQ(row(20, 9, 9), std::string(1, static_cast<char>(pattern[20 * kCols + 9].ch)));
  EXPECT_EQ(row(20, 20, 20), std::string(1, static_cast<char>(pattern[20 * kCols + 20].ch)));
}

}  // namespace
}  // namespace ql
