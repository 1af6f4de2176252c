// The one-variable entry field, driven by scripted keys.
#include "platform/entry_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keys.h"

namespace ql {
namespace {

constexpr int kCtrlU = 21;
constexpr int kCtrlW = 23;
constexpr int kCtrlY = 25;

class EntryFieldTest : public ::testing::Test {
 protected:
  // Types `text`, then presses `keys`, editing `var` at row 11, column 63.
  int edit(std::string& var, std::string_view text, std::initializer_list<int> keys) {
    backend_.type(text);
    backend_.keys(keys);
    return readField(console_, 11, 63, var, options_);
  }
  HeadlessBackend backend_;
  Console console_{backend_};
  EntryFieldOptions options_{"fndkey"};
};

TEST_F(EntryFieldTest, ExitKeysEndTheEditAndOnlyEscDropsIt) {
  const struct {
    int key;
    const char* want;
  } cases[] = {
      {key::kEnter, "fel     "}, {key::kEsc, "        "},  {key::kUp, "fel     "},
      {key::kDown, "fel     "},  {key::kPgUp, "fel     "}, {key::kPgDn, "fel     "},
      {kCtrlW, "fel     "},
  };
  for (const auto& c : cases) {
    std::string var(8, ' ');
    EXPECT_EQ(edit(var, "fel", {c.key}), c.key) << c.key;
    EXPECT_EQ(var, c.want) << c.key;
    EXPECT_EQ(console_.lastKey(), c.key);
    EXPECT_EQ(backend_.keysLeft(), 0u);
  }
}

TEST_F(EntryFieldTest, ArrowsStayInTheFieldWhenTheyDoNotEndTheEntry) {
  options_.arrowsEndEdit = false;
  std::string var(8, ' ');
  EXPECT_EQ(edit(var, "ab", {key::kUp, key::kDown, 'c', key::kEnter}), key::kEnter);
  EXPECT_EQ(var, "abc     ");
}

TEST_F(EntryFieldTest, TypingPastTheEndStaysInTheField) {
  std::string var(8, ' ');
  EXPECT_EQ(edit(var, "abcdefghij", {key::kEnter}), key::kEnter);
  EXPECT_EQ(var, "abcdefgj");  // the cursor stays on the last position
}

TEST_F(EntryFieldTest, FillingTheFieldLeavesItWhenAskedTo) {
  options_.stayAtEnd = false;
  std::string var(4, ' ');
  EXPECT_EQ(edit(var, "abcdef", {key::kEnter}), 'd');
  EXPECT_EQ(var, "abcd");
  EXPECT_EQ(backend_.keysLeft(), 3u);  // "ef" and Enter are still to come
}

TEST_F(EntryFieldTest, EditingKeysKeepTheFieldsLength) {
  const struct {
    const char* name;
    const char* start;
    std::vector<int> keys;  // followed by Enter
    const char* want;
  } cases[] = {
      {"typing overwrites", "abcdef  ", {'X', 'Y'}, "XYcdef  "},
      {"small letters kept as typed", "        ", {'c', 'a', 't'}, "cat     "},
      {"Del closes the gap", "abcdef  ", {key::kDel}, "bcdef   "},
      {"End goes past the last non-blank", "abcdef  ", {key::kEnd, key::kBackspace}, "abcde   "},
      {"Backspace at the start does nothing", "abc     ", {key::kBackspace}, "abc     "},
      {"Left stops at the start", "abc     ", {key::kLeft, 'X'}, "Xbc     "},
      {"Right stops at the end",
       "abcdefgh",
       {key::kRight, key::kRight, key::kRight, key::kRight, key::kRight, key::kRight, key::kRight,
        key::kRight, key::kRight, 'X'},
       "abcdefgX"},
      {"Home returns", "abcdef  ", {key::kRight, key::kRight, key::kHome, 'X'}, "Xbcdef  "},
      {"Ins inserts and drops the last", "abcdefgh", {key::kRight, key::kIns, 'X'}, "aXbcdefg"},
      {"Ins again overwrites", "abcdef  ", {key::kIns, key::kIns, 'X'}, "Xbcdef  "},
      {"Ctrl-Right to the next word", "ab cd ef", {key::kCtrlRight, 'X'}, "ab Xd ef"},
      {"Ctrl-Left to the word start", "ab cd ef", {key::kEnd, key::kCtrlLeft, 'X'}, "ab cd Xf"},
      {"Ctrl-Y blanks to the end", "abcdef  ", {key::kRight, key::kRight, kCtrlY}, "ab      "},
      {"Ctrl-U undoes", "abcdef  ", {'X', key::kDel, kCtrlU}, "abcdef  "},
      {"keys without a meaning are ignored",
       "abc     ",
       {key::kF1, key::kAltM, 127, 'X'},
       "Xbc     "},
  };
  for (const auto& c : cases) {
    std::string var = c.start;
    for (int k : c.keys) backend_.keys({k});
    backend_.keys({key::kEnter});
    readField(console_, 11, 63, var, options_);
    EXPECT_EQ(var, c.want) << c.name;
  }
}

TEST_F(EntryFieldTest, FieldIsShownInTheEnhancedPairWithTheCursorAtTheEditPosition) {
  console_.screen.setColour("B/W,W+/R"_colours);
  struct Seen {
    std::string field, text;
    uint8_t attr = 0;
    int cursorCol = 0;
  } seen;
  console_.setHelpHandler([&](std::string_view field) {
    const Screen& s = console_.screen;
    seen = {std::string(field), s.text(11, 63, 70), s.at(11, 66).attr, s.cursorCol()};
  });
  std::string var(8, ' ');
  EXPECT_EQ(edit(var, "ab", {key::kF1, key::kEsc}), key::kEsc);
  EXPECT_EQ(seen.field, "FNDKEY");  // F1 asks help about the field being edited
  EXPECT_EQ(seen.text, "ab      ");
  EXPECT_EQ(seen.attr, 0x4F);
  EXPECT_EQ(seen.cursorCol, 65);
  EXPECT_EQ(console_.screen.text(11, 63, 70), "        ");  // Esc shows the old value again
  EXPECT_EQ(console_.screen.at(11, 62).attr, console_.screen.at(10, 62).attr);  // nothing outside
}

// A field narrower than its variable scrolls so the cursor stays in sight, and writes
// nothing past its columns.
TEST_F(EntryFieldTest, ANarrowFieldScrollsALongerText) {
  options_.shownWidth = 8;
  struct Seen {
    std::string text;
    int cursorCol = 0;
  } seen;
  console_.setHelpHandler([&](std::string_view) {
    const Screen& s = console_.screen;
    seen = {s.text(11, 63, 71), s.cursorCol()};
  });
  std::string var(20, ' ');
  edit(var, "abcdefghijkl", {key::kF1, key::kHome, key::kF1, key::kEnd, key::kF1, key::kEnter});
  EXPECT_EQ(var, "abcdefghijkl        ");
  EXPECT_EQ(seen.text, "fghijkl  ") << "back at the end, the text's last characters in sight";
  EXPECT_EQ(seen.cursorCol, 70);

  std::string first(20, ' ');
  edit(first, "abcdefghijkl", {key::kHome, key::kF1, key::kEsc});
  EXPECT_EQ(seen.text, "abcdefgh ");
  EXPECT_EQ(seen.cursorCol, 63);
  EXPECT_EQ(console_.screen.text(11, 63, 71), "         ") << "Esc shows the old value";
}

TEST_F(EntryFieldTest, EmptyFieldStillEnds) {
  std::string var;
  EXPECT_EQ(edit(var, "xy", {key::kEnter}), key::kEnter);
  EXPECT_EQ(var, "");
}

TEST_F(EntryFieldTest, ShowFieldUsesTheEnhancedPair) {
  console_.screen.setColour("BG/N,N/BG"_colours);
  showField(console_.screen, 0, 0, "Que-Lor ");
  EXPECT_EQ(console_.screen.text(0, 0, 7), "Que-Lor ");
  EXPECT_EQ(console_.screen.at(0, 3).attr, 0x30);
}

}  // namespace
}  // namespace ql
