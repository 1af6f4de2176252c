// The index rebuild: builds the index files of the knowledge base again, each table held
// for exclusive use while its indexes are built.  Each new index is written beside the
// old one and renamed over it, so an interrupted rebuild leaves the old index in place.
#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "db/database.h"
#include "db/status.h"
#include "kb/tables.h"
#include "platform/console.h"

namespace ql::kb {

// Opens `table` exclusively in the current work area (with the notice that waits while
// another copy holds it, InUse when the user gave up) and builds each of its indexes
// again, calling `beforeEach` first.  The table stays open.
db::Status rebuildTableIndexes(Console& console, db::Database& db, const TableDef& table,
                               const std::function<void(const IndexDef&)>& beforeEach);

// Closes every table, then for symptoms, ailments, xref and helptext in turn opens the
// table exclusively (with the notice that waits while another copy holds it) and builds
// its index files again, writing "creating index N of 7" on a new line of
// `progress` before each one when `showProgress` is true.  Stops at the first table
// that cannot be had (InUse when the user gave up at the notice) or index that cannot
// be written; the indexes of the tables handled before stay rebuilt.  No table is open
// afterwards.
db::Status rebuildIndexes(Console& console, db::Database& db, bool showProgress,
                          std::ostream& progress);

// The index of a table of its own that the seven leave out (the emergency flags, the
// tiers): opens `table` exclusively in the current work area (the same notice while
// another copy holds it) and builds its index files again, writing
// `progressLine` on a new line of `progress` first when `showProgress` is true.  No
// table is open afterwards.
db::Status rebuildOwnIndex(Console& console, db::Database& db, const TableDef& table,
                           bool showProgress, std::ostream& progress,
                           std::string_view progressLine);
inline constexpr char kUrgentProgressLine[] = "creating the index of the emergency flags";
inline constexpr char kTiersProgressLine[] = "creating the index of the tiers";
inline constexpr char kLexiconProgressLine[] = "creating the index of the owner lexicon";

// Writes derived table `table` anew from the tables it is made from (TableDef::remake),
// which are opened shared meanwhile, and the old table held for exclusive use (a damaged
// one too), each with the notice while another copy has it.  Its indexes are left to
// the caller.  No table is open afterwards.
db::Status remakeDerivedTable(Console& console, db::Database& db, const TableDef& table);

// The word index, made anew from the symptoms and ailments as their tables hold them
// now (descriptions another tool changed included): WORDS.DBF and WORDS.NTX replaced,
// the old word table held for exclusive use meanwhile (a damaged one too), kWordsProgressLine
// written first when `showProgress` is true.  No table is open afterwards.
db::Status rebuildWordIndex(Console& console, db::Database& db, bool showProgress,
                            std::ostream& progress);
inline constexpr char kWordsProgressLine[] = "creating the word index";

}  // namespace ql::kb
