// A list of records in a framed window: the record list (record_browser.h) with a
// divider and a footer line naming the keys.  When the key names need several footer
// lines, M or m cycles through them.  Keys the list does not handle go to the caller's
// key handler, which answers whether the list goes on, is drawn anew, or closes; Esc
// closes it.  A movable window is moved and resized after Alt-M (window_mover.h).  On
// the way out the colour, the cursor state and position come back, and the screen too
// unless the window is to stay.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/database.h"
#include "platform/console.h"
#include "toolkit/record_browser.h"
#include "toolkit/window.h"

namespace ql {

// The caller's part of the key protocol: called with the key (0 for idle calls); the
// colour setting in force before the call is put back after it.
using WindowKeyHandler = std::function<BrowseAnswer(int key)>;

struct BrowseWindowOptions {
  ColourSetting colour;  // its first two pairs count; none given: the colour in effect
  Frame frame = Frame::Single;
  Animation animation = Animation::None;  // the first opening only
  bool shadow = false;
  Tone tone = kSilent;  // the first opening only
  std::string title;
  std::string heading;  // the list's column heading; blank: none
  // Key names shown after the window's own (arrows, paging keys, Esc); a blank name
  // ends the list.
  std::vector<std::string> hints;
  KeyRange range;
  bool restoreScreen = true;    // false: the window stays on the screen
  bool movable = false;         // Alt-M moves and resizes the window
  bool callWhenIdle = false;    // the handler is also called, with key 0, when idle
  WindowKeyHandler onKey;       // none: keys the list does not handle are ignored
  BrowseLineColour lineColour;  // none: every line in the window's standard pair
  // Rows of the interior above and below the list that the list leaves to the caller
  // (an advice over a ranking, a line about the highlighted entry under it).  They are
  // blank when the window opens; the caller writes them from its key handler, which
  // with callWhenIdle is called before the first key and after every move too.
  int rowsAbove = 0;
  int rowsBelow = 0;
  // Key names for footer lines of their own after the ones above, reached with M)ore:
  // the keys a list has beyond its first footer line.
  std::vector<std::string> moreHints;
};

// Lists `table` in a window with outer corners `frame`.  A record or index that cannot
// be read ends the list at once: the answer is what went wrong, Ok when the list ended
// as the user or the key handler asked.
[[nodiscard]] db::Status runBrowseWindow(Console& console, db::Database& db, db::WorkArea& table,
                                         Rect frame, const BrowseLine& line,
                                         const BrowseWindowOptions& options);
// The same over any records: `line` shows the cursor's current one.
[[nodiscard]] db::Status runBrowseWindow(Console& console, RecordCursor& records, Rect frame,
                                         const BrowseLine& line,
                                         const BrowseWindowOptions& options);

// The footer lines for `hints` in a window `innerWidth` wide: each line takes names
// while "M)ore" still fits after them, and every line but a single one ends in "M)ore".
// `moreHints` start a line of their own after those.
std::vector<std::string> footerLines(const std::vector<std::string>& hints, int innerWidth,
                                     const std::vector<std::string>& moreHints = {});

}  // namespace ql
