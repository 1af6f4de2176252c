// A table, memo or index of the knowledge base that cannot be read, at the run time's
// error prompt: what failed and why, in full, and the one command that repairs the
// directory ("...; repair it with: quelor-kb repair DIR  Retry? (Y/N)").  Damage is
// shown as damage, never as an empty list, no match or a locked record.
#pragma once

#include <string>

#include "db/database.h"
#include "platform/console.h"

namespace ql {

// `what` says what was being done ("Read error", "Open error SYMPTOMS").  Returns when
// the user answers Y (to try again); N ends the program (ProgramAbort), whose reason
// names the cure too.
void askRetryAfterFailure(Console& console, const db::Database& db, const std::string& what,
                          const db::Status& failure);

// The prompt's message for `failure` in `db`'s directory.
std::string failureMessage(const db::Database& db, const std::string& what,
                           const db::Status& failure);

}  // namespace ql
