// dBASE III memo file (.DBT): 512-byte blocks numbered from 0.
//
//   block 0 (header)
//   offset size  meaning
//   0      u32   next free block: where the next memo is appended
//   16     1     0x03 (written; ignored on reading)
//   other        zero
//
//   A memo starts at block * 512 and runs over as many blocks as it needs; its text
//   ends with 0x1A 0x1A and the rest of its last block is padding.  A changed memo is
//   appended again; the old blocks stay abandoned until a pack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "db/data_file.h"

namespace ql::db {

namespace dbt {
constexpr size_t kBlockSize = 512;
constexpr uint8_t kTextEnd = 0x1A;
constexpr uint8_t kVersion = 0x03;
// Memo texts are help pages; anything near this size is damage, not text.
constexpr size_t kMaxMemo = 16u << 20;
}  // namespace dbt

class DbtFile {
 public:
  explicit DbtFile(std::unique_ptr<DataFile> file) : file_(std::move(file)) {}

  const std::string& name() const { return file_->name(); }
  DataFile& file() { return *file_; }
  // The text of the memo at `block` (up to its first 0x1A or the end of the file).
  // A block number outside the file is a Corruption naming the file.
  Status read(uint32_t block, std::string& out) const;
  // Appends a memo and returns the block it starts at.
  Status append(std::string_view text, uint32_t& block);

 private:
  std::unique_ptr<DataFile> file_;
};

// The bytes of a memo block run: the text, 0x1A 0x1A, zero padding to a block.
std::string memoBlocks(std::string_view text);
// A header block pointing at `nextFree`.
std::string memoHeader(uint32_t nextFree);

}  // namespace ql::db
