#include "toolkit/record_browser.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

using testing_support::BrowseRow;
using testing_support::items;

// The list area of every scenario: rows 5 to 9, columns 10 to 29 (five lines of 20).
constexpr int kTop = 5, kLeft = 10, kBottom = 9, kRight = 29;
constexpr uint8_t kStd = 0x17;  // W/B
constexpr uint8_t kHi = 0x4E;   // GR+/R

// What the key handler saw on one call.
struct Seen {
  BrowseStatus status = BrowseStatus::Idle;
  int key = 0;
  std::string current;            // the current record's line ("" at end-of-file)
  int lit = -1;                   // highlighted row of the list (0-based), -1 none
  std::vector<std::string> page;  // the list's rows, trailing blanks cut
};

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class RecordBrowserTest : public ::testing::Test {
 protected:
  RecordBrowserTest() {
    console.screen.setColour("W/B,GR+/R"_colours);
    db.setHideDeleted(true);
  }

  void open(const std::vector<BrowseRow>& recs, bool indexed = true) {
    rows = recs;
    testing_support::openBrowseTable(db, recs, indexed);
  }
  void goKey(const std::string& k) {
    ASSERT_TRUE(db.currentArea()->goTo(testing_support::recnoOf(rows, k)).ok());
  }
  std::string currentLine() { return testing_support::trimmedLine(db.currentArea()); }

  // The handler of every scenario: records what it saw, then answers as `action` says,
  // or else goes on until Esc.
  BrowseAnswer handle(const BrowseEvent& e) {
    Seen s{e.status, e.key, currentLine(), litRow(), pageNow()};
    seen.push_back(s);
    if (action) {
      if (std::optional<BrowseAnswer> a = action(s)) return *a;
    }
    return e.key == key::kEsc && e.status == BrowseStatus::Unhandled ? BrowseAnswer::Terminate
                                                                     : BrowseAnswer::Resume;
  }

  void browse(const KeyRange& range = {}, const std::string& heading = "",
              bool withHandler = true) {
    headRows = rtrim(heading).empty() ? 0 : 2;
    RecordBrowserOptions options;
    options.heading = heading;
    options.range = range;
    if (withHandler) options.onKey = [this](const BrowseEvent& e) { return handle(e); };
    const BrowseLine line = [this] { return db.currentArea()->field("LINE").str(); };
    EXPECT_TRUE(
        browseRecords(console, db, *db.currentArea(), {kTop, kLeft, kBottom, kRight}, line, options)
            .ok());
  }

  int top() const { return kTop + headRows; }
  // The highlighted row, relative to the first list row; -1 when none is lit.
  int litRow() const {
    for (int row = top(); row <= kBottom; ++row)
      if (console.screen.at(row, kLeft).attr == kHi) return row - top();
    return -1;
  }
  std::vector<std::string> pageNow() const {
    std::vector<std::string> p;
    for (int row = top(); row <= kBottom; ++row)
      p.push_back(rtrim(console.screen.text(row, kLeft, kRight)));
    return p;
  }

  testing_support::TempDir dir;
  HeadlessBackend backend;
  Console console{backend};
  db::Database db{dir.path()};
  std::vector<BrowseRow> rows;
  std::vector<Seen> seen;
  std::function<std::optional<BrowseAnswer>(const Seen&)> action;
  int headRows = 0;
};

std::vector<std::string> lines(std::initializer_list<int> nums) {
  std::vector<std::string> out;
  for (int n : nums)
    out.push_back(n == 0 ? "" : "Item " + std::string(n < 10 ? "0" : "") + std::to_string(n));
  return out;
}

