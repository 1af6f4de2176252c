// Writing a large table file directly for the benchmarks: the engine's writer takes
// values row by row, which for millions of rows costs far more memory than the bytes
// themselves.  Text and whole-number fields, records appended as they come.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ql::bench {

struct RawField {
  const char* name;
  int width;
  char type = 'C';  // C: text, left-aligned; N: a whole number, right-aligned
};

class RawTable {
 public:
  explicit RawTable(std::vector<RawField> fields) : fields_(std::move(fields)) {
    for (const RawField& f : fields_) recordLength_ += static_cast<uint32_t>(f.width);
  }

  // One record: each value cut or padded with blanks to its field's width.
  void add(std::initializer_list<std::string_view> values) {
    records_ += ' ';
    size_t i = 0;
    for (std::string_view v : values) {
      const RawField& f = fields_[i++];
      const size_t width = static_cast<size_t>(f.width);
      v = v.substr(0, width);
      if (f.type == 'N') records_.append(width - v.size(), ' ');
      records_.append(v);
      if (f.type != 'N') records_.append(width - v.size(), ' ');
    }
    ++count_;
  }
  void reserve(size_t records) { records_.reserve(records * recordLength_); }
  uint32_t count() const { return count_; }

  // False when the file cannot be written.
  bool write(const std::string& path) const {
    const uint32_t headerLength = 32 + 32 * static_cast<uint32_t>(fields_.size()) + 1;
    std::string h(headerLength, '\0');
    h[0] = 0x03;
    h[1] = 126;
    h[2] = 1;
    h[3] = 1;
    for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<char>((count_ >> (8 * i)) & 0xFF);
    h[8] = static_cast<char>(headerLength & 0xFF);
    h[9] = static_cast<char>(headerLength >> 8);
    h[10] = static_cast<char>(recordLength_ & 0xFF);
    h[11] = static_cast<char>(recordLength_ >> 8);
    for (size_t i = 0; i < fields_.size(); ++i) {
      char* d = &h[32 + 32 * i];
      std::memcpy(d, fields_[i].name, std::strlen(fields_[i].name));
      d[11] = fields_[i].type;
      d[16] = static_cast<char>(fields_[i].width);
    }
    h[headerLength - 1] = 0x0D;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(h.data(), 1, h.size(), f) == h.size() &&
                    std::fwrite(records_.data(), 1, records_.size(), f) == records_.size() &&
                    std::fputc(0x1A, f) != EOF;
    return std::fclose(f) == 0 && ok;
  }

 private:
  std::vector<RawField> fields_;
  uint32_t recordLength_ = 1;  // the deletion mark
  uint32_t count_ = 0;
  std::string records_;
};

}  // namespace ql::bench
