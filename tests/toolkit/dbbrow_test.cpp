#include "toolkit/dbbrow.h"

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
using testing_support::BrowseRow;
using testing_support::items;

// The browse area of every scenario: rows 5 to 9, columns 10 to 29 (five lines of 20).
constexpr int kTop = 5, kLeft = 10, kBottom = 9, kRight = 29;
constexpr uint8_t kStd = 0x17;  // W/B
constexpr uint8_t kHi = 0x4E;   // GR+/R

// What the user function saw on one call.
struct Seen {
  int status = -1;
  int key = 0;
  std::string current;            // the current record's line ("" at end-of-file)
  int lit = -1;                   // highlighted row of the area (0-based), -1 none
  std::vector<std::string> page;  // the area's rows, trailing blanks cut
  bool softSeek = true;
};

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class DbBrowTest : public ::testing::Test {
 protected:
  DbBrowTest() {
    rt.screen.setColour("W/B,GR+/R");
    rt.db.setHideDeleted(true);
    rt.env.defineProc("UF", [this](Runtime& r, const Args& a) -> Value {
      Seen s;
      s.status = a.empty() ? -1 : a[0].toInt();
      s.key = r.lastKey();
      s.current = currentLine();
      s.lit = litRow();
      for (int row = top(); row <= kBottom; ++row)
        s.page.push_back(rtrim(r.screen.text(row, kLeft, kRight)));
      s.softSeek = r.settings.softSeek;
      seen.push_back(s);
      if (action) {
        Value v = action(s);
        if (!v.isUndefined()) return v;
      }
      return Value(r.lastKey() == key::kEsc && s.status == kBrowseUnhandled ? TERMINATE : RESUME);
    });
  }

  void open(std::vector<BrowseRow> recs, bool indexed = true) {
    rows = recs;
    testing_support::openBrowseTable(rt, dir.path(), recs, indexed);
  }
  db::WorkArea* area() { return rt.db.currentArea(); }
  void goKey(const std::string& k) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].key == k) area()->goTo(static_cast<uint32_t>(i + 1));
  }
  std::string currentLine() { return area()->eof() ? "" : rtrim(area()->field("LINE").str()); }

  void browse(Value start = Value(), Value stop = Value(), Value head = Value(),
              Value userFunc = Value("uf"), Value line = Value("LINE")) {
    headRows = head.isChar() && rtrim(head.str()).size() ? 2 : 0;
    DBBROW(rt, {Value(kTop), Value(kLeft), Value(kBottom), Value(kRight), line, userFunc, Value(),
                head, Value(), Value(), Value(), Value(), start, stop});
  }

  int top() const { return kTop + headRows; }
  // The highlighted row, relative to the first list row; -1 when none is lit.
  int litRow() const {
    for (int row = top(); row <= kBottom; ++row)
      if (rt.screen.at(row, kLeft).attr == kHi) return row - top();
    return -1;
  }
  std::vector<std::string> pageNow() const {
    std::vector<std::string> p;
    for (int row = top(); row <= kBottom; ++row)
      p.push_back(rtrim(rt.screen.text(row, kLeft, kRight)));
    return p;
  }

  BrowseDir dir;
  HeadlessBackend backend;
  Runtime rt{backend, dir.path()};
  std::vector<BrowseRow> rows;
  std::vector<Seen> seen;
  std::function<Value(const Seen&)> action;
  int headRows = 0;
};

std::vector<std::string> lines(std::initializer_list<int> nums) {
  std::vector<std::string> out;
  for (int n : nums)
    out.push_back(n == 0 ? "" : "Item " + std::string(n < 10 ? "0" : "") + std::to_string(n));
  return out;
}