TEST_F(RecordBrowserTest, OneRecordRangeReportsBothEndsAndPagingKeepsTheLine) {
  open({{"A1", "alpha"}, {"B1", "bravo"}, {"C1", "charlie"}});
  backend.keys(
      {key::kUp, key::kDown, key::kPgDn, key::kPgUp, key::kCtrlPgDn, key::kCtrlPgUp, key::kEsc});
  browse({"B", "B"});
  std::vector<BrowseStatus> statuses;
  std::vector<int> keys;
  for (const auto& s : seen) {
    statuses.push_back(s.status);
    keys.push_back(s.key);
    EXPECT_EQ(s.lit, 0);
    EXPECT_EQ(s.current, "bravo");
    EXPECT_EQ(s.page, (std::vector<std::string>{"bravo", "", "", "", ""}));
  }
  using enum BrowseStatus;
  EXPECT_EQ(statuses,
            (std::vector<BrowseStatus>{Idle, AtFirst, AtLast, Idle, Idle, Idle, Idle, Unhandled}));
  EXPECT_EQ(keys, (std::vector<int>{0, key::kUp, key::kDown, key::kPgDn, key::kPgUp, key::kCtrlPgDn,
                                    key::kCtrlPgUp, key::kEsc}));
}

// A click on a line moves the highlight there and the handler hears of it with no key; a
// double click is Enter on that line; a turn of the wheel is three arrow keys.  A click
// on the heading, beside the list or below its last line does nothing.
TEST_F(RecordBrowserTest, TheMouseDoesWhatTheKeysDo) {
  using Action = MouseEvent::Action;
  open(items(3));  // rows 5-7; rows 8 and 9 stay empty
  backend.click(6, kLeft + 3);
  backend.click(8, kLeft + 3);
  backend.click(5, kLeft - 1);
  backend.click(5, kRight + 1);
  backend.doubleClick(7, kRight);
  backend.keys({key::kEsc});
  browse();
  std::vector<std::pair<int, std::string>> calls;
  for (const Seen& s : seen) calls.emplace_back(s.key, s.current);
  EXPECT_EQ(calls, (std::vector<std::pair<int, std::string>>{{0, "Item 01"},
                                                             {0, "Item 02"},
                                                             {0, "Item 03"},
                                                             {key::kEnter, "Item 03"},
                                                             {key::kEsc, "Item 03"}}));
  EXPECT_EQ(seen[3].status, BrowseStatus::Unhandled);
  EXPECT_EQ(seen[3].lit, 2);

  seen.clear();
  open(items(20));                             // under a heading: rows 7-9
  backend.mouse({Action::WheelDown, 20, 70});  // anywhere on the screen
  backend.click(5, kLeft + 3);
  backend.mouse({Action::WheelUp, 7, kLeft});
  backend.keys({key::kEsc});
  browse({}, "Items");
  ASSERT_EQ(seen.size(), 8u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)].key, key::kDown);
  EXPECT_EQ(seen[3].page, lines({2, 3, 4}));
  EXPECT_EQ(seen[3].current, "Item 04");
  for (int i = 4; i <= 6; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)].key, key::kUp);
  EXPECT_EQ(seen[6].page, lines({1, 2, 3}));
  EXPECT_EQ(seen[6].lit, 0);
}

TEST_F(RecordBrowserTest, HandlerAnswers) {
  open(items(20));
  // The call before the first key may end the list at once, its line unlit.
  action = [](const Seen&) { return BrowseAnswer::Terminate; };
  browse();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(pageNow(), lines({1, 2, 3, 4, 5}));
  EXPECT_EQ(litRow(), -1);

  // Resume puts the table back where it was, and the list's colour comes back
  // whatever colour the handler left in effect.
  seen.clear();
  open(items(20));
  backend.keys({'a', 'x', key::kEsc});
  action = [&](const Seen& s) -> std::optional<BrowseAnswer> {
    if (s.key != 'a') return std::nullopt;
    goKey("K15");
    console.screen.setColour("R/G,B/W"_colours);
    return BrowseAnswer::Resume;
  };
  browse();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].current, "Item 01");
  EXPECT_EQ(seen[2].lit, 0);
  EXPECT_EQ(console.screen.at(kTop, kRight).attr, kStd);  // unlit with the list's colour

  // Repaint draws the list anew around the record the handler moved to, keeping it on
  // the highlight's row, and calls the handler again with the Idle status.
  seen.clear();
  open(items(20));
  backend.keys({key::kDown, key::kDown, 'G', key::kEsc});
  action = [&](const Seen& s) -> std::optional<BrowseAnswer> {
    if (s.key != 'G' || s.status != BrowseStatus::Unhandled) return std::nullopt;
    goKey("K10");
    return BrowseAnswer::Repaint;
  };
  browse();
  ASSERT_EQ(seen.size(), 6u);
  const Seen& after = seen[4];
  EXPECT_EQ(after.status, BrowseStatus::Idle);
  EXPECT_EQ(after.page, lines({8, 9, 10, 11, 12}));
  EXPECT_EQ(after.lit, 2);
  EXPECT_EQ(after.current, "Item 10");
}

