#include "toolkit/table_open.h"

#include <functional>

#include "db/data_file.h"
#include "platform/text.h"
#include "toolkit/failure_prompt.h"

namespace ql {

namespace {

constexpr Rect kNoticeArea{10, 18, 14, 61};
constexpr int kMessageRow = 11, kMessageCol = 19;
constexpr int kPromptRow = 13, kPromptCol = 19, kCounterCol = 22;

// The retry loop of every form: `attempt` is tried again while another copy holds the
// table.  `reportOtherFailures`: any failure but InUse comes back; otherwise it goes to
// the console's error prompt.
db::Status withRetry(Console& console, const db::Database& db, std::string_view name,
                     Waiting waiting, bool reportOtherFailures,
                     const std::function<db::Status()>& attempt) {
  RetryNotice notice(console, kNoticeArea);
  const std::string alias = aliasOf(name);
  for (int failures = 0;;) {
    db::Status st = attempt();
    if (st.ok()) return st;
    if (!st.isInUse()) {
      // A missing or damaged file fails the same way on every attempt: not worth the
      // notice's waiting.
      if (reportOtherFailures) return st;
      askRetryAfterFailure(console, db, "Open error " + alias, st);
      continue;
    }
    notice.draw();
    notice.line(kMessageRow, kMessageCol, " File " + alias + " is LOCKED by another user!");
    if (!notice.waitToRetry(waiting, kPromptRow, kPromptCol, kCounterCol, failures)) return st;
  }
}

db::Status openWithRetry(Console& console, db::Database& db, std::string_view name,
                         const OpenOptions& options, bool reportOtherFailures, db::WorkArea*& out) {
  return withRetry(console, db, name, options.waiting, reportOtherFailures,
                   [&] { return db.open(name, options.access == Access::Shared, out); });
}

}  // namespace

db::WorkArea* openTable(Console& console, db::Database& db, std::string_view name,
                        const OpenOptions& options) {
  db::WorkArea* table = nullptr;
  if (name.empty()) return table;
  // Gave up at the notice: no table, as `table` says.
  openWithRetry(console, db, name, options, false, table).ignoreError();
  return table;
}

db::Status openTableOrSayWhy(Console& console, db::Database& db, std::string_view name,
                             db::WorkArea*& out, const OpenOptions& options) {
  return openWithRetry(console, db, name, options, true, out);
}

db::Status holdTableOrSayWhy(Console& console, db::Database& db, std::string_view name,
                             std::unique_ptr<db::DataFile>& hold, Waiting waiting) {
  return withRetry(console, db, name, waiting, true, [&] { return db.holdTable(name, hold); });
}

std::string aliasOf(std::string_view name) {
  const size_t cut = name.find_last_of("/\\:");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return nameKey(name);
}

}  // namespace ql