TEST_F(DbBrowTest, OneRecordRangeReportsBothEndsAndPagingKeepsTheLine) {
  open({{"A1", "alpha"}, {"B1", "bravo"}, {"C1", "charlie"}});
  backend.keys(
      {key::kUp, key::kDown, key::kPgDn, key::kPgUp, key::kCtrlPgDn, key::kCtrlPgUp, key::kEsc});
  browse("B", "B");
  std::vector<int> statuses;
  for (const auto& s : seen) {
    statuses.push_back(s.status);
    EXPECT_EQ(s.lit, 0);
    EXPECT_EQ(s.current, "bravo");
    EXPECT_EQ(s.page, (std::vector<std::string>{"bravo", "", "", "", ""}));
  }
  EXPECT_EQ(statuses, (std::vector<int>{0, 1, 2, 0, 0, 0, 0, 4}));
}

TEST_F(DbBrowTest, RangeShorterThanAPage) {
  open(items(3));
  backend.keys({key::kPgDn, key::kDown, key::kUp, key::kPgUp, key::kEsc});
  browse();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].page, lines({1, 2, 3, 0, 0}));
  // PgDn moves to the last line; Down there reports the end; Up and PgUp move back.
  EXPECT_EQ(seen[1].lit, 2);
  EXPECT_EQ(seen[1].status, 0);
  EXPECT_EQ(seen[2].lit, 2);
  EXPECT_EQ(seen[2].status, 2);
  EXPECT_EQ(seen[3].lit, 1);
  EXPECT_EQ(seen[4].lit, 0);
  for (const auto& s : seen) EXPECT_EQ(s.page, lines({1, 2, 3, 0, 0}));
}

TEST_F(DbBrowTest, EntryPositionChoosesThePage) {
  struct Case {
    const char* name;
    const char* entry;  // nullptr: end-of-file
    std::vector<std::string> page;
    int lit;
  } cases[] = {
      {"middle of the range", "K08", lines({8, 9, 10, 11, 12}), 0},
      {"among the last four", "K14", lines({12, 13, 14, 15, 16}), 2},
      {"the last record", "K16", lines({12, 13, 14, 15, 16}), 4},
      {"before the range", "K02", lines({5, 6, 7, 8, 9}), 0},
      {"after the range", "K19", lines({12, 13, 14, 15, 16}), 4},
      {"at end-of-file", nullptr, lines({12, 13, 14, 15, 16}), 4},
  };
  for (const auto& c : cases) {
    seen.clear();
    open(items(20));
    if (c.entry) {
      goKey(c.entry);
    } else {
      area()->goBottom();
      area()->skip(1);
    }
    backend.keys({key::kEsc});
    browse("K05", "K16");
    ASSERT_FALSE(seen.empty()) << c.name;
    EXPECT_EQ(seen[0].page, c.page) << c.name;
    EXPECT_EQ(seen[0].lit, c.lit) << c.name;
  }
}

