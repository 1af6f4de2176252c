/*
 * Lists the records of one work area, one line per row inside a rectangle, with one line
 * highlighted, and moves through them with the arrow and page keys, within the index key range
 * when START or STOP is given. run saves soft seek, cursor and colour, reads the arguments in
 * setUp, and builds the first page with REFRESH, then calls the user function once and enters
 * keyLoop. The page is kept in freezePg (the record number on each row), topPage, endPage,
 * position (the highlight's row, 99 while unplaced), atTop and atEnd. AT_TOP, AT_END, FIND_TOP and
 * FIND_END find the ends of the range, and BUILD_PAGE and SHIFT_IT keep freezePg in step with the
 * screen. After each key the user function, if named, answers TERMINATE, RESUME or REPAINT.
 */
#include "toolkit/dbbrow.h"

#include <algorithm>
#include <utility>

#include "platform/keys.h"
#include "toolkit/pmaninit.h"

namespace ql {

namespace {

// The browsers running on each run time, innermost last: a user function reads the
// state of the browser that called it, even when lists are nested.
std::vector<std::pair<const Runtime*, const BrowseState*>>& browseStack() {
  // A function-local static, built on first use; only ActiveBrowse pushes and pops entries.
  static std::vector<std::pair<const Runtime*, const BrowseState*>> stack;
  return stack;
}

// Scope guard that pushes the runtime and this browser's state and pops the last entry on
// destruction, exceptions included.
class ActiveBrowse {
 public:
  ActiveBrowse(const Runtime& rt, const BrowseState& st) { browseStack().emplace_back(&rt, &st); }
  ~ActiveBrowse() { browseStack().pop_back(); }
  ActiveBrowse(const ActiveBrowse&) = delete;
  ActiveBrowse& operator=(const ActiveBrowse&) = delete;
};

// Soft seek and the cursor go back to their entry values on every way out, including
// a shutdown thrown out of a key wait.
class RestoreSeekAndCursor {
 public:
  // Takes the entry values, which run reads before changing either setting.
  RestoreSeekAndCursor(Runtime& rt, bool soft, bool cursor)
      : rt_(rt), soft_(soft), cursor_(cursor) {}
  ~RestoreSeekAndCursor() {
    rt_.settings.softSeek = soft_;
    rt_.screen.setCursorVisible(cursor_);
  }
  RestoreSeekAndCursor(const RestoreSeekAndCursor&) = delete;
  RestoreSeekAndCursor& operator=(const RestoreSeekAndCursor&) = delete;

