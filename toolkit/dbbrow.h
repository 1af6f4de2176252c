// DBBROW: the paging engine under every record list.  It shows the records of the
// selected table inside a rectangle of the screen, one line per record in the order of
// the controlling index, with one highlighted line that is the table's current record.
// Up/Down move the highlight, PgUp/PgDn/Ctrl-PgUp/Ctrl-PgDn page, and after every key
// a user function, named by the caller and called through the procedure registry with
// (status, ""), answers TERMINATE, RESUME or REPAINT.
//
// The list can be limited to a range of index keys: every record whose key begins with
// something between the start key and the stop key, both included.
//
// The page map (the record number shown on each row) is what keeps the list cheap:
// moving within a page jumps to a known record and redraws two lines, moving past an
// edge scrolls the area by one row and draws one line, and whole pages are drawn only
// at entry, on the paging keys and on REPAINT.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"
#include "platform/env.h"
#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// What the last key did, as the user function is told.
constexpr int kBrowseIdle = 0;       // before the first key, after a repaint, a handled key
constexpr int kBrowseAtFirst = 1;    // Up on the first record of the range
constexpr int kBrowseAtLast = 2;     // Down on the last record of the range
constexpr int kBrowseUnhandled = 4;  // a key the browser leaves to the user function

// The working record of one DBBROW call.  The user function may read it through
// activeBrowse() while it runs.  Rows and record numbers are as on the screen and in
// the table; the page map is 0-based here (element i is row top + i).
struct BrowseState {
  int top = 0, left = 0, bottom = 24, right = 79;  // `top` is below the heading, if any
  int width = 80;
  bool heading = false;
  std::string dispHead;
  int linesPg = 0;
  int skipFwd = 0;
  int skipBack = 0;
  std::vector<uint32_t> freezePg;
  int numLines = 0;
  uint32_t topPage = 0;
  uint32_t endPage = 0;
  int position = 99;  // 99: no line placed yet
  uint32_t saveRec = 0;
  bool atTop = false;
  bool atEnd = true;
  bool noRecs = false;
  std::string indKey;
  bool noStart = true;
  bool noStop = true;
  std::string startKey;  // padded with 0x00 to the key length
  std::string stopKey;   // padded with 0xFF to the key length
  std::string compKey;   // the stop key as passed
  std::string dispLine;
  std::string blankBar;
  int status = kBrowseIdle;
  bool userExit = false;
  std::string userFunc;
  Value userCode;
  bool getOut = false;
  int keyPress = 0;
  std::string ourColour;
  bool saveSoft = false;
  bool saveCurs = true;
  bool deletedOn = false;
  bool retCode = false;
};

// The browser over one work area.  DBBROW builds one over the current work area; the
// seven companions are its methods and work on its state and that area.
class DbBrowser {
 public:
  // Over the current work area; with no table there the list is an empty range.
  explicit DbBrowser(Runtime& rt);

  // The whole call: `args` as DBBROW takes them.  Returns an empty text.
  Value run(const Args& args);

  const BrowseState& state() const { return st_; }

  // --- the companions
  void BUILD_PAGE();
  bool AT_TOP(bool skipOne);
  bool AT_END(bool skipOne);
  bool FIND_TOP();
  bool FIND_END();
  void REFRESH(bool keepIt = false, bool forward = true);
  void SHIFT_IT(bool up);

 private:
  void setUp(const Args& args);
  void keyLoop();
  void onDown();
  void onUp();
  void onPgDn();
  void onPgUp();
  void onCtrlPgDn();
  void onCtrlPgUp();
  Value callUser();
  void afterUserCall();
  void userCycle();

  // Line drawing: the current record's line, cut and padded to the width.
  std::string displine2();
  void drawLine(int row, bool highlighted);
  void highlight() { drawLine(st_.position, true); }
  void unhighlight() { drawLine(st_.position, false); }
  void drawBlankBar(bool highlighted);
  void redrawCurrent(bool highlighted);

  // Table movement, safe when no table is selected.
  db::WorkArea* area() const;
  uint32_t recno() const;
  bool eof() const;
  bool bof() const;
  void skip(long n);
  void goTo(uint32_t rec);
  void goTop();
  void goBottom();
  void goEof();  // the end-of-file position
  void seekSoft(const std::string& key);
  std::string keyValue() const;
  bool hasLowerBound() const { return !st_.indKey.empty() && !st_.noStart; }
  bool hasUpperBound() const { return !st_.indKey.empty() && !st_.noStop; }
  uint32_t mapAt(int row) const;

  Runtime& rt_;
  int areaNo_;
  BrowseState st_;
};

// DBBROW(TOP, LEFT, BOTTOM, RIGHT, LINE_ARR, USERFUNC, PICT_ARR, HEAD_ARR, DRAW1_ARR,
//        DRAW2_ARR, DRAW3_ARR, FOOT_ARR, STARTKEY, STOPKEY)
// Coordinates default to 0, 0, 24, 79 unless numeric.  LINE_ARR: a text expression or
// an array of texts joined end to end.  USERFUNC: a procedure name; not a non-blank
// text means none, and then Esc is the only way out.  HEAD_ARR: a heading shown with
// an underline of DRAW1_ARR (default 0xC4).  PICT_ARR, DRAW2_ARR, DRAW3_ARR and
// FOOT_ARR are accepted and not used.  STARTKEY/STOPKEY: key prefixes bounding the
// range; blank or absent means no bound, and a table without a controlling index is
// browsed whole in record order.
// Soft seek and the cursor are put back on every way out; the colour is not.
Value DBBROW(Runtime& rt, const Args& args);

// The state of the innermost DBBROW running on `rt`, or null.
const BrowseState* activeBrowse(const Runtime& rt);

}  // namespace ql
