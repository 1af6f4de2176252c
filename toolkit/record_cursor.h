// The records a list pages through, as the pager sees them: a position that moves in
// the order of the controlling index (or in record order without one), with
// begin- and end-of-file flags as the table engine keeps them.
#pragma once

#include <cstdint>
#include <string>

#include "db/database.h"

namespace ql {

class RecordCursor {
 public:
  virtual ~RecordCursor() = default;

  virtual bool hasTable() const = 0;  // false: nothing to list
  virtual uint32_t recno() const = 0;
  virtual bool eof() const = 0;
  virtual bool bof() const = 0;
  virtual bool deleted() const = 0;
  // The moves answer what went wrong reading the table (a damaged record or index); a
  // move that fails leaves the cursor at one of its ends, as the table engine does.
  [[nodiscard]] virtual db::Status skip(long n) = 0;
  // A number the table does not have: end-of-file.
  [[nodiscard]] virtual db::Status goTo(uint32_t recno) = 0;
  [[nodiscard]] virtual db::Status goTop() = 0;
  [[nodiscard]] virtual db::Status goBottom() = 0;
  [[nodiscard]] virtual db::Status goEnd() = 0;  // the end-of-file position
  // The first record whose key is `key` or greater; end-of-file when none.
  [[nodiscard]] virtual db::Status seekAtLeast(const std::string& key) = 0;
  // The controlling index's key of the current record; "" without one.
  virtual std::string key() const = 0;
  virtual bool ordered() const = 0;  // a controlling index is open
  // Whether the table passes over deleted records (the pager does too).
  virtual bool skipsDeleted() const = 0;
};

// A cursor over one table.  Its work area is looked up afresh on every move: a key
// handler that closes or reopens the table must not leave the list holding a dangling
// one (it then lists nothing).
class TableCursor : public RecordCursor {
 public:
  TableCursor(db::Database& db, const db::WorkArea& table)
      : db_(db), areaNumber_(db.areaOf(table.alias())) {}

  bool hasTable() const override { return area() != nullptr; }
  uint32_t recno() const override;
  bool eof() const override;
  bool bof() const override;
  bool deleted() const override;
  db::Status skip(long n) override;
  db::Status goTo(uint32_t recno) override;
  db::Status goTop() override;
  db::Status goBottom() override;
  db::Status goEnd() override;
  db::Status seekAtLeast(const std::string& key) override;
  std::string key() const override;
  bool ordered() const override;
  bool skipsDeleted() const override { return db_.hideDeleted(); }

 private:
  db::WorkArea* area() const { return db_.area(areaNumber_); }
  db::Database& db_;
  int areaNumber_;
};

}  // namespace ql
