// Locking the current record before a record shared with other copies of the program
// is changed: while another copy holds the lock, a notice shows the record's key and
// the lock is tried again (see Waiting).  The caller releases the lock after writing.
#pragma once

#include <string>

#include "db/database.h"
#include "platform/console.h"
#include "toolkit/retry_notice.h"

namespace ql {

// Locks the current record of `table`.  LockRefused when the user gave up while another
// copy held it; anything else that went wrong (a record that cannot be read again, no
// record at the end of the table) comes back at once, without the notice.
[[nodiscard]] db::Status lockRecord(Console& console, db::Database& db, db::WorkArea& table,
                                    Waiting waiting = Waiting::AskUser);

// The record key the notice shows: the controlling index's key of the current record
// (a text cut to 26 characters, a number without leading blanks, a date as MM/DD/YY),
// or "NO KEY" when there is no controlling index or the key has another type.
std::string recordKeyText(db::Database& db, db::WorkArea& table);

}  // namespace ql
