// Saving settings into the one record other copies of the program share: the fields are
// written under the record lock, and when they cannot be the user is told why in a
// message box and may try again.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "db/database.h"
#include "platform/console.h"
#include "toolkit/window.h"

namespace ql {

using FieldValues = std::vector<std::pair<std::string, std::string>>;

enum class SaveOutcome {
  Saved,
  NotSaved,  // the user gave up while another copy held the record
  ReadOnly,  // the table can only be read here: nothing was tried
  Failed,    // a write failed and the user chose not to try again
};

// Writes `values` into the current record of `table`.  A table that can only be read is
// left alone (ReadOnly; a message box says so first).  After a failed write, or a
// record that cannot be locked for another reason than another copy holding it, a
// message box gives the reason and asks whether to try again.  `look` is the message
// boxes' window.
SaveOutcome saveRecordFields(Console& console, db::Database& db, db::WorkArea& table,
                             const FieldValues& values, const WindowOptions& look);

// The text of the message for a table that can only be read: in a directory that may
// only be read, or for the reason the table gives (`why`, such as a symbolic link out
// of the directory).
std::string readOnlyMessage(const std::string& directory, const std::string& why = "");

}  // namespace ql