TEST_F(DbBrowTest, MovingScrollingAndPaging) {
  struct Case {
    const char* name;
    int records;
    const char* entry;
    std::vector<int> keys;
    int firstLine;  // item number on the first row afterwards
    int lit;
    int status;  // of the last key
  } cases[] = {
      {"down within the page", 20, "K01", {24, 24, 24, 24}, 1, 4, 0},
      {"down past the edge scrolls", 20, "K01", {24, 24, 24, 24, 24, 24}, 3, 4, 0},
      {"up past the edge scrolls back",
       20,
       "K01",
       {24, 24, 24, 24, 24, 24, 5, 5, 5, 5, 5},
       2,
       0,
       0},
      {"up on the first record", 20, "K01", {5}, 1, 0, 1},
      {"down on the last record", 20, "K20", {24}, 16, 4, 2},
      {"down onto the last record then down",
       10,
       "K01",
       {24, 24, 24, 24, 24, 24, 24, 24, 24, 24},
       6,
       4,
       2},
      {"pgdn shows the next page", 20, "K01", {3}, 6, 0, 0},
      {"pgdn onto a full last page", 20, "K01", {3, 3, 3}, 16, 0, 0},
      {"pgdn on the last page goes to its last line", 20, "K01", {3, 3, 3, 3}, 16, 4, 0},
      {"pgdn with fewer than a page left", 18, "K01", {3, 3, 3}, 14, 0, 0},
      {"pgdn with one record left", 16, "K01", {3, 3, 3}, 12, 4, 0},
      {"pgup shows the previous page", 20, "K11", {18}, 6, 0, 0},
      {"pgup with fewer than a page before", 20, "K03", {18}, 1, 0, 0},
      {"pgup on the first page goes to its first line", 20, "K01", {24, 24, 18}, 1, 0, 0},
      {"ctrl-pgdn shows the last page", 20, "K01", {30}, 16, 4, 0},
      {"ctrl-pgup shows the first page", 20, "K09", {24, 31}, 1, 0, 0},
      {"ctrl-pgup on the first page", 20, "K01", {24, 24, 31}, 1, 0, 0},
      {"ctrl-pgdn on the last page", 20, "K16", {30}, 16, 4, 0},
  };
  for (const auto& c : cases) {
    seen.clear();
    open(items(c.records));
    goKey(c.entry);
    for (int k : c.keys) backend.keys({k});
    backend.keys({key::kEsc});
    browse();
    ASSERT_EQ(seen.size(), c.keys.size() + 2) << c.name;
    const Seen& last = seen[seen.size() - 2];
    EXPECT_EQ(last.page.front(), lines({c.firstLine})[0]) << c.name;
    EXPECT_EQ(last.lit, c.lit) << c.name;
    EXPECT_EQ(last.status, c.status) << c.name;
    // Whatever the keys did, the lit line is the table's current record and the rows
    // show consecutive records.
    for (const auto& s : seen) {
      ASSERT_GE(s.lit, 0) << c.name;
      EXPECT_EQ(s.page[static_cast<size_t>(s.lit)], s.current) << c.name;
      for (size_t i = 1; i < s.page.size(); ++i) {
        if (!s.page[i].empty()) {
          EXPECT_LT(s.page[i - 1], s.page[i]) << c.name;
        }
      }
    }
  }
}

TEST_F(DbBrowTest, RepaintKeepsTheNewRecordOnTheHighlightsRow) {
  struct Case {
    const char* name;
    int downs;           // puts the highlight on this row first
    const char* target;  // the record the user function moves to
    std::vector<std::string> page;
    int lit;
  } cases[] = {
      {"middle", 2, "K10", lines({8, 9, 10, 11, 12}), 2},
      {"near the end", 2, "K19", lines({16, 17, 18, 19, 20}), 3},
      {"near the start", 3, "K02", lines({1, 2, 3, 4, 5}), 1},
      {"onto a hidden deleted record", 2, "K07", lines({5, 6, 8, 9, 10}), 2},
  };
  for (const auto& c : cases) {
    seen.clear();
    auto recs = items(20);
    recs[6].deleted = true;  // K07
    open(recs);
    for (int i = 0; i < c.downs; ++i) backend.keys({key::kDown});
    backend.keys({'G', key::kEsc});
    std::string target = c.target;
    action = [&](const Seen& s) -> Value {
      if (s.key != 'G' || s.status != kBrowseUnhandled) return Value();
      goKey(target);
      return Value(REPAINT);
    };
    browse();
    ASSERT_GE(seen.size(), 2u) << c.name;
    const Seen& after = seen[seen.size() - 2];  // the repeat call with status 0
    EXPECT_EQ(after.status, 0) << c.name;
    EXPECT_EQ(after.page, c.page) << c.name;
    EXPECT_EQ(after.lit, c.lit) << c.name;
  }
}

TEST_F(DbBrowTest, HiddenDeletedRecordsArePassedOverBothWays) {
  auto recs = items(10);
  for (int i : {2, 3, 6}) recs[static_cast<size_t>(i)].deleted = true;  // K03 K04 K07
  open(recs);
  goKey("K03");
  backend.keys({key::kDown, key::kUp, key::kPgUp, key::kCtrlPgDn, key::kEsc});
  browse();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].page, lines({5, 6, 8, 9, 10}));  // entry on K03 moves on to K05
  EXPECT_EQ(seen[0].lit, 0);
  EXPECT_EQ(seen[1].current, "Item 06");
  EXPECT_EQ(seen[2].current, "Item 05");
  EXPECT_EQ(seen[3].page, lines({1, 2, 5, 6, 8}));
  EXPECT_EQ(seen[3].lit, 0);
  EXPECT_EQ(seen[4].page, lines({5, 6, 8, 9, 10}));
  EXPECT_EQ(seen[4].lit, 4);
}

