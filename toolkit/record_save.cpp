#include "toolkit/record_save.h"

#include "toolkit/message_box.h"
#include "toolkit/record_lock.h"
#include "toolkit/text_layout.h"

namespace ql {

namespace {

constexpr Rect kMessageFrame{9, 10, 15, 69};
constexpr int kMessageWidth = 58;

// All the fields or none: after a failure part-way the fields written before get their
// old values back, so the record never holds half of one setting and half of another.
db::Status writeFields(db::WorkArea& area, const FieldValues& values) {
  FieldValues before;
  for (const auto& [field, value] : values) before.emplace_back(field, area.field(field).str());
  for (size_t i = 0; i < values.size(); ++i) {
    db::Status st = area.replace(values[i].first, Value(values[i].second));
    if (st.ok()) continue;
    for (size_t j = 0; j < i; ++j) {
      // The reason to report is the first failure; a disk that fails again here has
      // already been named by it.
      area.replace(before[j].first, Value(before[j].second)).ignoreError();
    }
    return st;
  }
  return db::Status::Ok();
}

}  // namespace

std::string readOnlyMessage(const std::string& directory) {
  return " Settings cannot be saved in this directory:" + std::string(kLineBreak) + " " +
         directory + std::string(kLineBreak) + " can only be read here. Nothing was changed.";
}

SaveOutcome saveRecordFields(Console& console, db::Database& db, db::WorkArea& table,
                             const FieldValues& values, const WindowOptions& look) {
  if (!table.writable()) {
    tellUser(console, kMessageFrame, std::string(kLineBreak) + readOnlyMessage(db.directory()),
             look);
    return SaveOutcome::ReadOnly;
  }
  for (;;) {
    db::Status st = lockRecord(console, db, table);
    if (st.code() == db::Status::Code::LockRefused) return SaveOutcome::NotSaved;
    if (st.ok()) {
      st = writeFields(table, values);
      table.unlockRecord();
    }
    if (st.ok()) return SaveOutcome::Saved;
    const std::string text = std::string(kLineBreak) +
                             " The settings could not be saved:" + kLineBreak + " " +
                             st.message().substr(0, kMessageWidth - 2) + kLineBreak +
                             centred("Try again? (Y/N)", kMessageWidth);
    if (!askYesNo(console, kMessageFrame, text, look)) return SaveOutcome::Failed;
  }
}

}  // namespace ql
