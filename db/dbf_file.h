// dBASE III table file (.DBF): header, field descriptors, fixed-length records.
//
//   header, 32 bytes
//   offset size  meaning
//   0      1     version: 0x03 plain, 0x83 with a .DBT memo file
//   1      3     date of last update: year - 1900, month, day (any value accepted)
//   4      u32   number of records, deleted ones included
//   8      u16   header length = offset of record 1 (the authority when larger)
//   10     u16   record length = 1 + sum of the field widths
//   12     20    reserved, zero
//
//   field descriptor, 32 bytes each from offset 32, ended by a 0x0D byte
//   0      11    name, upper case, NUL padded
//   11     1     type C N L D M
//   16     1     width
//   17     1     decimals (N)
//   other        reserved, zero
//
//   record n at header length + (n - 1) * record length: one flag byte (' ' live,
//   '*' deleted), then the field texts back to back; 0x1A after the last record.
//
// Records are read from the file when asked for; nothing holds a whole table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/data_file.h"
#include "db/database.h"

namespace ql::db {

namespace dbf {
constexpr uint8_t kVersionPlain = 0x03;
constexpr uint8_t kVersionMemo = 0x83;
constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr uint8_t kDescriptorEnd = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr char kLive = ' ';
constexpr char kDeleted = '*';
constexpr size_t kMaxFields = 255;
constexpr size_t kMaxNameLength = 10;
constexpr size_t kMaxRecordLength = 65535;
}  // namespace dbf

class DbfFile {
 public:
  // Reads and checks the header of a table file; a damaged header is a Corruption
  // naming the file.
  static Status open(std::unique_ptr<DataFile> file, std::unique_ptr<DbfFile>& out);

  const std::string& name() const { return file_->name(); }
  DataFile& file() { return *file_; }
  bool writable() const { return file_->writable(); }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  uint32_t fieldOffset(int i) const { return offsets_[static_cast<size_t>(i)]; }
  int fieldIndex(std::string_view name) const;  // any letter case; -1 when absent
  uint32_t recCount() const { return recCount_; }
  uint32_t recLen() const { return recLen_; }
  uint8_t version() const { return version_; }
  bool hasMemoField() const;

  // Reads records first .. first + count - 1 into `out` (count * recLen bytes).
  Status readRecords(uint32_t first, uint32_t count, char* out) const;
  Status readRecord(uint32_t recno, char* out) const { return readRecords(recno, 1, out); }
  // Rewrites the bytes of one field of a record in place, and the header's date.  A
  // failure leaves the field as it was, as far as the file allows.
  Status writeField(uint32_t recno, int field, std::string_view bytes);

 private:
  std::unique_ptr<DataFile> file_;
  std::vector<FieldInfo> fields_;
  std::vector<uint32_t> offsets_;
  uint32_t recCount_ = 0;
  uint32_t headerLen_ = 0;
  uint32_t recLen_ = 0;
  uint8_t version_ = 0;
};

// --- field values as stored

// The stored text of one field as a value (not for M fields, whose text lives in the
// memo file: see memoBlock).
Value decodeField(const FieldInfo& f, std::string_view stored);
// Block number of a memo field's stored text; 0 for none, -1 when it is not a number.
long memoBlock(std::string_view stored);
// The stored text of a value for a C N L D field (`width` bytes).  Undefined stores the
// blank value; a value of another type, or a number that does not fit, is Invalid.
Status encodeField(const FieldInfo& f, const Value& v, std::string& out);
// The stored text of a memo block number (10 bytes, right-aligned; blanks for 0).
std::string encodeMemoBlock(const FieldInfo& f, uint32_t block);

// Date bytes 1-3 of the header for today.
void headerDateToday(uint8_t out[3]);

}  // namespace ql::db