TEST_F(RecordBrowserTest, AnEmptyRangeLeavesEveryKeyToTheHandler) {
  open({{"A1", "a"}, {"C1", "c"}});
  backend.keys({key::kDown, key::kPgUp, key::kCtrlPgDn, key::kEsc});
  browse({"B", "B"});
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].status, BrowseStatus::Idle);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].status, BrowseStatus::Unhandled);
  for (const auto& s : seen) {
    EXPECT_EQ(s.lit, 0);
    EXPECT_EQ(s.page, (std::vector<std::string>(5, "")));
  }
  // Terminate leaves the bar in the standard colour.
  EXPECT_EQ(console.screen.at(kTop, kLeft).attr, kStd);
  EXPECT_EQ(console.screen.at(kTop, kRight).attr, kStd);
}

TEST_F(RecordBrowserTest, HeadingUnderlineAndLineWidth) {
  open({{"A", "a line far longer than the twenty columns"}, {"B", "short"}});
  backend.keys({key::kEsc});
  browse({}, "Occurs  Description that is cut");
  const Screen& s = console.screen;
  EXPECT_EQ(s.text(kTop, kLeft, kRight), "Occurs  Description ");
  EXPECT_EQ(s.text(kTop + 1, kLeft, kRight), std::string(20, '\xC4'));
  EXPECT_EQ(s.text(kTop + 2, kLeft, kRight), "a line far longer th");
  EXPECT_EQ(s.text(kTop + 3, kLeft, kRight), "short               ");
  EXPECT_EQ(s.at(kTop + 2, kRight).attr, kStd);  // unlit after Terminate
  EXPECT_EQ(s.at(kTop + 3, kRight).attr, kStd);
  EXPECT_EQ(s.at(kTop, kLeft).attr, kStd);
  EXPECT_EQ(s.text(kTop + 4, kLeft, kRight), std::string(20, ' '));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].page.size(), 3u);  // the heading took two of the five rows
}

TEST_F(RecordBrowserTest, KeysTheListDoesNotHandleChangeNothing) {
  open(items(20));
  goKey("K04");
  bool helpCalled = false, cursorWhileBrowsing = true;
  console.setHelpHandler([&](std::string_view) {
    helpCalled = true;
    cursorWhileBrowsing = console.screen.cursorVisible();
  });
  backend.keys(
      {key::kHome, key::kEnd, key::kLeft, key::kRight, key::kEnter, 'x', key::kF1, key::kEsc});
  browse();
  ASSERT_EQ(seen.size(), 8u);  // F1 is served inside the key wait
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].status, BrowseStatus::Unhandled);
    EXPECT_EQ(seen[i].page, seen[0].page);
    EXPECT_EQ(seen[i].lit, 0);
    EXPECT_EQ(seen[i].current, "Item 04");
  }
  EXPECT_TRUE(helpCalled);
  EXPECT_FALSE(cursorWhileBrowsing);
}

TEST_F(RecordBrowserTest, AHandlerThatClosesTheTableLeavesBlankLines) {
  open(items(20));
  backend.keys({'c', key::kDown, key::kPgDn, key::kUp, key::kEsc});
  action = [&](const Seen& s) -> std::optional<BrowseAnswer> {
    if (s.key == 'c') db.closeCurrent();
    return std::nullopt;
  };
  browse();
  EXPECT_EQ(pageNow()[0], "");
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(RecordBrowserTest, WithoutHandlerEscEndsAndTheCursorStateComesBack) {
  open(items(20));
  console.screen.setCursorVisible(true);
  backend.keys({key::kDown, 'x', key::kEsc});
  browse({}, "", /*withHandler=*/false);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(litRow(), 1);  // the highlighted line stays highlighted
  EXPECT_TRUE(console.screen.cursorVisible());
  EXPECT_EQ(backend.keysLeft(), 0u);
}

}  // namespace
}  // namespace ql
