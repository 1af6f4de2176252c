#include "db/table_writer.h"

#include <cstring>
#include <set>

#include "db/dbf_file.h"
#include "db/dbt_file.h"
#include "db/le.h"
#include "db/replacing_writer.h"

namespace ql::db {

namespace {

Status checkFields(const std::string& table, const std::vector<FieldInfo>& fields) {
  auto bad = [&](const std::string& why) { return Status::Invalid(table + ": " + why); };
  if (fields.empty()) return bad("a table needs at least one field");
  if (fields.size() > dbf::kMaxFields) return bad("too many fields");
  std::set<std::string> names;
  size_t recLen = 1;
  for (const FieldInfo& f : fields) {
    const std::string name = upperAscii(f.name);
    if (name.empty() || name.size() > dbf::kMaxNameLength) {
      return bad("field name \"" + f.name + "\" must have 1 to 10 characters");
    }
    for (char c : name) {
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
        return bad("field name \"" + f.name + "\" may hold only letters, digits and _");
      }
    }
    if (!names.insert(name).second) return bad("field " + name + " appears twice");
    bool ok = false;
    switch (f.type) {
      case 'C':
        ok = f.width >= 1 && f.width <= 254 && f.decimals == 0;
        break;
      case 'N':
        ok = f.width >= 1 && f.width <= 19 && f.decimals >= 0 &&
             (f.decimals == 0 || f.decimals <= f.width - 2);
        break;
      case 'L':
        ok = f.width == 1 && f.decimals == 0;
        break;
      case 'D':
        ok = f.width == 8 && f.decimals == 0;
        break;
      case 'M':
        ok = f.width == 10 && f.decimals == 0;
        break;
      default:
        return bad("field " + name + " has an unknown type");
    }
    if (!ok) return bad("field " + name + " has a width or decimals its type does not allow");
    recLen += static_cast<size_t>(f.width);
  }
  if (recLen > dbf::kMaxRecordLength) return bad("records too long");
  return Status::Ok();
}

// NAME.DBT beside NAME.DBF, its extension in the letter case of the table's.
std::string memoPathFor(const std::string& path) {
  const std::string base = baseName(path);
  size_t dot = base.rfind('.');
  if (dot == std::string::npos) return path + ".DBT";
  const std::string stem = path.substr(0, path.size() - (base.size() - dot));
  const bool lower = base.size() > dot + 1 && base[dot + 1] >= 'a' && base[dot + 1] <= 'z';
  return stem + (lower ? ".dbt" : ".DBT");
}

// Puts a finished table and its finished memo file into place.  The memo file goes
// first, so that a table is never in place before the memo texts its records point at;
// a copy of the old memo file is kept meanwhile, so that when the table cannot follow,
// the old table finds its own memo file again.  Each step is a rename over a whole file:
// at no moment is there no memo file.
Status commitWithMemo(FileSystem& fs, ReplacingWriter& table, ReplacingWriter& memo,
                      const std::string& memoPath) {
  const std::string aside = joinPath(dirName(memoPath), "." + baseName(memoPath) + ".old");
  Status s = copyFileReplacing(fs, memoPath, aside);
  const bool hadOld = s.ok();
  if (!s.ok() && s.code() != Status::Code::NotFound) return s;
  // Undoing is best effort: the failure that made it necessary is the one reported.
  auto putBack = [&] {
    if (hadOld) fs.rename(aside, memoPath).ignoreError();
  };
  s = memo.commit();
  if (!s.ok()) {
    if (hadOld) fs.remove(aside).ignoreError();
    return s;
  }
  s = table.commit();
  if (!s.ok()) {
    if (!hadOld) fs.remove(memoPath).ignoreError();
    putBack();
    return s;
  }
  // The new table is in place; an old memo file left aside is a hidden file nothing
  // reads, and the next write of this table replaces it.
  if (hadOld) fs.remove(aside).ignoreError();
  return Status::Ok();
}

// The header of a table of `count` records, its field descriptors and their end mark.
std::string tableHeader(const std::vector<FieldInfo>& fields, bool memo, size_t recLen,
                        uint32_t count) {
  std::string head(dbf::kHeaderSize, '\0');
  uint8_t* h = reinterpret_cast<uint8_t*>(head.data());
  h[0] = memo ? dbf::kVersionMemo : dbf::kVersionPlain;
  headerDateToday(h + 1);
  put32(h + 4, count);
  put16(h + 8, static_cast<uint32_t>(dbf::kHeaderSize + dbf::kDescriptorSize * fields.size() + 1));
  put16(h + 10, static_cast<uint32_t>(recLen));
  for (const FieldInfo& f : fields) {
    std::string d(dbf::kDescriptorSize, '\0');
    std::memcpy(d.data(), f.name.data(), f.name.size());
    d[11] = f.type;
    d[16] = static_cast<char>(f.width);
    d[17] = static_cast<char>(f.decimals);
    head += d;
  }
  head.push_back(static_cast<char>(dbf::kDescriptorEnd));
  return head;
}

}  // namespace

