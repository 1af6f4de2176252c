#include "toolkit/failure_prompt.h"

#include "platform/message_text.h"
#include "platform/run_error.h"

namespace ql {

std::string failureMessage(const db::Database& db, const std::string& what,
                           const db::Status& failure) {
  return withCure(what + ": " + failure.message(), db.directory());
}

void askRetryAfterFailure(Console& console, const db::Database& db, const std::string& what,
                          const db::Status& failure) {
  askRetry(console, failureMessage(db, what, failure));
}

}  // namespace ql
