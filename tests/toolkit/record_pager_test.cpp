#include "toolkit/record_pager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "db/database.h"
#include "tests/support/temp_dir.h"
#include "tests/toolkit/browse_tables.h"
#include "tests/toolkit/memory_cursor.h"

namespace ql {
namespace {

using testing_support::BrowseRow;
using testing_support::items;
using testing_support::MemoryCursor;

// The list's rows in every case: five lines, rows 5 to 9.
constexpr int kTop = 5, kBottom = 9;
constexpr int kLines = kBottom - kTop + 1;

// The page as drawn: the line of each row and which rows are lit, with a count of
// every drawing call.
class RecordingPage : public PageView {
 public:
  explicit RecordingPage(std::function<std::string()> line)
      : line_(std::move(line)), rows_(kLines) {}

  void drawRecord(int row, bool highlighted) override {
    at(row) = {line_(), highlighted};
    ++draws;
  }
  void drawEmptyBar(int row, bool highlighted) override {
    at(row) = {"", highlighted};
    ++draws;
  }
  void clearRows(int top, int bottom) override {
    for (int r = top; r <= bottom; ++r) at(r) = {};
    ++clears;
  }
  void scrollRows(int top, int bottom, int rows) override {
    EXPECT_EQ(top, kTop);
    EXPECT_EQ(bottom, kBottom);
    std::vector<Row> was = rows_;
    for (int i = 0; i < kLines; ++i) {
      const int from = i + rows;
      rows_[static_cast<size_t>(i)] =
          from >= 0 && from < kLines ? was[static_cast<size_t>(from)] : Row{};
    }
    ++scrolls;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Row& r : rows_) out.push_back(r.text);
    return out;
  }
  // The lit row counted from the list's first row; -1 when none is lit, -2 when more
  // than one is.
  int litRow() const {
    int lit = -1;
    for (int i = 0; i < kLines; ++i)
      if (rows_[static_cast<size_t>(i)].lit) lit = lit == -1 ? i : -2;
    return lit;
  }

  int draws = 0, clears = 0, scrolls = 0;

 private:
  struct Row {
    std::string text;
    bool lit = false;
  };
  Row& at(int row) {
    static Row outside;
    EXPECT_GE(row, kTop) << "drawn above the list";
    EXPECT_LE(row, kBottom) << "drawn below the list";
    if (row < kTop || row > kBottom) return outside;
    return rows_[static_cast<size_t>(row - kTop)];
  }

  std::function<std::string()> line_;
  std::vector<Row> rows_;
};

std::vector<std::string> lines(std::initializer_list<int> nums) {
  std::vector<std::string> out;
  for (int n : nums)
    out.push_back(n == 0 ? "" : "Item " + std::string(n < 10 ? "0" : "") + std::to_string(n));
  return out;
}

// The rules are checked over the in-memory cursor and, to show that it moves as the
// table engine does, over the same records in a real table.
enum class Source { Memory, Table };

void PrintTo(Source s, std::ostream* os) { *os << (s == Source::Memory ? "Memory" : "Table"); }

class RecordPagerTest : public ::testing::TestWithParam<Source> {
 protected:
  RecordPagerTest() { db.setHideDeleted(true); }

  void open(const std::vector<BrowseRow>& recs, bool indexed = true) {
    pager.reset();
    page.reset();
    rows = recs;
    if (GetParam() == Source::Memory) {
      auto memory = std::make_unique<MemoryCursor>(recs, indexed, true);
      MemoryCursor* m = memory.get();
      line = [m] { return m->line(); };
      cursor = std::move(memory);
    } else {
      testing_support::openBrowseTable(db, recs, indexed);
      line = [this] { return testing_support::trimmedLine(db.currentArea()); };
      cursor = std::make_unique<TableCursor>(db, *db.currentArea());
    }
  }
  void goKey(const std::string& k) {
    EXPECT_TRUE(cursor->goTo(testing_support::recnoOf(rows, k)).ok());
  }

  // The list opening on the current record, as a list on the screen opens.
  void start(const KeyRange& range = {}) {
    page = std::make_unique<RecordingPage>(line);
    pager = std::make_unique<RecordPager>(*cursor, *page, kTop, kBottom, range);
    pager->refresh(true);
  }

  // One movement key: D(own), U(p), N(ext page), P(revious page), L(ast page), F(irst).
  PagerEdge press(char move) {
    switch (move) {
      case 'D':
        return pager->down();
      case 'U':
        return pager->up();
      case 'N':
        pager->pageDown();
        break;
      case 'P':
        pager->pageUp();
        break;
      case 'L':
        pager->lastPage();
        break;
      case 'F':
        pager->firstPage();
        break;
      default:
        ADD_FAILURE() << "no move " << move;
    }
    return PagerEdge::None;
  }

  std::vector<std::string> shown() const { return page->texts(); }
  int lit() const { return page->litRow(); }

