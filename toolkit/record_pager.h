// The paging rules under every record list, apart from any screen: which records stand
// on which rows of a page, which one is highlighted, and what each movement key does to
// them.  It moves a RecordCursor and tells a PageView what to draw; a list on the
// screen (record_browser.h) supplies both.
//
// The list can be limited to a range of index keys: every record whose key begins with
// something between the start key and the stop key, both included.
//
// The page map (the record number shown on each row) is what keeps the list cheap:
// moving within a page jumps to a known record and redraws two lines, moving past an
// edge scrolls the area by one row and draws one line, and whole pages are drawn only
// at entry, on the paging keys and on a repaint.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/record_cursor.h"

namespace ql {

// What the pager asks to be drawn.  Rows are screen rows.
class PageView {
 public:
  virtual ~PageView() = default;
  // The cursor's current record on `row`.
  virtual void drawRecord(int row, bool highlighted) = 0;
  // The bar an empty range shows on its first row.
  virtual void drawEmptyBar(int row, bool highlighted) = 0;
  virtual void clearRows(int top, int bottom) = 0;
  // Scrolls rows top..bottom by `rows` (positive: up).
  virtual void scrollRows(int top, int bottom, int rows) = 0;
};

struct KeyRange {
  std::string start;  // blank: no lower bound
  std::string stop;   // blank: no upper bound
};

// Where a movement ended.
enum class PagerEdge { None, AtFirst, AtLast };

class RecordPager {
 public:
  // The list fills rows top..bottom (at least one row).  Without a controlling index
  // the range is ignored and the whole table is listed in record order.
  RecordPager(RecordCursor& cursor, PageView& view, int top, int bottom, const KeyRange& range);

  // Draws the page anew.  `keepCurrent`: the current record stays highlighted, on the
  // row it had when it can; otherwise the page starts at the current record.
  // `forward`: the way to pass over a deleted current record.
  void refresh(bool keepCurrent = false, bool forward = true);

  PagerEdge down();
  PagerEdge up();
  void pageDown();
  void pageUp();
  void lastPage();
  void firstPage();
  // The bar to the record shown on `row` (a click on it); false when no record is shown
  // there.
  bool moveToRow(int row);
  // The current record's line drawn again (or the empty bar).
  void redrawCurrent(bool highlighted);

  bool empty() const { return empty_; }
  std::optional<int> highlightRow() const { return highlight_; }
  int top() const { return top_; }
  int bottom() const { return bottom_; }
  int linesShown() const { return linesShown_; }
  const std::vector<uint32_t>& pageMap() const { return pageMap_; }
  bool atFirst() const { return atFirst_; }
  bool atLast() const { return atLast_; }
  // The first move of the cursor that failed since the pager was made: Ok while every
  // one did.  A failed move leaves the cursor at one of its ends, so the pager goes on
  // as at an edge; what was shown after it is not to be trusted.
  const db::Status& status() const { return failure_; }

 private:
  bool hasLowerBound() const { return ordered_ && !start_.empty(); }
  bool hasUpperBound() const { return ordered_ && !stop_.empty(); }
  // Whether the current record is the first (last) of the range; with `lookBeyond`
  // also when the one before (after) it is outside the range.
  bool atFirstEdge(bool lookBeyond);
  bool atLastEdge(bool lookBeyond);
  // To the first (last) record of the range; false, with the empty bar drawn, when the
  // range holds none.
  bool findFirst();
  bool findLast();
  void buildPage();
  void shiftMap(bool up);
  uint32_t recordOnRow(int row) const;
  void drawHighlight(bool lit) { view_.drawRecord(*highlight_, lit); }
  void note(db::Status st) {
    if (failure_.ok() && !st.ok()) failure_ = std::move(st);
  }

  RecordCursor& cursor_;
  PageView& view_;
  const int top_, bottom_, linesPerPage_;
  bool ordered_ = false;
  std::string start_;       // padded with 0x00 to the key length; "" when unbounded
  std::string stop_;        // padded with 0xFF; "" when unbounded
  std::string stopPrefix_;  // the stop key as given
  std::vector<uint32_t> pageMap_;
  int linesShown_ = 0;
  uint32_t firstOnPage_ = 0;
  uint32_t lastOnPage_ = 0;
  std::optional<int> highlight_;
  uint32_t kept_ = 0;  // the record to show highlighted while a page is built
  bool atFirst_ = false;
  bool atLast_ = true;
  bool empty_ = false;
  db::Status failure_;
};

}  // namespace ql
