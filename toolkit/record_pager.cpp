#include "toolkit/record_pager.h"

#include <algorithm>

namespace ql {

namespace {

bool isBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

RecordPager::RecordPager(RecordCursor& cursor, PageView& view, int top, int bottom,
                         const KeyRange& range)
    : cursor_(cursor),
      view_(view),
      top_(top),
      bottom_(std::max(bottom, top)),  // the page map needs at least one row
      linesPerPage_(bottom_ - top_ + 1),
      pageMap_(static_cast<size_t>(linesPerPage_), 0) {
  ordered_ = cursor_.ordered();
  if (!ordered_) return;
  const size_t keyLength = cursor_.key().size();
  if (!isBlank(range.start)) {
    start_ = range.start;
    if (start_.size() < keyLength) start_.resize(keyLength, '\0');
  }
  stopPrefix_ = range.stop;
  if (!isBlank(range.stop)) {
    stop_ = range.stop;
    if (stop_.size() < keyLength) stop_.resize(keyLength, '\xFF');
  }
}

uint32_t RecordPager::recordOnRow(int row) const {
  const int i = row - top_;
  if (i < 0 || i >= static_cast<int>(pageMap_.size())) return cursor_.recno();
  return pageMap_[static_cast<size_t>(i)];
}

void RecordPager::redrawCurrent(bool highlighted) {
  if (empty_ || !highlight_)
    view_.drawEmptyBar(top_, highlighted);
  else
    view_.drawRecord(*highlight_, highlighted);
}

// --- the edges of the range ------------------------------------------------------

bool RecordPager::atFirstEdge(bool lookBeyond) {
  if (cursor_.bof()) {
    atFirst_ = true;
    return true;
  }
  bool edge = false;
  atFirst_ = false;
  if (!cursor_.eof()) {
    if (hasLowerBound() && cursor_.key() < start_) atFirst_ = edge = true;
    if (!edge && lookBeyond) {
      const uint32_t here = cursor_.recno();
      note(cursor_.skip(-1));
      if (cursor_.bof() || (hasLowerBound() && cursor_.key() < start_)) atFirst_ = edge = true;
      note(cursor_.goTo(here));
    }
  }
  return edge;
}

bool RecordPager::atLastEdge(bool lookBeyond) {
  if (cursor_.eof()) {
    atLast_ = true;
    return true;
  }
  bool edge = false;
  atLast_ = false;
  if (!cursor_.bof()) {
    if (hasUpperBound() && cursor_.key() > stop_) atLast_ = edge = true;
    if (!edge && lookBeyond) {
      const uint32_t here = cursor_.recno();
      note(cursor_.skip(1));
      if (cursor_.eof() || (hasUpperBound() && cursor_.key() > stop_)) atLast_ = edge = true;
      note(cursor_.goTo(here));
    }
  }
  return edge;
}

bool RecordPager::findFirst() {
  empty_ = false;
  if (!hasLowerBound()) {
    note(cursor_.goTop());
    return true;
  }
  note(cursor_.seekAtLeast(start_));
  if (cursor_.eof()) {
    view_.drawEmptyBar(top_, true);
    empty_ = true;
    return false;
  }
  return true;
}

bool RecordPager::findLast() {
  empty_ = false;
  if (!hasUpperBound()) {
    note(cursor_.goBottom());
    return true;
  }
  note(cursor_.seekAtLeast(stop_));
  if (cursor_.eof() || cursor_.key().compare(0, stopPrefix_.size(), stopPrefix_) != 0) {
    note(cursor_.skip(-1));
    if (cursor_.bof() || (hasLowerBound() && cursor_.key() < start_)) {
      view_.drawEmptyBar(top_, true);
      note(cursor_.goEnd());
      empty_ = true;
      return false;
    }
  }
  return true;
}

// --- pages -----------------------------------------------------------------------

void RecordPager::refresh(bool keepCurrent, bool forward) {
  view_.clearRows(top_, bottom_);
  if (!cursor_.hasTable()) {  // nothing to list
    empty_ = true;
    view_.drawEmptyBar(top_, true);
    return;
  }
  if (hasLowerBound() && hasUpperBound() && start_ > stop_) {
    empty_ = true;
    view_.drawEmptyBar(top_, true);
    note(cursor_.goEnd());
    return;
  }
  while (cursor_.skipsDeleted() && cursor_.hasTable() && cursor_.deleted() && !cursor_.eof() &&
         !cursor_.bof())
    note(cursor_.skip(forward ? 1 : -1));

  kept_ = cursor_.recno();
  uint32_t keepHighlighted = 0;  // 0: none
  if (keepCurrent && !atFirstEdge(false) && !atLastEdge(false)) {
    keepHighlighted = kept_;
    // Start the page early enough that the kept record stays on the highlight's row.
    if (highlight_) note(cursor_.skip(-(*highlight_ - top_)));
    kept_ = cursor_.recno();
  }
  highlight_.reset();
  if (!findFirst() || !findLast()) return;

  note(cursor_.goTo(kept_));
  if (atFirstEdge(true)) {
    findFirst();
    kept_ = keepHighlighted != 0 ? keepHighlighted : cursor_.recno();
  } else if (atLastEdge(true)) {
    findLast();
    kept_ = keepHighlighted != 0 ? keepHighlighted : cursor_.recno();
    note(cursor_.skip(-(linesPerPage_ - 1)));
    if (atFirstEdge(true)) findFirst();
  } else {
    kept_ = cursor_.recno();
    note(cursor_.skip(linesPerPage_ - 1));
    if (atLastEdge(true)) {
      // Fewer than a page of records from the candidate on: show the last page.
      findLast();
      note(cursor_.skip(-(linesPerPage_ - 1)));
      if (atFirstEdge(true)) findFirst();
    } else {
      note(cursor_.goTo(kept_));
    }
    kept_ = keepHighlighted != 0 ? keepHighlighted : cursor_.recno();
  }
  buildPage();
}

void RecordPager::buildPage() {
  linesShown_ = 0;
  int row = top_;
  firstOnPage_ = cursor_.recno();
  for (;;) {
    const uint32_t here = cursor_.recno();
    const bool isKept = !highlight_ && here == kept_;
    view_.drawRecord(row, isKept);
    if (isKept) highlight_ = row;
    pageMap_[static_cast<size_t>(row - top_)] = here;
    ++linesShown_;
    note(cursor_.skip(1));
    if (atLastEdge(false)) {
      lastOnPage_ = here;
      note(cursor_.goTo(kept_));
      break;
    }
    ++row;
    if (row > bottom_) {
      lastOnPage_ = pageMap_[static_cast<size_t>(linesPerPage_ - 1)];
      note(cursor_.goTo(kept_));
      atLast_ = false;
      break;
    }
  }
  // Every caller places the record to highlight on the page; should it be missing all
  // the same, the first line takes the highlight so that the page map and the
  // highlight's row always agree.
  if (!highlight_) {
    highlight_ = top_;
    note(cursor_.goTo(pageMap_[0]));
    drawHighlight(true);
  }
}

void RecordPager::shiftMap(bool up) {
  auto& map = pageMap_;
  if (up) {
    std::move(map.begin() + 1, map.end(), map.begin());
    map.back() = 0;
    map[static_cast<size_t>(linesShown_ - 1)] = cursor_.recno();
  } else {
    std::move_backward(map.begin(), map.end() - 1, map.end());
    map[0] = cursor_.recno();
  }
  lastOnPage_ = map[static_cast<size_t>(linesShown_ - 1)];
}

// --- movement --------------------------------------------------------------------

PagerEdge RecordPager::down() {
  if (!highlight_) return PagerEdge::None;  // an empty range has nothing to move over
  const int row = *highlight_;
  if (row == bottom_ || row == top_ + linesShown_ - 1) {
    if (atLast_) {
      drawHighlight(true);
      return PagerEdge::AtLast;
    }
    if (atLastEdge(true)) {
      findLast();
      drawHighlight(true);
      return PagerEdge::AtLast;
    }
    drawHighlight(false);
    note(cursor_.skip(1));
    view_.scrollRows(top_, bottom_, 1);
    drawHighlight(true);
    atFirst_ = false;
    lastOnPage_ = cursor_.recno();
    firstOnPage_ = linesPerPage_ > 1 ? pageMap_[1] : cursor_.recno();
    shiftMap(true);
    atLastEdge(true);
    return PagerEdge::None;
  }
  drawHighlight(false);
  highlight_ = row + 1;
  note(cursor_.goTo(recordOnRow(*highlight_)));
  drawHighlight(true);
  return PagerEdge::None;
}

PagerEdge RecordPager::up() {
  if (!highlight_) return PagerEdge::None;
  const int row = *highlight_;
  if (row == top_) {
    if (atFirst_) return PagerEdge::AtFirst;
    if (atFirstEdge(true)) {
      findFirst();
      return PagerEdge::AtFirst;
    }
    drawHighlight(false);
    note(cursor_.skip(-1));
    view_.scrollRows(top_, bottom_, -1);
    drawHighlight(true);
    firstOnPage_ = cursor_.recno();
    atLast_ = false;
    shiftMap(false);
    atFirstEdge(true);
    return PagerEdge::None;
  }
  drawHighlight(false);
  highlight_ = row - 1;
  note(cursor_.goTo(recordOnRow(*highlight_)));
  drawHighlight(true);
  return PagerEdge::None;
}

void RecordPager::pageDown() {
  if (!highlight_) return;
  if (atLast_) {
    drawHighlight(false);
    note(cursor_.goTo(lastOnPage_));
    highlight_ = std::min(bottom_, top_ + linesShown_ - 1);
    drawHighlight(true);
  } else {
    note(cursor_.goTo(lastOnPage_));
    note(cursor_.skip(1));
    refresh();
  }
}

void RecordPager::pageUp() {
  if (!highlight_) return;
  if (atFirst_) {
    drawHighlight(false);
    note(cursor_.goTo(firstOnPage_));
    highlight_ = top_;
    drawHighlight(true);
  } else {
    note(cursor_.goTo(firstOnPage_));
    note(cursor_.skip(-linesPerPage_));
    refresh(false, false);
  }
}

void RecordPager::lastPage() {
  if (!highlight_) return;
  if (atLast_) {
    drawHighlight(false);
    note(cursor_.goTo(lastOnPage_));
    highlight_ = top_ + linesShown_ - 1;
    drawHighlight(true);
  } else {
    findLast();
    refresh(false, false);
  }
}

bool RecordPager::moveToRow(int row) {
  if (!highlight_ || row < top_ || row >= top_ + linesShown_) return false;
  drawHighlight(false);
  highlight_ = row;
  note(cursor_.goTo(recordOnRow(row)));
  drawHighlight(true);
  return true;
}

void RecordPager::firstPage() {
  if (!highlight_) return;
  if (atFirst_) {
    drawHighlight(false);
    note(cursor_.goTo(firstOnPage_));
    highlight_ = top_;
    drawHighlight(true);
  } else {
    findFirst();
    refresh();
  }
}

}  // namespace ql