  testing_support::TempDir dir;
  db::Database db{dir.path()};
  std::vector<BrowseRow> rows;
  std::unique_ptr<RecordCursor> cursor;
  std::function<std::string()> line;
  std::unique_ptr<RecordingPage> page;
  std::unique_ptr<RecordPager> pager;
};

INSTANTIATE_TEST_SUITE_P(Cursors, RecordPagerTest, ::testing::Values(Source::Memory, Source::Table),
                         [](const ::testing::TestParamInfo<Source>& info) {
                           return info.param == Source::Memory ? "Memory" : "Table";
                         });

TEST_P(RecordPagerTest, RangeShorterThanAPage) {
  open(items(3));
  start();
  EXPECT_EQ(shown(), lines({1, 2, 3, 0, 0}));
  // PgDn moves to the last line; Down there reports the end; Up and PgUp move back.
  struct Step {
    char move;
    int lit;
    PagerEdge edge;
  } steps[] = {{'N', 2, PagerEdge::None},
               {'D', 2, PagerEdge::AtLast},
               {'U', 1, PagerEdge::None},
               {'P', 0, PagerEdge::None}};
  for (const Step& s : steps) {
    EXPECT_EQ(press(s.move), s.edge) << s.move;
    EXPECT_EQ(lit(), s.lit) << s.move;
    EXPECT_EQ(shown(), lines({1, 2, 3, 0, 0})) << s.move;
  }
}

TEST_P(RecordPagerTest, EntryPositionChoosesThePage) {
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
    open(items(20));
    if (c.entry)
      goKey(c.entry);
    else
      EXPECT_TRUE(cursor->goEnd().ok());
    start({"K05", "K16"});
    EXPECT_EQ(shown(), c.page) << c.name;
    EXPECT_EQ(lit(), c.lit) << c.name;
    EXPECT_EQ(line(), c.page[static_cast<size_t>(c.lit)]) << c.name;
  }
}

TEST_P(RecordPagerTest, MovingScrollingAndPaging) {
  struct Case {
    const char* name;
    int records;
    const char* entry;
    const char* moves;
    int firstLine;  // item number on the first row afterwards
    int lit;
    PagerEdge edge;  // of the last move
  } cases[] = {
      {"down within the page", 20, "K01", "DDDD", 1, 4, PagerEdge::None},
      {"down past the edge scrolls", 20, "K01", "DDDDDD", 3, 4, PagerEdge::None},
      {"up past the edge scrolls back", 20, "K01", "DDDDDDUUUUU", 2, 0, PagerEdge::None},
      {"up on the first record", 20, "K01", "U", 1, 0, PagerEdge::AtFirst},
      {"down on the last record", 20, "K20", "D", 16, 4, PagerEdge::AtLast},
      {"down onto the last record then down", 10, "K01", "DDDDDDDDDD", 6, 4, PagerEdge::AtLast},
      {"pgdn shows the next page", 20, "K01", "N", 6, 0, PagerEdge::None},
      {"pgdn onto a full last page", 20, "K01", "NNN", 16, 0, PagerEdge::None},
      {"pgdn on the last page goes to its last line", 20, "K01", "NNNN", 16, 4, PagerEdge::None},
      {"pgdn with fewer than a page left", 18, "K01", "NNN", 14, 0, PagerEdge::None},
      {"pgdn with one record left", 16, "K01", "NNN", 12, 4, PagerEdge::None},
      {"pgup shows the previous page", 20, "K11", "P", 6, 0, PagerEdge::None},
      {"pgup with fewer than a page before", 20, "K03", "P", 1, 0, PagerEdge::None},
      {"pgup on the first page goes to its first line", 20, "K01", "DDP", 1, 0, PagerEdge::None},
      {"ctrl-pgdn shows the last page", 20, "K01", "L", 16, 4, PagerEdge::None},
      {"ctrl-pgup shows the first page", 20, "K09", "DF", 1, 0, PagerEdge::None},
      {"ctrl-pgup on the first page", 20, "K01", "DDF", 1, 0, PagerEdge::None},
      {"ctrl-pgdn on the last page", 20, "K16", "L", 16, 4, PagerEdge::None},
  };
  for (const auto& c : cases) {
    open(items(c.records));
    goKey(c.entry);
    start();
    PagerEdge edge = PagerEdge::None;
    for (const char* m = c.moves; *m; ++m) {
      edge = press(*m);
      // Whatever the keys did, the lit line is the current record and the rows show
      // consecutive records.
      const std::vector<std::string> now = shown();
      ASSERT_GE(lit(), 0) << c.name;
      EXPECT_EQ(now[static_cast<size_t>(lit())], line()) << c.name;
      for (size_t i = 1; i < now.size(); ++i) {
        if (!now[i].empty()) {
          EXPECT_LT(now[i - 1], now[i]) << c.name;
        }
      }
    }
    EXPECT_EQ(shown().front(), lines({c.firstLine})[0]) << c.name;
    EXPECT_EQ(lit(), c.lit) << c.name;
    EXPECT_EQ(edge, c.edge) << c.name;
  }
}

