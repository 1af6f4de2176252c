// A cursor over entries the caller holds in memory (search results, a comparison),
// numbered 1 to count in the caller's order, moving as a table in record order moves:
// past the last entry it is at end-of-file (number count + 1), before the first it
// stands on the first with the begin-of-file flag.
#pragma once

#include <cstddef>

#include "toolkit/record_cursor.h"

namespace ql {

class ListCursor : public RecordCursor {
 public:
  explicit ListCursor(size_t count) : count_(static_cast<uint32_t>(count)) { top(); }

  // The current entry, from 0; only meaningful when not at end-of-file.
  size_t index() const { return position_ - 1; }
  // The caller now holds `count` entries (one was added or dropped); the cursor goes to
  // entry `current` (from 0), or to the last when there are fewer.
  void resize(size_t count, size_t current);

  bool hasTable() const override { return true; }
  uint32_t recno() const override { return position_; }
  bool eof() const override { return position_ > count_; }
  bool bof() const override { return bof_; }
  bool deleted() const override { return false; }
  // Entries in memory: no move fails.
  db::Status skip(long n) override;
  db::Status goTo(uint32_t recno) override;
  db::Status goTop() override;
  db::Status goBottom() override;
  db::Status goEnd() override;
  db::Status seekAtLeast(const std::string&) override { return goEnd(); }  // entries have no key
  std::string key() const override { return {}; }
  bool ordered() const override { return false; }
  bool skipsDeleted() const override { return false; }

 private:
  void top();
  void end();

  uint32_t count_;
  uint32_t position_ = 1;
  bool bof_ = false;
};

}  // namespace ql
