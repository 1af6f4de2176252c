#include "views/query_retry.h"

#include "toolkit/failure_prompt.h"

namespace ql {

void untilAnswered(Console& console, const db::Database& db,
                   const std::function<db::Status()>& query) {
  for (;;) {
    const db::Status st = query();
    if (st.ok()) return;
    askRetryAfterFailure(console, db, "Read error", st);
  }
}

}  // namespace ql
