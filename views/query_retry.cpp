#include "views/query_retry.h"

#include "platform/run_error.h"

namespace ql {

void untilAnswered(Console& console, const std::function<db::Status()>& query) {
  for (;;) {
    const db::Status st = query();
    if (st.ok()) return;
    askRetry(console, "Read error: " + st.message());
  }
}

}  // namespace ql