Status RecordWriter::begin(const std::string& path, const std::vector<FieldInfo>& fieldsIn) {
  table_ = baseName(path);
  Status s = checkFields(table_, fieldsIn);
  if (!s.ok()) return s;
  fields_ = fieldsIn;
  recLen_ = 1;
  for (FieldInfo& f : fields_) {
    if (f.type == 'M') return Status::Invalid(table_ + ": records written one by one hold no memo");
    f.name = upperAscii(f.name);
    recLen_ += static_cast<size_t>(f.width);
  }
  count_ = 0;
  s = out_.begin(path);
  if (!s.ok()) return s;
  header_ = tableHeader(fields_, false, recLen_, 0);
  return out_.append(header_);
}

Status RecordWriter::append(const char* record) {
  if (count_ == 0xFFFFFFFFu) return Status::Invalid(table_ + ": too many records");
  // Records gather here and go to the file in pieces: one call per record would cost
  // more than the copying.
  if (pending_.size() + recLen_ > kPendingBytes) {
    Status s = out_.append(pending_.data(), pending_.size());
    pending_.clear();
    if (!s.ok()) return s;
  }
  pending_.push_back(dbf::kLive);
  pending_.append(record, recLen_ - 1);
  ++count_;
  return Status::Ok();
}

Status RecordWriter::finish() {
  pending_.push_back(static_cast<char>(dbf::kEndOfFile));
  Status s = out_.append(pending_.data(), pending_.size());
  std::string().swap(pending_);
  if (!s.ok()) return s;
  // The count goes into the header now that it is known.
  header_ = tableHeader(fields_, false, recLen_, count_);
  s = out_.writeAt(0, header_.data(), header_.size());
  if (!s.ok()) return s;
  return out_.finish();
}

Status RecordWriter::commit() { return out_.commit(); }

Status writeTable(const std::string& path, const std::vector<FieldInfo>& fields,
                  const std::vector<std::vector<Value>>& rows, const std::vector<bool>* deleted) {
  return writeTable(FileSystem::posix(), path, fields, rows, deleted);
}

Status writeTable(FileSystem& fs, const std::string& path, const std::vector<FieldInfo>& fieldsIn,
                  const std::vector<std::vector<Value>>& rows, const std::vector<bool>* deleted) {
  const std::string table = baseName(path);
  Status s = checkFields(table, fieldsIn);
  if (!s.ok()) return s;
  if (rows.size() > 0xFFFFFFFFull) return Status::Invalid(table + ": too many records");
  if (deleted && deleted->size() != rows.size()) {
    return Status::Invalid(table + ": one deleted mark per row is needed");
  }
  std::vector<FieldInfo> fields = fieldsIn;
  bool memo = false;
  size_t recLen = 1;
  for (FieldInfo& f : fields) {
    f.name = upperAscii(f.name);
    memo = memo || f.type == 'M';
    recLen += static_cast<size_t>(f.width);
  }

  // Every record is encoded before anything is written, so a bad value leaves no file.
  std::string records;
  records.reserve(rows.size() * recLen + 1);
  std::string memoData = memo ? memoHeader(0) : std::string();
  std::string text;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<Value>& row = rows[r];
    if (row.size() != fields.size()) {
      return Status::Invalid(table + ": row " + std::to_string(r + 1) + " has " +
                             std::to_string(row.size()) + " values for " +
                             std::to_string(fields.size()) + " fields");
    }
    records.push_back(deleted && (*deleted)[r] ? dbf::kDeleted : dbf::kLive);
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldInfo& f = fields[i];
      if (f.type == 'M') {
        const Value& v = row[i];
        if (!v.isUndefined() && !v.isChar()) {
          return Status::Invalid(table + ": field " + f.name + " takes text");
        }
        const std::string& m = v.str();
        if (m.find(static_cast<char>(dbt::kTextEnd)) != std::string::npos) {
          return Status::Invalid(table + ": memo text of field " + f.name +
                                 " cannot hold the byte 0x1A");
        }
        uint32_t block = 0;
        if (!m.empty()) {
          block = static_cast<uint32_t>(memoData.size() / dbt::kBlockSize);
          memoData += memoBlocks(m);
        }
        records += encodeMemoBlock(f, block);
      } else {
        s = encodeField(f, row[i], text);
        if (!s.ok())
          return Status::Invalid(table + ": row " + std::to_string(r + 1) + ": " + s.message());
        records += text;
      }
    }
  }
  records.push_back(static_cast<char>(dbf::kEndOfFile));

  const std::string head = tableHeader(fields, memo, recLen, static_cast<uint32_t>(rows.size()));

  // Both files are written whole before either goes into place: a failure on the way
  // leaves the old ones as they were.
  ReplacingWriter tableFile(fs), memoFile(fs);
  const std::string memoPath = memoPathFor(path);
  if (memo) {
    put32(reinterpret_cast<uint8_t*>(memoData.data()),
          static_cast<uint32_t>(memoData.size() / dbt::kBlockSize));
    s = memoFile.begin(memoPath);
    if (s.ok()) s = memoFile.append(memoData);
    if (s.ok()) s = memoFile.finish();
    if (!s.ok()) return s;
  }
  s = tableFile.begin(path);
  if (s.ok()) s = tableFile.append(head);
  if (s.ok()) s = tableFile.append(records);
  if (s.ok()) s = tableFile.finish();
  if (!s.ok()) return s;
  return memo ? commitWithMemo(fs, tableFile, memoFile, memoPath) : tableFile.commit();
}

}  // namespace ql::db
