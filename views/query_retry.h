// A query of the knowledge base that a screen waits for: a failure (a damaged table or
// index) is never shown as an empty answer, but goes to the console's error prompt with
// the command that repairs `db`'s directory, where Y asks again and N ends the program.
#pragma once

#include <functional>

#include "db/database.h"
#include "db/status.h"
#include "platform/console.h"

namespace ql {

// Runs `query` until it answers Ok.
void untilAnswered(Console& console, const db::Database& db,
                   const std::function<db::Status()>& query);

}  // namespace ql
