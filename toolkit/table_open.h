// Opening a table that other copies of the program may hold on a shared drive: while
// another copy keeps it from us, a notice naming it is shown and the open is tried
// again (see Waiting).  The screen under the notice and the colour setting are put back
// on every way out.
#pragma once

#include <string>
#include <string_view>

#include "db/database.h"
#include "db/status.h"
#include "platform/console.h"
#include "toolkit/retry_notice.h"

namespace ql {

enum class Access { Shared, Exclusive };

struct OpenOptions {
  Access access = Access::Shared;
  Waiting waiting = Waiting::AskUser;
};

// Opens table `name` in the current work area under its alias.  Any failure other than
// another copy holding it (a missing or damaged file) goes to the console's error
// prompt, where Y tries again and N ends the program.  False when the user gave up at
// the notice.
bool openTable(Console& console, db::Database& db, std::string_view name,
               const OpenOptions& options = {});

// The same for callers that report failures themselves (the maintainer's tool): any
// other failure comes back at once; InUse when the user gave up at the notice.
db::Status openTableOrSayWhy(Console& console, db::Database& db, std::string_view name,
                             const OpenOptions& options = {});

// The alias a table file takes: no drive, path or extension, upper case ("config" ->
// "CONFIG", "c:\kb\Xref.dbf" -> "XREF").
std::string aliasOf(std::string_view name);

}  // namespace ql
