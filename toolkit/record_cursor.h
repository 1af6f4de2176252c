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
  virtual void skip(long n) = 0;
  virtual void goTo(uint32_t recno) = 0;  // a number the table refuses: end-of-file
  virtual void goTop() = 0;
  virtual void goBottom() = 0;
  virtual void goEnd() = 0;  // the end-of-file position
  // The first record whose key is `key` or greater; end-of-file when none.
  virtual void seekAtLeast(const std::string& key) = 0;
  // The controlling index's key of the current record; "" without one.
  virtual std::string key() const = 0;
  virtual bool ordered() const = 0;  // a controlling index is open
  // Whether the table passes over deleted records (the pager does too).
  virtual bool skipsDeleted() const = 0;
};

// A cursor over the table in one work area.  The area is looked up afresh on every
// move: a key handler that closes or reopens the table must not leave the list
// holding a dangling one (it then lists nothing).
class TableCursor : public RecordCursor {
 public:
  TableCursor(db::Database& db, int areaNumber) : db_(db), areaNumber_(areaNumber) {}

  bool hasTable() const override { return area() != nullptr; }
  uint32_t recno() const override;
  bool eof() const override;
  bool bof() const override;
  bool deleted() const override;
  void skip(long n) override;
  void goTo(uint32_t recno) override;
  void goTop() override;
  void goBottom() override;
  void goEnd() override;
  void seekAtLeast(const std::string& key) override;
  std::string key() const override;
  bool ordered() const override;
  bool skipsDeleted() const override { return db_.hideDeleted(); }

 private:
  db::WorkArea* area() const { return db_.area(areaNumber_); }
  db::Database& db_;
  int areaNumber_;
};

}  // namespace ql
