// The index rebuild: deletes and rebuilds the seven index files of the knowledge base,
// each table held for exclusive use while its indexes are built.
#pragma once

#include <ostream>

#include "platform/db/status.h"
#include "platform/runtime.h"

namespace ql::kb {

// BUILDNTX(display): closes every table, then for symptoms, ailments, xref and helptext
// in turn opens the table exclusively (NETUSE_ with its retry notice), deletes its index
// files and builds them, writing "creating index N of 7" on a new line of `console`
// before each one when `display` is true.  False when a table cannot be had (the user
// gave up at the notice); the indexes of the tables handled before stay rebuilt.  No
// table is open afterwards.
bool BUILDNTX(Runtime& rt, bool display, std::ostream& console);

// The same, telling why it stopped: InUse when the user gave up at the notice, or the
// engine's failure to open a table or to write an index.
db::Status rebuildIndexes(Runtime& rt, bool display, std::ostream& console);

}  // namespace ql::kb
