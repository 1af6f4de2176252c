// Writing whole tables: the maintainer's tool and the tests create tables with it.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "db/file_system.h"
#include "db/replacing_writer.h"

namespace ql::db {

// Writes a new dBASE III table at `path` (the .DBF; a .DBT beside it when a field is a
// memo) holding `rows`, each a value per field in field order (text for C, number for N,
// logical for L, date for D, text for M).  `deleted`, when given, marks rows deleted.
// Written to temporary files and renamed into place, so a crash leaves the old table,
// and a failure reported leaves every file as it was.
Status writeTable(FileSystem& fs, const std::string& path, const std::vector<FieldInfo>& fields,
                  const std::vector<std::vector<Value>>& rows,
                  const std::vector<bool>* deleted = nullptr);
// The same on the disk.
Status writeTable(const std::string& path, const std::vector<FieldInfo>& fields,
                  const std::vector<std::vector<Value>>& rows,
                  const std::vector<bool>* deleted = nullptr);

// A new table written record by record, for tables too big to hold as rows: the same
// file writeTable gives for the same records (no memo fields, none deleted).  Written
// beside the table and renamed over it on commit().
class RecordWriter {
 public:
  // `fs` must outlive the writer.
  explicit RecordWriter(FileSystem& fs) : out_(fs) {}

  Status begin(const std::string& path, const std::vector<FieldInfo>& fields);
  // Bytes of a record, its deletion mark left out.
  size_t recordLength() const { return recLen_ - 1; }
  // Appends a record of recordLength() bytes: the fields as stored, in field order.
  Status append(const char* record);
  uint32_t count() const { return count_; }
  // After the last record: the header takes the count.  All that can fail but the rename.
  Status finish();
  Status commit();

 private:
  ReplacingWriter out_;
  std::string table_;
  std::vector<FieldInfo> fields_;
  std::string header_;
  std::string pending_;
  static constexpr size_t kPendingBytes = 1u << 16;
  size_t recLen_ = 1;
  uint32_t count_ = 0;
};

}  // namespace ql::db
