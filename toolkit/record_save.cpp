#include "toolkit/record_save.h"

#include <algorithm>

#include "platform/message_text.h"
#include "toolkit/message_box.h"
#include "toolkit/record_lock.h"
#include "toolkit/text_layout.h"
#include "toolkit/wrapped_text.h"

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

std::string readOnlyMessage(const std::string& directory, const std::string& why) {
  if (!why.empty())
    return " Settings cannot be saved: " + why + "." + std::string(kLineBreak) +
           " Nothing was changed.";
  return " Settings cannot be saved in this directory:" + std::string(kLineBreak) + " " +
         directory + std::string(kLineBreak) + " can only be read here. Nothing was changed.";
}

namespace {

// The message box's frame: as wide as ever, as high as the text wrapped in it needs
// (the text begins with a blank line), centred on the screen's middle rows.
Rect frameFor(const std::string& text) {
  const int lines = static_cast<int>(wrapText(text, kMessageWidth).size());
  const int height = std::max(kMessageFrame.bottom - kMessageFrame.top + 1, lines + 2);
  const int top = std::max(1, std::min(kMessageFrame.top, (kRows - height) / 2));
  return {top, kMessageFrame.left, std::min(kRows - 1, top + height - 1), kMessageFrame.right};
}

}  // namespace

SaveOutcome saveRecordFields(Console& console, db::Database& db, db::WorkArea& table,
                             const FieldValues& values, const WindowOptions& look) {
  if (!table.writable()) {
    const std::string text =
        std::string(kLineBreak) + readOnlyMessage(db.directory(), table.whyReadOnly());
    tellUser(console, frameFor(text), text, look);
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
    // The reason in full; a damaged table also names its cure.
    const bool damaged = st.code() == db::Status::Code::Corruption;
    const std::string text = std::string(kLineBreak) + " The settings could not be saved: " +
                             (damaged ? withCure(st.message(), db.directory()) : st.message()) +
                             kLineBreak + centred("Try again? (Y/N)", kMessageWidth);
    if (!askYesNo(console, frameFor(text), text, look)) return SaveOutcome::Failed;
  }
}

}  // namespace ql
