#include "db/dbf_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "db/date_text.h"
#include "db/le.h"

namespace ql::db {

Status DbfFile::open(std::unique_ptr<DataFile> file, std::unique_ptr<DbfFile>& out) {
  const std::string& name = file->name();
  const uint64_t size = file->size();
  auto bad = [&](const std::string& why) { return Status::Corruption(name + ": " + why); };
  if (size < dbf::kHeaderSize + 1) return bad("too short for a table header");

  uint8_t head[dbf::kHeaderSize];
  Status s = file->readAt(0, sizeof head, head);
  if (!s.ok()) return s;
  auto t = std::unique_ptr<DbfFile>(new DbfFile());
  t->version_ = head[0];
  if (t->version_ != dbf::kVersionPlain && t->version_ != dbf::kVersionMemo) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "version byte 0x%02X is not a dBASE III table", t->version_);
    return bad(buf);
  }
  t->recCount_ = le32(head + 4);
  t->headerLen_ = le16(head + 8);
  t->recLen_ = le16(head + 10);
  if (t->headerLen_ < dbf::kHeaderSize + 1) return bad("header length too small");
  if (t->headerLen_ > size) return bad("header length past the end of the file");

  std::vector<uint8_t> desc(t->headerLen_ - dbf::kHeaderSize);
  s = file->readAt(dbf::kHeaderSize, desc.size(), desc.data());
  if (!s.ok()) return s;
  size_t pos = 0;
  uint32_t offset = 1;
  while (true) {
    if (pos >= desc.size()) return bad("no end mark after the field descriptors");
    if (desc[pos] == dbf::kDescriptorEnd) break;
    if (pos + dbf::kDescriptorSize > desc.size()) return bad("field descriptor cut off");
    if (t->fields_.size() == dbf::kMaxFields) return bad("too many fields");
    const uint8_t* d = desc.data() + pos;
    FieldInfo f;
    size_t len = 0;
    while (len < 11 && d[len] != 0) ++len;
    f.name = upperAscii(std::string_view(reinterpret_cast<const char*>(d), len));
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    f.type = static_cast<char>(d[11]);
    f.width = d[16];
    f.decimals = f.type == 'N' ? d[17] : 0;
    const std::string label = "field " + std::to_string(t->fields_.size() + 1);
    if (f.name.empty() || len > dbf::kMaxNameLength) return bad(label + " has no valid name");
    for (char c : f.name) {
      if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) {
        return bad(label + " has no valid name");
      }
    }
    if (std::string_view("CNLDM").find(f.type) == std::string_view::npos || f.type == '\0') {
      return bad("field " + f.name + " has an unknown type");
    }
    if (f.width == 0) return bad("field " + f.name + " has width 0");
    t->offsets_.push_back(offset);
    offset += static_cast<uint32_t>(f.width);
    t->fields_.push_back(std::move(f));
    pos += dbf::kDescriptorSize;
  }
  if (t->fields_.empty()) return bad("no fields");
  if (offset != t->recLen_) {
    return bad("record length " + std::to_string(t->recLen_) + " does not match the fields (" +
               std::to_string(offset) + ")");
  }
  const uint64_t needed =
      static_cast<uint64_t>(t->headerLen_) + static_cast<uint64_t>(t->recCount_) * t->recLen_;
  if (needed > size) {
    return bad("record count " + std::to_string(t->recCount_) + " runs past the end of the file");
  }
  t->file_ = std::move(file);
  out = std::move(t);
  return Status::Ok();
}

int DbfFile::fieldIndex(std::string_view name) const {
  const std::string want = upperAscii(name);
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name == want) return static_cast<int>(i);
  }
  return -1;
}

bool DbfFile::hasMemoField() const {
  for (const FieldInfo& f : fields_) {
    if (f.type == 'M') return true;
  }
  return false;
}

Status DbfFile::readRecords(uint32_t first, uint32_t count, char* out) const {
  if (first < 1 || count > recCount_ || first - 1 > recCount_ - count) {
    return Status::Invalid(name() + ": record " + std::to_string(first) + " does not exist");
  }
  const uint64_t off = headerLen_ + static_cast<uint64_t>(first - 1) * recLen_;
  return file_->readAt(off, static_cast<size_t>(count) * recLen_, out);
}

