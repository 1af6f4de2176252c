// The repair of a knowledge base, what `quelor-kb repair DIR` does and the one cure every
// message about a damaged or missing file names (platform/message_text.h):
//   - the settings (CONFIG.DBF): a damaged table is kept beside as CONFIG.BAD and, like a
//     missing one, replaced by the default settings;
//   - the shipped tables (the catalogues, the links, the help, the tiers): a damaged or
//     missing one is restored from the installed knowledge base when that holds a sound
//     copy; otherwise it is named with the reason, as what cannot be repaired;
//   - the derived tables (the emergency flags, the word index): made again from the
//     tables they come from;
//   - every index: built again.
// Every file is written beside its old one and renamed over it, so a crash at any moment
// leaves each file as it was or as it is meant to be, never missing or half written.
// Each table is held for exclusive use while it is judged or replaced; while another
// copy of the program has it open, the notice of the shared open waits.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "db/database.h"
#include "platform/console.h"

namespace ql::kb {

struct RepairOptions {
  // The installed knowledge base damaged or missing shipped tables are restored from;
  // "" when there is none.  Ignored when it is the directory being repaired.
  std::string installed;
};

struct RepairReport {
  std::vector<std::string> done;    // what was made good, a sentence each
  std::vector<std::string> notes;   // what is missing and may be (a table the knowledge
                                    // base was made without)
  std::vector<std::string> cannot;  // what could not be made good: the file and why
};

// Repairs the knowledge base in `db`'s directory (on `db`'s file system), writing a
// progress line on `progress` before each step.  No table is open afterwards.  Returns
// InUse when the user gave up while another copy held a table, or the failure that
// stopped it (a file that cannot be written); what could not be repaired is in
// `report.cannot`, with the status Ok.
db::Status repairKnowledgeBase(Console& console, db::Database& db, const RepairOptions& options,
                               std::ostream& progress, RepairReport& report);

}  // namespace ql::kb