TEST_F(DbBrowTest, EmptyRanges) {
  struct Case {
    const char* name;
    std::vector<BrowseRow> recs;
    Value start, stop;
  } cases[] = {
      {"start key above stop key", {{"A1", "a"}, {"B1", "b"}, {"C1", "c"}}, Value("C"), Value("A")},
      {"no key begins with the range key", {{"A1", "a"}, {"C1", "c"}}, Value("B"), Value("B")},
      {"range key beyond every key", {{"A1", "a"}, {"C1", "c"}}, Value("D"), Value("D")},
      {"range key before every key", {{"B1", "b"}, {"C1", "c"}}, Value("A"), Value("A")},
  };
  for (const auto& c : cases) {
    seen.clear();
    open(c.recs);
    backend.keys({key::kDown, key::kPgUp, key::kCtrlPgDn, key::kEsc});
    browse(c.start, c.stop);
    ASSERT_EQ(seen.size(), 5u) << c.name;
    EXPECT_EQ(seen[0].status, 0) << c.name;
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].status, 4) << c.name;
    for (const auto& s : seen) {
      EXPECT_EQ(s.lit, 0) << c.name;
      EXPECT_EQ(s.page, (std::vector<std::string>(5, ""))) << c.name;
    }
    // TERMINATE leaves the bar in the standard colour.
    EXPECT_EQ(rt.screen.at(kTop, kLeft).attr, kStd) << c.name;
    EXPECT_EQ(rt.screen.at(kTop, kRight).attr, kStd) << c.name;
  }
}

TEST_F(DbBrowTest, EmptyTableWithoutBoundsShowsOneBlankLine) {
  open({});
  backend.keys({key::kDown, key::kUp, key::kEsc});
  browse();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].lit, 0);
  EXPECT_EQ(seen[1].status, 2);
  EXPECT_EQ(seen[2].status, 1);
}

TEST_F(DbBrowTest, HeadingUnderlineAndLineWidth) {
  open({{"A", "a line far longer than the twenty columns"}, {"B", "short"}});
  backend.keys({key::kEsc});
  browse(Value(), Value(), Value("Occurs  Description that is cut"), Value("uf"),
         Value(Array{Value("LI"), Value("NE")}));
  EXPECT_EQ(rt.screen.text(kTop, kLeft, kRight), "Occurs  Description ");
  EXPECT_EQ(rt.screen.text(kTop + 1, kLeft, kRight), std::string(20, '\xC4'));
  EXPECT_EQ(rt.screen.text(kTop + 2, kLeft, kRight), "a line far longer th");
  EXPECT_EQ(rt.screen.text(kTop + 3, kLeft, kRight), "short               ");
  EXPECT_EQ(rt.screen.at(kTop + 2, kRight).attr, kStd);  // unlit after TERMINATE
  EXPECT_EQ(rt.screen.at(kTop + 3, kRight).attr, kStd);
  EXPECT_EQ(rt.screen.at(kTop, kLeft).attr, kStd);
  EXPECT_EQ(rt.screen.text(kTop + 4, kLeft, kRight), std::string(20, ' '));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].page.size(), 3u);  // the heading took two of the five rows
}

TEST_F(DbBrowTest, ALineThatDoesNotEvaluateIsBlank) {
  open(items(3));
  backend.keys({key::kDown, key::kEsc});
  browse(Value(), Value(), Value(), Value("uf"), Value("NO_SUCH_FIELD"));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].page, (std::vector<std::string>(5, "")));
  EXPECT_EQ(seen[1].lit, 1);
}