 private:
  Runtime& rt_;
  bool soft_, cursor_;
};

// Non-character values count as blank, so a number passed for the user function, heading or a key
// bound is ignored.
bool isBlankText(const Value& v) {
  return !v.isChar() || v.str().find_first_not_of(' ') == std::string::npos;
}

Value argAt(const Args& args, size_t i) { return i < args.size() ? args[i] : Value(); }

// A coordinate: a number is used as passed, anything else takes the default.
int numberOr(const Value& v, int dflt) { return v.isNum() ? v.toInt() : dflt; }

// Pads with spaces or cuts to width: "ABC" at width 5 becomes "ABC  ". setUp keeps width at least
// 1.
std::string fitted(std::string s, int width) {
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

// Only a number equal to the code matches; any other value, undefined included, matches none.
bool isAnswer(const Value& v, int answer) { return v.isNum() && v.num() == answer; }

}  // namespace

// The innermost browser running on rt, or nullptr when none is.
const BrowseState* activeBrowse(const Runtime& rt) {
  auto& stack = browseStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (it->first == &rt) return it->second;
  return nullptr;
}

// Remembers the work area current at construction; the list stays on it even if the user function
// selects another.
DbBrowser::DbBrowser(Runtime& rt) : rt_(rt), areaNo_(rt.db.current()) {}

// --- table movement ------------------------------------------------------------

// The work area is looked up afresh each time: a user function that closes or reopens
// the table must not leave the list holding a dangling one.
db::WorkArea* DbBrowser::area() const { return rt_.db.area(areaNo_); }

uint32_t DbBrowser::recno() const {
  // With no area the record number is 0, and eof and bof below report true, so every walk through
  // the table stops at once.
  db::WorkArea* a = area();
  return a ? a->recno() : 0;
}
bool DbBrowser::eof() const {
  db::WorkArea* a = area();
  return !a || a->eof();
}
bool DbBrowser::bof() const {
  db::WorkArea* a = area();
  return !a || a->bof();
}

void DbBrowser::skip(long n) {
  // A zero count does nothing, so no skip(0) reaches the engine.
  if (db::WorkArea* a = area(); a && n != 0) a->skip(n);
}

void DbBrowser::goTop() {
  if (db::WorkArea* a = area()) a->goTop();
}

void DbBrowser::goBottom() {
  if (db::WorkArea* a = area()) a->goBottom();
}

// One skip past the last record puts the table at its end-of-file position.
void DbBrowser::goEof() {
  if (db::WorkArea* a = area()) {
    a->goBottom();
    a->skip(1);
  }
}

void DbBrowser::seekSoft(const std::string& key) {
  if (db::WorkArea* a = area()) a->seek(key, true);
}

void DbBrowser::goTo(uint32_t rec) {
  db::WorkArea* a = area();
  if (!a) return;
  // A remembered end-of-file position is reached the table's own way should the
  // engine refuse the number.
  if (!a->goTo(rec).ok()) goEof();
}

std::string DbBrowser::keyValue() const {
  db::WorkArea* a = area();
  return a ? a->currentKey() : std::string();
}

uint32_t DbBrowser::mapAt(int row) const {
  // Row 7 with top 5 reads freezePg[2]. A row outside the map falls back to the current record.
  int i = row - st_.top;
  if (i < 0 || i >= static_cast<int>(st_.freezePg.size())) return recno();
  return st_.freezePg[static_cast<size_t>(i)];
}

// --- drawing -----------------------------------------------------------------------

std::string DbBrowser::displine2() {
  // Evaluated against the current record and padded or cut to the list's width.
  Value v;
  // A line expression that does not evaluate shows as a blank line.
  if (!area() || !rt_.db.eval(st_.dispLine, v).ok() || !v.isChar()) return st_.blankBar;
  return fitted(v.str(), st_.width);
}

void DbBrowser::drawLine(int row, bool highlighted) {
  rt_.screen.write(row, st_.left, displine2(),
                   highlighted ? rt_.screen.enhancedAttr() : rt_.screen.standardAttr());
}

void DbBrowser::drawBlankBar(bool highlighted) {
  rt_.screen.write(st_.top, st_.left, st_.blankBar,
                   highlighted ? rt_.screen.enhancedAttr() : rt_.screen.standardAttr());
}

void DbBrowser::redrawCurrent(bool highlighted) {
  // With no records, the blank bar on the top row stands in for the highlighted line.
  if (st_.noRecs)
    drawBlankBar(highlighted);
  else
    drawLine(st_.position, highlighted);
}

// --- companions ------------------------------------------------------------------

bool DbBrowser::AT_TOP(bool skipOne) {
  // Reports whether the current record is the first in range: at bof, below startKey, or, with
  // skipOne, when the record before it is out of range. The pointer goes back with goTo after the
  // look, and atTop is updated to match.
  if (bof()) {
    st_.atTop = true;
    return true;
  }
  st_.retCode = false;
  st_.atTop = false;
  if (!eof()) {
    // startKey was padded in setUp with the lowest byte to the key's length, so a short start key
    // sorts before every key that begins with it.
    if (hasLowerBound() && keyValue() < st_.startKey) st_.atTop = st_.retCode = true;
    if (!st_.retCode && skipOne) {
      uint32_t here = recno();
      skip(-1);
      if (bof() || (hasLowerBound() && keyValue() < st_.startKey)) st_.atTop = st_.retCode = true;
      goTo(here);
    }
  }
  return st_.retCode;
}

bool DbBrowser::AT_END(bool skipOne) {
  // Mirror of AT_TOP toward the end: at eof, above stopKey, or, with skipOne, when the next record
  // is out of range. The pointer is restored afterwards.
  if (eof()) {
    st_.atEnd = true;
    return true;
  }
  st_.retCode = false;
  st_.atEnd = false;
  if (!bof()) {
    // stopKey was padded with the highest byte, and std::string compares bytes as unsigned, so a
    // short stop key still covers every key that begins with it.
    if (hasUpperBound() && keyValue() > st_.stopKey) st_.atEnd = st_.retCode = true;
    if (!st_.retCode && skipOne) {
      uint32_t here = recno();
      skip(1);
      if (eof() || (hasUpperBound() && keyValue() > st_.stopKey)) st_.atEnd = st_.retCode = true;
      goTo(here);
    }
  }
  return st_.retCode;
}

// Without a lower bound the table's top is the range's top. Otherwise a soft seek finds the first
// key at or after startKey, and eof there means the range holds nothing.
bool DbBrowser::FIND_TOP() {
  st_.retCode = true;
  st_.noRecs = false;
  if (!hasLowerBound()) {
    goTop();
  } else {
    seekSoft(st_.startKey);
    if (eof()) {
      drawBlankBar(true);
      st_.noRecs = true;
      st_.retCode = false;
    }
  }
  return st_.retCode;
}

bool DbBrowser::FIND_END() {
  st_.retCode = true;
  st_.noRecs = false;
  if (!hasUpperBound()) {
    goBottom();
  } else {
    seekSoft(st_.stopKey);
    // compKey is the stop key as passed, unpadded. With stop "SMITH", a seek past the SMITH keys
    // fails the prefix test and one step back reaches the last SMITH record.
    if (eof() || keyValue().compare(0, st_.compKey.size(), st_.compKey) != 0) {
      skip(-1);
      // Stepping back out of range means the range is empty: the blank bar is lit and the table
      // left at end of file.
      if (bof() || (hasLowerBound() && keyValue() < st_.startKey)) {
        drawBlankBar(true);
        goEof();
        st_.noRecs = true;
        st_.retCode = false;
      }
    }
  }
  return st_.retCode;
}

// Rebuilds the whole page. keepIt keeps the current record highlighted on the same row, and
// forward sets the direction used to step off hidden deleted records.
void DbBrowser::REFRESH(bool keepIt, bool forward) {
  rt_.screen.clear(st_.top, st_.left, st_.bottom, st_.right);
  if (!area()) {  // nothing selected: nothing to list
    st_.noRecs = true;
    drawBlankBar(true);
    return;
  }
  // Start above stop gives an empty range; the bar stays blank and the table is left at end of
  // file.
  if (hasLowerBound() && hasUpperBound() && st_.startKey > st_.stopKey) {
    st_.noRecs = true;
    drawBlankBar(true);
    goEof();
    return;
  }
  while (st_.deletedOn && area() && area()->deleted() && !eof() && !bof()) skip(forward ? 1 : -1);

  st_.saveRec = recno();
  uint32_t saveRec2 = 0;  // the record to keep highlighted, 0 for none
  // Only a record strictly inside the range can keep its row; at either end the page is built from
  // that end.
  if (keepIt && !AT_TOP(false) && !AT_END(false)) {
    saveRec2 = st_.saveRec;
    // Start the page early enough that the kept record stays on the highlight's row.
    if (st_.position != 99) skip(-(st_.position - st_.top));
    st_.saveRec = recno();
  }
  // Marks the highlight as unplaced so BUILD_PAGE lights saveRec wherever it lands.
  st_.position = 99;
  // An empty range returns with the blank bar already drawn by FIND_TOP or FIND_END.
  if (!FIND_TOP() || !FIND_END()) return;

  goTo(st_.saveRec);
  // From here the page starts at the range's top, ends at its bottom, or starts at the candidate;
  // in each case saveRec then holds the record to light.
  if (AT_TOP(true)) {
    FIND_TOP();
    st_.saveRec = saveRec2 != 0 ? saveRec2 : recno();
    BUILD_PAGE();
  } else if (AT_END(true)) {
    FIND_END();
    st_.saveRec = saveRec2 != 0 ? saveRec2 : recno();
    // With ten lines, skipBack of -9 from the last record leaves room to fill all ten rows.
    skip(st_.skipBack);
    if (AT_TOP(true)) FIND_TOP();
    BUILD_PAGE();
  } else {
    st_.saveRec = recno();
    // Looks linesPg - 1 records ahead to learn whether a full page follows the candidate.
    skip(st_.skipFwd);
    if (AT_END(true)) {
      // Fewer than a page of records from the candidate on: show the last page.
      FIND_END();
      skip(st_.skipBack);
      if (AT_TOP(true)) FIND_TOP();
    } else {
      goTo(st_.saveRec);
    }
    st_.saveRec = saveRec2 != 0 ? saveRec2 : recno();
    BUILD_PAGE();
  }
}

// Draws from the current record down, one per row, storing each record number in freezePg, until
// the range ends or the rows run out. It then returns to saveRec.
void DbBrowser::BUILD_PAGE() {
  st_.numLines = 0;
  int row = st_.top;
  st_.topPage = recno();
  for (;;) {
    uint32_t here = recno();
    // Only the first row showing saveRec lights, and only while the highlight is unplaced.
    bool isKept = st_.position == 99 && here == st_.saveRec;
    drawLine(row, isKept);
    if (isKept) st_.position = row;
    st_.freezePg[static_cast<size_t>(row - st_.top)] = here;
    ++st_.numLines;
    skip(1);
    if (AT_END(false)) {
      // The range ended on this row: it holds the page's last record.
      st_.endPage = here;
      goTo(st_.saveRec);
      break;
    }
    ++row;
    if (row > st_.bottom) {
      // The page is full, so its last slot is the end, and more records may follow.
      st_.endPage = st_.freezePg[static_cast<size_t>(st_.linesPg - 1)];
      goTo(st_.saveRec);
      st_.atEnd = false;
      break;
    }
  }
  // Every caller places the record to highlight on the page; should it be missing all
  // the same, the first line takes the highlight so that the page map and the
  // highlight's row always agree.
  if (st_.position == 99) {
    st_.position = st_.top;
    goTo(st_.freezePg[0]);
    highlight();
  }
}

// Keeps the map in step after a one-row scroll. Going up, slots shift one earlier and the current
// record fills the last used slot; with ten lines, slots 1 to 9 move to 0 to 8 and slot 9 gets it.
// Going down, slots shift one later and slot 0 gets it.
void DbBrowser::SHIFT_IT(bool up) {
  auto& map = st_.freezePg;
  if (up) {
    std::move(map.begin() + 1, map.end(), map.begin());
    map.back() = 0;
    map[static_cast<size_t>(st_.numLines - 1)] = recno();
  } else {
    std::move_backward(map.begin(), map.end() - 1, map.end());
    map[0] = recno();
  }
  // endPage always follows the last used slot.
  st_.endPage = map[static_cast<size_t>(st_.numLines - 1)];
}

// --- entry and the key loop ---------------------------------------------------------

void DbBrowser::setUp(const Args& args) {
  // Coordinates that are not numbers default to a full 25-by-80 area.
  st_.top = numberOr(argAt(args, 0), 0);
  st_.left = numberOr(argAt(args, 1), 0);
  st_.bottom = numberOr(argAt(args, 2), 24);
  st_.right = numberOr(argAt(args, 3), 79);
  // An area turned inside out still gets one column, so lines keep a sane length.
  st_.right = std::max(st_.right, st_.left);
  st_.width = st_.right - st_.left + 1;

  // Index 7 is the heading; index 8 replaces the default rule character with its text, repeated to
  // the width.
  Value head = argAt(args, 7);
  st_.heading = !isBlankText(head);
  if (st_.heading) st_.dispHead = fitted(head.str(), st_.width);
  Value draw1 = argAt(args, 8);
  std::string underline(1, '\xC4');
  if (!isBlankText(draw1)) underline = draw1.str();

  // The line expression is a string, or an array joined in order. Failing both, it is the
  // character fields joined with "+".
  Value lineArr = argAt(args, 4);
  if (lineArr.isChar()) {
    st_.dispLine = lineArr.str();
  } else if (lineArr.isArray()) {
    for (const Value& part : lineArr.arr()) st_.dispLine += part.str();
  } else if (area()) {
    // Nothing usable was passed: show the table's character fields side by side.
    for (const auto& f : area()->fields()) {
      if (f.type != 'C') continue;
      if (!st_.dispLine.empty()) st_.dispLine += "+";
      st_.dispLine += f.name;
    }
  }

  Value userFunc = argAt(args, 5);
  st_.userExit = !isBlankText(userFunc);
  if (st_.userExit) st_.userFunc = userFunc.str();

  st_.noStart = st_.noStop = false;
  // Without an index key there are no bounds, and START and STOP are ignored.
  st_.indKey = area() ? area()->indexKey() : std::string();
  if (st_.indKey.empty()) {
    st_.noStart = st_.noStop = true;
  } else {
    // Both bounds are padded to the length of the current record's key.
    size_t keyLen = keyValue().size();
    Value start = argAt(args, 12);
    if (isBlankText(start)) {
      st_.noStart = true;
    } else {
      st_.startKey = start.str();
      if (st_.startKey.size() < keyLen) st_.startKey.resize(keyLen, '\0');
    }
    Value stop = argAt(args, 13);
    // compKey is set only for a character STOP and stays unpadded for FIND_END's prefix test.
    if (stop.isChar()) st_.compKey = stop.str();
    if (isBlankText(stop)) {
      st_.noStop = true;
    } else {
      st_.stopKey = stop.str();
      if (st_.stopKey.size() < keyLen) st_.stopKey.resize(keyLen, '\xFF');
    }
  }

  st_.topPage = st_.endPage = 0;
  st_.atTop = false;
  st_.atEnd = true;
  // 99 marks the highlight as unplaced until BUILD_PAGE lights a row.
  st_.position = 99;
  st_.numLines = 0;
  st_.getOut = false;
  st_.noRecs = false;
  st_.blankBar.assign(static_cast<size_t>(st_.width), ' ');

  // The heading and its rule take two rows, so the list starts below them.
  if (st_.heading) {
    rt_.screen.say(st_.top, st_.left, st_.dispHead);
    std::string rule;
    while (static_cast<int>(rule.size()) < st_.width) rule += underline;
    rt_.screen.say(st_.top + 1, st_.left, fitted(rule, st_.width));
    st_.top += 2;
  }
  // The page map needs at least one row.
  st_.bottom = std::max(st_.bottom, st_.top);
  st_.linesPg = st_.bottom - st_.top + 1;
  st_.freezePg.assign(static_cast<size_t>(st_.linesPg), 0);
  // With ten lines these are 9 and -9, one page less one line each way.
  st_.skipFwd = st_.linesPg - 1;
  st_.skipBack = -(st_.linesPg - 1);
}

Value DbBrowser::callUser() {
  // The caller's soft seek setting is in force during the user function.
  rt_.settings.softSeek = st_.saveSoft;
  // The pointer before the call, which a RESUME answer returns to.
  st_.saveRec = recno();
  st_.userCode = rt_.env.call(rt_, st_.userFunc, {Value(st_.status), Value("")});
  afterUserCall();
  return st_.userCode;
}

void DbBrowser::afterUserCall() {
  // Puts back the browser's own settings, whatever the user function left.
  rt_.settings.softSeek = true;
  rt_.screen.setCursorVisible(false);
  rt_.screen.setColour(st_.ourColour);
}

// A REPAINT answer rebuilds the page and calls again with idle status, repeating until TERMINATE,
// RESUME or any other value. Another value returns without a redraw.
void DbBrowser::userCycle() {
  for (;;) {
    Value answer = callUser();
    if (isAnswer(answer, TERMINATE)) {
      st_.getOut = true;
      return;
    }
    if (isAnswer(answer, RESUME)) {
      goTo(st_.saveRec);
      redrawCurrent(true);
      return;
    }
    if (!isAnswer(answer, REPAINT)) return;
    REFRESH(true);
    st_.status = kBrowseIdle;
  }
}

void DbBrowser::onDown() {
  // The highlight is on the last row of a full page or on the last filled row.
  if (st_.position == st_.bottom || st_.position == st_.top + st_.numLines - 1) {
    if (st_.atEnd) {
      highlight();
      st_.status = kBrowseAtLast;
    } else if (AT_END(true)) {
      FIND_END();
      highlight();
      st_.status = kBrowseAtLast;
    } else {
      unhighlight();
      skip(1);
      rt_.screen.scroll(st_.top, st_.left, st_.bottom, st_.right, 1);
      highlight();
      st_.atTop = false;
      st_.endPage = recno();
      // The first row scrolls off, so the second row's record becomes the page's top.
      st_.topPage = st_.linesPg > 1 ? st_.freezePg[1] : recno();
      SHIFT_IT(true);
      // Updates atEnd for the new last row, so the next Down knows whether to stop.
      AT_END(true);
    }
  } else {
    unhighlight();
    ++st_.position;
    goTo(mapAt(st_.position));
    highlight();
  }
}

void DbBrowser::onUp() {
  // Mirror of onDown: at the top row it stops at the range's start or scrolls one record down the
  // screen; otherwise the highlight moves up a row.
  if (st_.position == st_.top) {
    if (st_.atTop) {
      st_.status = kBrowseAtFirst;
    } else if (AT_TOP(true)) {
      FIND_TOP();
      st_.status = kBrowseAtFirst;
    } else {
      unhighlight();
      skip(-1);
      rt_.screen.scroll(st_.top, st_.left, st_.bottom, st_.right, -1);
      highlight();
      st_.topPage = recno();
      st_.atEnd = false;
      SHIFT_IT(false);
      // Updates atTop for the new first row.
      AT_TOP(true);
    }
  } else {
    unhighlight();
    --st_.position;
    goTo(mapAt(st_.position));
    highlight();
  }
}

void DbBrowser::onPgDn() {
  // On the last page the highlight jumps to its last line. Otherwise the next page starts just
  // after endPage.
  if (st_.atEnd) {
    unhighlight();
    goTo(st_.endPage);
    // A short last page ends before bottom, so the last filled row is used.
    st_.position = std::min(st_.bottom, st_.top + st_.numLines - 1);
    highlight();
  } else {
    goTo(st_.endPage);
    skip(1);
    REFRESH();
  }
}

void DbBrowser::onPgUp() {
  if (st_.atTop) {
    unhighlight();
    goTo(st_.topPage);
    st_.position = st_.top;
    highlight();
  } else {
    goTo(st_.topPage);
    // One page back from the top; forward false makes REFRESH step backward off hidden deleted
    // records.
    skip(-st_.linesPg);
    REFRESH(false, false);
  }
}

void DbBrowser::onCtrlPgDn() {
  // On the last page the highlight goes to its last line; otherwise the page ending at the range's
  // end is built.
  if (st_.atEnd) {
    unhighlight();
    goTo(st_.endPage);
    st_.position = st_.top + st_.numLines - 1;
    highlight();
  } else {
    FIND_END();
    REFRESH(false, false);
  }
}

void DbBrowser::onCtrlPgUp() {
  // On the first page the highlight goes to the top row; otherwise the page starting at the
  // range's first record is built.
  if (st_.atTop) {
    unhighlight();
    goTo(st_.topPage);
    st_.position = st_.top;
    highlight();
  } else {
    FIND_TOP();
    REFRESH();
  }
}

void DbBrowser::keyLoop() {
  for (;;) {
    st_.status = kBrowseIdle;
    st_.keyPress = rt_.waitKeyHot();
    // With no records every key takes the default branch, so movement keys do nothing.
    switch (st_.noRecs ? -1 : st_.keyPress) {
      case key::kDown:
        onDown();
        break;
      case key::kUp:
        onUp();
        break;
      case key::kPgDn:
        onPgDn();
        break;
      case key::kPgUp:
        onPgUp();
        break;
      case key::kCtrlPgDn:
        onCtrlPgDn();
        break;
      case key::kCtrlPgUp:
        onCtrlPgUp();
        break;
      default:
        // Without a user function Esc is the only way out, and the line stays lit.
        if (st_.keyPress == key::kEsc && !st_.userExit) return;
        // Keys the list does not handle reach the user function with this status.
        st_.status = kBrowseUnhandled;
    }
    // The user function runs after every key, handled or not.
    if (st_.userExit) userCycle();
    // Only a TERMINATE answer sets getOut; the current line is then redrawn unlit.
    if (st_.getOut) {
      redrawCurrent(false);
      return;
    }
  }
}

Value DbBrowser::run(const Args& args) {
  Runtime::ProcScope scope(rt_, "DBBROW");
  // Makes this state visible to activeBrowse while the list runs.
  ActiveBrowse active(rt_, st_);
  st_.saveSoft = rt_.settings.softSeek;
  st_.saveCurs = rt_.screen.cursorVisible();
  st_.deletedOn = rt_.db.hideDeleted();
  st_.ourColour = rt_.screen.colour();
  // Puts soft seek and the cursor back on every way out, thrown exits included.
  RestoreSeekAndCursor restore(rt_, st_.saveSoft, st_.saveCurs);
  rt_.settings.softSeek = true;
  rt_.screen.setCursorVisible(false);

  setUp(args);
  // The first page keeps the table's current record highlighted where it can.
  REFRESH(true);

  st_.status = kBrowseIdle;
  if (st_.userExit) {
    // The call before the first key does not repeat after a repaint.
    Value answer = callUser();
    if (isAnswer(answer, TERMINATE)) {
      redrawCurrent(false);
      return Value("");
    }
    if (isAnswer(answer, RESUME)) {
      goTo(st_.saveRec);
      redrawCurrent(true);
    } else if (isAnswer(answer, REPAINT)) {
      REFRESH(true);
    }
  }
  keyLoop();
  // The result is always an empty string.
  return Value("");
}

Value DBBROW(Runtime& rt, const Args& args) {
  DbBrowser browser(rt);
  return browser.run(args);
}

}  // namespace ql
