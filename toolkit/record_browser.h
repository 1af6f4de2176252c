// A list of records on the screen: the records of one table inside a rectangle, one
// line per record in the order of the controlling index, with one highlighted line
// that is the table's current record.  Up/Down move the highlight, PgUp/PgDn and
// Ctrl-PgUp/Ctrl-PgDn page; after every key the caller's key handler says whether
// the list goes on, is drawn anew, or ends.  F1 asks the console for help.  The mouse
// does what the keys do: a click on a line moves the highlight there, a double click is
// Enter on it, and a turn of the wheel is three Up or Down keys.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "db/database.h"
#include "platform/console.h"
#include "toolkit/record_pager.h"

namespace ql {

// What the last key did, as the key handler is told.
enum class BrowseStatus {
  Idle,       // before the first key, after a repaint, after a key the list handled
  AtFirst,    // Up on the first record of the range
  AtLast,     // Down on the last record of the range
  Unhandled,  // a key the list leaves to the handler
};

struct BrowseEvent {
  BrowseStatus status = BrowseStatus::Idle;
  int key = 0;  // the last key read (0 after a click)
};

enum class BrowseAnswer {
  Resume,     // go on with the list as it is
  Repaint,    // the table has moved: draw the list anew around its current record
  Terminate,  // end the list
};

using BrowseKeyHandler = std::function<BrowseAnswer(const BrowseEvent&)>;

// The line of the table's current record, as it is to be shown (cut or padded to the
// list's width by the list).
using BrowseLine = std::function<std::string()>;

// The colour pair of the current record's line while it is not highlighted; none for
// the list's standard pair.  Lets a list set some entries apart.
using BrowseLineColour = std::function<std::optional<ColourPair>()>;

struct RecordBrowserOptions {
  std::string heading;             // blank: none; else shown above an underline
  std::string underline = "\xC4";  // repeated across the width under the heading
  KeyRange range;
  // Without a handler Esc is the only way out and every other key is ignored.
  BrowseKeyHandler onKey;
  BrowseLineColour lineColour;  // none: every line in the standard pair
};

// Lists `table` within `area` (rows and columns included; the heading takes the first
// two rows).  The colour in effect is the list's: lines in its standard pair, the
// highlight in its enhanced pair; it is made current again after every call of the
// handler.  The cursor state comes back on every way out; the colour does not.  A
// record or index that cannot be read ends the list at once: the answer is what went
// wrong, Ok when the list ended as the user or the handler asked.
[[nodiscard]] db::Status browseRecords(Console& console, db::Database& db, db::WorkArea& table,
                                       Rect area, const BrowseLine& line,
                                       const RecordBrowserOptions& options);
// The same over any records: `line` shows the cursor's current one.
[[nodiscard]] db::Status browseRecords(Console& console, RecordCursor& records, Rect area,
                                       const BrowseLine& line, const RecordBrowserOptions& options);

}  // namespace ql