TEST_F(DbBrowTest, KeysTheBrowserDoesNotHandleChangeNothing) {
  open(items(20));
  goKey("K04");
  bool helpCalled = false, softSeekWhileBrowsing = false, cursorWhileBrowsing = true;
  std::string helpProc;
  rt.env.defineProc("HELP", [&](Runtime& r, const Args& a) -> Value {
    helpCalled = true;
    helpProc = a.empty() ? "" : a[0].str();
    softSeekWhileBrowsing = r.settings.softSeek;
    cursorWhileBrowsing = r.screen.cursorVisible();
    return Value();
  });
  backend.keys(
      {key::kHome, key::kEnd, key::kLeft, key::kRight, key::kEnter, 'x', key::kF1, key::kEsc});
  browse();
  ASSERT_EQ(seen.size(), 8u);  // F1 is served inside the key wait
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].status, 4);
    EXPECT_EQ(seen[i].page, seen[0].page);
    EXPECT_EQ(seen[i].lit, 0);
    EXPECT_EQ(seen[i].current, "Item 04");
  }
  EXPECT_TRUE(helpCalled);
  EXPECT_EQ(helpProc, "DBBROW");
  EXPECT_TRUE(softSeekWhileBrowsing);
  EXPECT_FALSE(cursorWhileBrowsing);
}

TEST_F(DbBrowTest, UserFunctionAnswers) {
  open(items(20));
  // The call before the first key may end the list at once.
  action = [](const Seen&) { return Value(TERMINATE); };
  browse();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(pageNow(), lines({1, 2, 3, 4, 5}));
  EXPECT_EQ(litRow(), -1);
  EXPECT_FALSE(seen[0].softSeek);  // the user function sees the entry setting

  // RESUME puts the table back where it was; another answer leaves it where the
  // user function put it and redraws nothing.
  seen.clear();
  open(items(20));
  backend.keys({'a', 'b', key::kEsc});
  action = [&](const Seen& s) -> Value {
    if (s.key == 'a') {
      goKey("K15");
      return Value(RESUME);
    }
    if (s.key == 'b') {
      goKey("K15");
      return Value("other");
    }
    return Value();
  };
  browse();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].current, "Item 01");  // after 'a' the table came back
  EXPECT_EQ(currentLine(), "Item 15");    // after 'b' it stayed
}

TEST_F(DbBrowTest, AUserFunctionThatClosesTheTableLeavesBlankLines) {
  open(items(20));
  backend.keys({'c', key::kDown, key::kPgDn, key::kUp, key::kEsc});
  rt.env.defineProc("UF2", [](Runtime& r, const Args& a) -> Value {
    if (r.lastKey() == 'c') r.db.closeCurrent();
    return Value(r.lastKey() == key::kEsc && a[0].toInt() == kBrowseUnhandled ? TERMINATE : RESUME);
  });
  browse(Value(), Value(), Value(), Value("uf2"));
  EXPECT_EQ(pageNow()[0], "");
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(DbBrowTest, WithoutUserFunctionEscEndsAndSettingsComeBack) {
  open(items(20));
  rt.settings.softSeek = false;
  rt.screen.setCursorVisible(true);
  backend.keys({key::kDown, 'x', key::kEsc});
  browse(Value(), Value(), Value(), Value("  "));
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(litRow(), 1);  // the highlighted line stays highlighted
  EXPECT_FALSE(rt.settings.softSeek);
  EXPECT_TRUE(rt.screen.cursorVisible());
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(DbBrowTest, NoControllingIndexBrowsesTheWholeTableInRecordOrder) {
  open({{"C", "third"}, {"A", "first"}, {"B", "second"}}, /*indexed=*/false);
  backend.keys({key::kEsc});
  browse("B", "B");  // bounds mean nothing without an index
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].page, (std::vector<std::string>{"third", "first", "second", "", ""}));
}

TEST_F(DbBrowTest, TheStateIsReadableOnlyWhileTheListRuns) {
  open(items(3));
  backend.keys({key::kEsc});
  const BrowseState* during = nullptr;
  action = [&](const Seen&) -> Value {
    during = activeBrowse(rt);
    return Value();
  };
  browse();
  ASSERT_NE(during, nullptr);
  EXPECT_EQ(activeBrowse(rt), nullptr);
}

}  // namespace
}  // namespace ql