TEST_P(RecordPagerTest, RepaintKeepsTheNewRecordOnTheHighlightsRow) {
  struct Case {
    const char* name;
    int downs;           // puts the highlight on this row first
    const char* target;  // the record the table moves to
    std::vector<std::string> page;
    int lit;
  } cases[] = {
      {"middle", 2, "K10", lines({8, 9, 10, 11, 12}), 2},
      {"near the end", 2, "K19", lines({16, 17, 18, 19, 20}), 3},
      {"near the start", 3, "K02", lines({1, 2, 3, 4, 5}), 1},
      {"onto a hidden deleted record", 2, "K07", lines({5, 6, 8, 9, 10}), 2},
  };
  for (const auto& c : cases) {
    auto recs = items(20);
    recs[6].deleted = true;  // K07
    open(recs);
    start();
    for (int i = 0; i < c.downs; ++i) press('D');
    goKey(c.target);
    pager->refresh(true);
    EXPECT_EQ(shown(), c.page) << c.name;
    EXPECT_EQ(lit(), c.lit) << c.name;
  }
}

TEST_P(RecordPagerTest, HiddenDeletedRecordsArePassedOverBothWays) {
  auto recs = items(10);
  for (int i : {2, 3, 6}) recs[static_cast<size_t>(i)].deleted = true;  // K03 K04 K07
  open(recs);
  goKey("K03");
  start();
  EXPECT_EQ(shown(), lines({5, 6, 8, 9, 10}));  // entry on K03 moves on to K05
  EXPECT_EQ(lit(), 0);
  press('D');
  EXPECT_EQ(line(), "Item 06");
  press('U');
  EXPECT_EQ(line(), "Item 05");
  press('P');
  EXPECT_EQ(shown(), lines({1, 2, 5, 6, 8}));
  EXPECT_EQ(lit(), 0);
  press('L');
  EXPECT_EQ(shown(), lines({5, 6, 8, 9, 10}));
  EXPECT_EQ(lit(), 4);
}

TEST_P(RecordPagerTest, EmptyRangesShowALitBarAndIgnoreMoves) {
  struct Case {
    const char* name;
    std::vector<BrowseRow> recs;
    KeyRange range;
  } cases[] = {
      {"start key above stop key", {{"A1", "a"}, {"B1", "b"}, {"C1", "c"}}, {"C", "A"}},
      {"no key begins with the range key", {{"A1", "a"}, {"C1", "c"}}, {"B", "B"}},
      {"range key beyond every key", {{"A1", "a"}, {"C1", "c"}}, {"D", "D"}},
      {"range key before every key", {{"B1", "b"}, {"C1", "c"}}, {"A", "A"}},
  };
  for (const auto& c : cases) {
    open(c.recs);
    start(c.range);
    EXPECT_TRUE(pager->empty()) << c.name;
    EXPECT_EQ(shown(), std::vector<std::string>(kLines, "")) << c.name;
    EXPECT_EQ(lit(), 0) << c.name;
    const int draws = page->draws;
    for (char m : std::string("DUNPLF")) EXPECT_EQ(press(m), PagerEdge::None) << c.name << m;
    EXPECT_EQ(page->draws, draws) << c.name;
    EXPECT_EQ(lit(), 0) << c.name;
  }
}

TEST_P(RecordPagerTest, EmptyTableWithoutBoundsShowsOneBlankLine) {
  open({});
  start();
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(shown(), std::vector<std::string>(kLines, ""));
  EXPECT_EQ(press('D'), PagerEdge::AtLast);
  EXPECT_EQ(press('U'), PagerEdge::AtFirst);
}

TEST_P(RecordPagerTest, NoControllingIndexListsTheWholeTableInRecordOrder) {
  open({{"C", "third"}, {"A", "first"}, {"B", "second"}}, /*indexed=*/false);
  start({"B", "B"});  // bounds mean nothing without an index
  EXPECT_EQ(shown(), (std::vector<std::string>{"third", "first", "second", "", ""}));
}

// The page map is what keeps a move cheap: a move within the page draws the two lines
// whose highlight changes, a move past an edge scrolls once and draws the same two, and
// only the paging keys draw a whole page.
TEST_P(RecordPagerTest, MovesDrawOnlyWhatChanges) {
  struct Case {
    const char* name;
    const char* before;
    char move;
    int draws, scrolls, clears;
  } cases[] = {
      {"down within the page", "", 'D', 2, 0, 0},
      {"down past the bottom", "DDDD", 'D', 2, 1, 0},
      {"up past the top", "DDDDDUUUU", 'U', 2, 1, 0},
      {"next page", "", 'N', kLines, 0, 1},
      {"last page", "", 'L', kLines, 0, 1},
  };
  for (const auto& c : cases) {
    open(items(20));
    start();
    for (const char* m = c.before; *m; ++m) press(*m);
    page->draws = page->scrolls = page->clears = 0;
    press(c.move);
    EXPECT_EQ(page->draws, c.draws) << c.name;
    EXPECT_EQ(page->scrolls, c.scrolls) << c.name;
    EXPECT_EQ(page->clears, c.clears) << c.name;
  }
}

}  // namespace
}  // namespace ql
