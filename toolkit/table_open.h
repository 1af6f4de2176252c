// Opening a table that other copies of the program may hold on a shared drive: while
// another copy keeps it from us, a notice naming it is shown and the open is tried
// again (see Waiting).  The screen under the notice and the colour setting are put back
// on every way out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "db/data_file.h"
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

// Opens table `name` in the lowest free work area under its alias, and gives the table.
// Any failure other than another copy holding it (a missing or damaged file) goes to
// the console's error prompt, where Y tries again and N ends the program.  nullptr when
// the user gave up at the notice.
db::WorkArea* openTable(Console& console, db::Database& db, std::string_view name,
                        const OpenOptions& options = {});

// The same for callers that report failures themselves (the maintainer's tool): any
// other failure comes back at once; InUse when the user gave up at the notice.  `out`
// is the table when it opened, nullptr otherwise.
db::Status openTableOrSayWhy(Console& console, db::Database& db, std::string_view name,
                             db::WorkArea*& out, const OpenOptions& options = {});

// A table open for a scope: closed when it ends.
class ScopedTable {
 public:
  explicit ScopedTable(db::Database& db, db::WorkArea* table = nullptr) : db_(db), table_(table) {}
  ~ScopedTable() { reset(); }
  ScopedTable(const ScopedTable&) = delete;
  ScopedTable& operator=(const ScopedTable&) = delete;

  db::WorkArea* get() const { return table_; }
  db::WorkArea& operator*() const { return *table_; }
  db::WorkArea* operator->() const { return table_; }
  // Where an open puts the table it opened.
  db::WorkArea*& slot() { return table_; }
  void reset() {
    if (table_ != nullptr) db_.close(*table_);
    table_ = nullptr;
  }

 private:
  db::Database& db_;
  db::WorkArea* table_;
};

// Holds table `name` as an exclusive use would, without reading it (a damaged table can
// be held while it is replaced), with the same notice while another copy has it open;
// other failures (NotFound when there is no such table) come back at once, InUse when
// the user gave up at the notice.
db::Status holdTableOrSayWhy(Console& console, db::Database& db, std::string_view name,
                             std::unique_ptr<db::DataFile>& hold,
                             Waiting waiting = Waiting::AskUser);

// The alias a table file takes: no drive, path or extension, upper case ("config" ->
// "CONFIG", "c:\kb\Xref.dbf" -> "XREF").
std::string aliasOf(std::string_view name);

}  // namespace ql
