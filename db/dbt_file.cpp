#include "db/dbt_file.h"

#include <algorithm>
#include <cstring>

#include "db/le.h"

namespace ql::db {

Status DbtFile::read(uint32_t block, std::string& out) const {
  out.clear();
  const uint64_t size = file_->size();
  const uint64_t start = static_cast<uint64_t>(block) * dbt::kBlockSize;
  if (block < 1 || start >= size) {
    return Status::Corruption(name() + ": memo block " + std::to_string(block) +
                              " lies outside the file");
  }
  char buf[dbt::kBlockSize * 8];
  uint64_t pos = start;
  while (pos < size) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof buf, size - pos));
    Status s = file_->readAt(pos, n, buf);
    if (!s.ok()) return s;
    const char* end = static_cast<const char*>(std::memchr(buf, dbt::kTextEnd, n));
    if (end) {
      out.append(buf, static_cast<size_t>(end - buf));
      return Status::Ok();
    }
    out.append(buf, n);
    if (out.size() > dbt::kMaxMemo) {
      out.clear();
      return Status::Corruption(name() + ": memo at block " + std::to_string(block) +
                                " has no end");
    }
    pos += n;
  }
  // Some writers end the file right after the text; what is there is the memo.
  return Status::Ok();
}

Status DbtFile::append(std::string_view text, uint32_t& block) {
  if (text.find(static_cast<char>(dbt::kTextEnd)) != std::string_view::npos) {
    return Status::Invalid(name() + ": memo text cannot hold the byte 0x1A");
  }
  // Appended at the end of the data, whatever the header says: a next free block below
  // it would overwrite live memos, one beyond it would leave a hole of any size.
  const uint64_t next =
      std::max<uint64_t>((file_->size() + dbt::kBlockSize - 1) / dbt::kBlockSize, 1);
  std::string blocks = memoBlocks(text);
  const uint64_t after = next + blocks.size() / dbt::kBlockSize;
  if (after > 0xFFFFFFFFull) return Status::IOError(name() + ": memo file is full");
  Status s = file_->writeAt(next * dbt::kBlockSize, blocks.data(), blocks.size());
  if (!s.ok()) return s;
  uint8_t nh[4];
  put32(nh, static_cast<uint32_t>(after));
  s = file_->writeAt(0, nh, sizeof nh);
  if (!s.ok()) return s;
  block = static_cast<uint32_t>(next);
  return Status::Ok();
}

std::string memoBlocks(std::string_view text) {
  std::string b(text);
  b.push_back(static_cast<char>(dbt::kTextEnd));
  b.push_back(static_cast<char>(dbt::kTextEnd));
  b.resize((b.size() + dbt::kBlockSize - 1) / dbt::kBlockSize * dbt::kBlockSize, '\0');
  return b;
}

std::string memoHeader(uint32_t nextFree) {
  std::string h(dbt::kBlockSize, '\0');
  put32(reinterpret_cast<uint8_t*>(h.data()), nextFree);
  h[16] = static_cast<char>(dbt::kVersion);
  return h;
}

}  // namespace ql::db
