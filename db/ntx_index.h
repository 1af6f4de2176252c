// NTX index file: one key expression, a B-tree of 1024-byte pages.  All pointers are
// file offsets (multiples of 1024); page 0 is the header.
//
//   header page
//   offset size  meaning
//   0      u16   signature 6
//   2      u16   version counter (1 for a new index)
//   4      u32   offset of the root page
//   8      u32   first free page, 0 for none (never followed here: only whole indexes
//                are written, so free pages are not reused)
//   12     u16   item size = key size + 8
//   14     u16   key size
//   16     u16   decimals of a numeric key (0)
//   18     u16   max items per page
//   20     u16   half page = max items / 2
//   22     256   key expression, NUL-ended
//   278    1     unique flag
//
//   tree page
//   0      u16   count n of entries
//   2      (max items + 1) * u16: offsets of items 0 .. max items inside the page, a
//                permutation of the slot offsets (entries in key order)
//   then   (max items + 1) item slots: u32 child page, u32 record number, key bytes
//
// Item n (the extra item) carries only the right-most child.  Interior entries are real
// entries (each key is stored once in the tree); every leaf lies at the same depth.
//
// Pages are read on demand through a small cache.  Each page is checked when it is read
// as the maintainer's check judges it (its count, item offsets that are distinct slots,
// keys in order, child pointers that are other pages of the file), a child's keys must
// lie between the entries of its parent either side of it, and the depth of the leaves
// (taken from the left-most path on open) bounds every descent: a damaged file gives
// Corruption, never a loop, a read outside a page or a list with entries left out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/data_file.h"
#include "db/file_system.h"

namespace ql::db {

namespace ntx {
constexpr size_t kPageSize = 1024;
constexpr uint16_t kSignature = 6;
constexpr size_t kExprOffset = 22;
constexpr size_t kExprSize = 256;
constexpr size_t kUniqueOffset = 278;
constexpr int kMaxKeySize = 250;
constexpr int kMaxDepth = 64;
// Entries a page holds for a key of `keySize` bytes, as the common writers size it.
int maxItemsFor(int keySize);
}  // namespace ntx

struct NtxHeader {
  uint16_t signature = 0;
  uint16_t version = 0;
  uint32_t root = 0;
  uint32_t freePage = 0;
  uint16_t itemSize = 0;
  uint16_t keySize = 0;
  uint16_t decimals = 0;
  uint16_t maxItems = 0;
  uint16_t halfPage = 0;
  std::string expr;
  bool unique = false;
};

// A position in the index: the path of (page, item) pairs from the root.  Empty: off
// either end of the index.
struct NtxCursor {
  struct Frame {
    uint32_t page;
    uint16_t pos;
  };
  std::vector<Frame> path;
  bool atEntry() const { return !path.empty(); }
};

class NtxIndex {
 public:
  static Status open(std::unique_ptr<DataFile> file, std::unique_ptr<NtxIndex>& out);
  ~NtxIndex();

  const std::string& name() const { return file_->name(); }
  const NtxHeader& header() const { return header_; }
  int keySize() const { return header_.keySize; }
  const std::string& expression() const { return header_.expr; }
  int depth() const { return leafDepth_; }

  // Each leaves the cursor on an entry, or empty when there is none in that direction.
  Status first(NtxCursor& c) const;
  Status last(NtxCursor& c) const;
  Status next(NtxCursor& c) const;
  Status prev(NtxCursor& c) const;
  // The left-most entry whose key, cut to the length of `key` (at most the key size),
  // is not less than `key`; empty when there is none.
  Status seek(std::string_view key, NtxCursor& c) const;
  // Key and record number of the entry under a cursor that stands on one.
  Status entry(const NtxCursor& c, std::string& key, uint32_t& recno) const;

 private:
  struct Cache;
  NtxIndex() = default;
  // Copies, not pointers into the parent page: reading the child may reuse its slot.
  struct KeyBounds {
    bool hasLower = false, hasUpper = false;
    uint8_t lower[ntx::kMaxKeySize], upper[ntx::kMaxKeySize];
  };
  Status page(uint32_t offset, const uint8_t*& out) const;
  Status checkPage(uint32_t offset, const uint8_t* p) const;
  Status boundsOf(const NtxCursor::Frame& parent, KeyBounds& out) const;
  Status checkWithin(uint32_t page, const uint8_t* p, const KeyBounds& bounds) const;
  Status childOf(const uint8_t* p, uint32_t page, int item, size_t depth, uint32_t& out) const;
  Status descend(NtxCursor& c, uint32_t page, bool rightmost) const;
  Status settleForward(NtxCursor& c) const;
  Status settleBackward(NtxCursor& c) const;
  uint16_t itemOffset(const uint8_t* p, int i) const;
  Status corrupt(const std::string& why) const;

  std::unique_ptr<DataFile> file_;
  NtxHeader header_;
  size_t leafDepth_ = 1;
  uint64_t size_ = 0;
  std::unique_ptr<Cache> cache_;
};

// Writes a complete index at `path` (a new file renamed over the old): `keys` holds
// `count` keys of `keySize` bytes in record order (record n at (n - 1) * keySize).  The
// (key, record) pairs are sorted and the pages written bottom-up, the header last.  For
// keys already held in memory; a table's index is built through KeySorter and NtxWriter
// (ntx_writer.h), in memory that does not grow with the table.
Status writeNtxFile(FileSystem& fs, const std::string& path, std::string_view expr, int keySize,
                    const std::vector<char>& keys, uint32_t count);

}  // namespace ql::db