Status DbfFile::writeField(uint32_t recno, int field, std::string_view bytes) {
  if (recno < 1 || recno > recCount_) {
    return Status::Invalid(name() + ": record " + std::to_string(recno) + " does not exist");
  }
  if (field < 0 || static_cast<size_t>(field) >= fields_.size() ||
      bytes.size() != static_cast<size_t>(fields_[static_cast<size_t>(field)].width)) {
    return Status::Invalid(name() + ": bad field write");
  }
  const uint64_t off = headerLen_ + static_cast<uint64_t>(recno - 1) * recLen_ +
                       offsets_[static_cast<size_t>(field)];
  // The old text, to put back should the new one get only part of the way.
  std::string old(bytes.size(), '\0');
  Status s = file_->readAt(off, old.size(), old.data());
  if (!s.ok()) return s;
  // The header's date first, then the field: a failure at either leaves the record as
  // it was (the date, which nothing reads, may have moved on).
  uint8_t date[3];
  headerDateToday(date);
  s = file_->writeAt(1, date, sizeof date);
  if (!s.ok()) return s;
  s = file_->writeAt(off, bytes.data(), bytes.size());
  if (!s.ok()) {
    // As far as the file lets it; the failure to report is the first one.
    file_->writeAt(off, old.data(), old.size()).ignoreError();
    return s;
  }
  return Status::Ok();
}

void headerDateToday(uint8_t out[3]) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // Year - 1900: the documented and unambiguous form (2026 -> 126).
  out[0] = static_cast<uint8_t>(tm.tm_year & 0xFF);
  out[1] = static_cast<uint8_t>(tm.tm_mon + 1);
  out[2] = static_cast<uint8_t>(tm.tm_mday);
}

// ---------------------------------------------------------------- field values

namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

double parseNumber(std::string_view s) {
  s = trimBlanks(s);
  if (s.empty()) return 0.0;
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
  return v;
}

}  // namespace

Value decodeField(const FieldInfo& f, std::string_view stored) {
  switch (f.type) {
    case 'C':
      return Value(std::string(stored));
    case 'N':
      return Value(parseNumber(stored));
    case 'L': {
      char c = stored.empty() ? ' ' : stored[0];
      return Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
    }
    case 'D':
      return Value(dateFromDtos(stored));
    default:
      return Value(std::string());
  }
}

long memoBlock(std::string_view stored) {
  stored = trimBlanks(stored);
  if (stored.empty()) return 0;
  long v = 0;
  for (char c : stored) {
    if (c < '0' || c > '9') return -1;
    if (v > 100000000) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

Status encodeField(const FieldInfo& f, const Value& v, std::string& out) {
  const size_t width = static_cast<size_t>(f.width);
  const std::string what = "field " + f.name;
  out.assign(width, ' ');
  if (v.isUndefined()) return Status::Ok();
  switch (f.type) {
    case 'C': {
      if (!v.isChar()) return Status::Invalid(what + " takes text");
      const std::string& s = v.str();
      std::memcpy(out.data(), s.data(), std::min(s.size(), width));
      return Status::Ok();
    }
    case 'N': {
      if (!v.isNum()) return Status::Invalid(what + " takes a number");
      double n = v.num();
      if (!std::isfinite(n)) return Status::Invalid(what + ": not a finite number");
      char buf[400];
      int len = std::snprintf(buf, sizeof buf, "%*.*f", f.width, f.decimals, n);
      // "-0.00" would read back as zero anyway; store the plain form.
      if (len > 0 && std::string_view(buf).find_first_not_of(" -0.") == std::string_view::npos) {
        len = std::snprintf(buf, sizeof buf, "%*.*f", f.width, f.decimals, 0.0);
      }
      if (len < 0 || static_cast<size_t>(len) > width) {
        return Status::Invalid(what + ": the number does not fit in " + std::to_string(width) +
                               " characters");
      }
      out.assign(buf, static_cast<size_t>(len));
      return Status::Ok();
    }
    case 'L':
      if (!v.isLogical()) return Status::Invalid(what + " takes a logical");
      out[0] = v.log() ? 'T' : 'F';
      return Status::Ok();
    case 'D': {
      if (!v.isDate()) return Status::Invalid(what + " takes a date");
      std::string d = dateToDtos(v.date());
      if (!v.date().blank() && d == std::string(8, ' ')) {
        return Status::Invalid(what + ": date outside the years 1-9999");
      }
      if (width != 8) return Status::Invalid(what + ": a date field must be 8 wide");
      out = d;
      return Status::Ok();
    }
    default:
      return Status::Invalid(what + " is a memo field");
  }
}

std::string encodeMemoBlock(const FieldInfo& f, uint32_t block) {
  const size_t width = static_cast<size_t>(f.width);
  if (block == 0) return std::string(width, ' ');
  std::string digits = std::to_string(block);
  if (digits.size() > width) return std::string(width, ' ');
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace ql::db
