// Writing a whole NTX index from its entries in key order, as they arrive: the leaves
// go to the file as they fill, so only the entries of the levels above them (about one
// in every page's worth) are held.  The number of entries is known before the first,
// which fixes how the leaves are split; the layout is the one writeNtxFile gives
// (ntx_index.h).  Written beside the index and renamed over it on commit().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/file_system.h"
#include "db/key_sorter.h"
#include "db/replacing_writer.h"

namespace ql::db {

class NtxWriter {
 public:
  // `fs` must outlive the writer.
  explicit NtxWriter(FileSystem& fs) : out_(fs) {}

  // Starts the index at `path` for exactly `count` entries of `keySize` bytes.
  Status begin(const std::string& path, std::string_view expr, int keySize, uint64_t count);
  // The next entry in key order (equal keys by ascending record).
  Status add(const char* key, uint32_t recno);
  // After the last entry: the levels above the leaves and the header.  All that can
  // fail but the rename.
  Status finish();
  // Finishes (when not done yet) and renames the index into place.
  Status commit();

 private:
  struct Level {
    std::vector<char> keys;
    std::vector<uint32_t> recnos;
    size_t size() const { return recnos.size(); }
  };
  Status writePage(const Level& level, size_t from, size_t n, const uint32_t* children,
                   uint32_t& offset);
  size_t leafCapacity(uint64_t page) const;
  Status writeLeaf();
  void putEntry(uint8_t* page, size_t i, uint32_t child, const char* key, uint32_t recno) const;

  ReplacingWriter out_;
  std::string name_;
  std::string expr_;
  size_t keySize_ = 0, itemSize_ = 0, maxItems_ = 0;
  uint64_t count_ = 0, added_ = 0;
  bool finished_ = false;
  // The leaf level: pages of `each` entries, the first `extra` one more, each but the
  // last followed by the entry that separates it from the next.
  uint64_t leafPages_ = 1, each_ = 0, extra_ = 0;
  uint64_t page_ = 0;  // the leaf being filled
  size_t inPage_ = 0;  // its entries so far
  bool separatorNext_ = false;
  std::vector<uint8_t> leaf_;
  Level up_;                       // the separators, for the level above
  std::vector<uint32_t> written_;  // offsets of the leaves written
};

// Drains `keys` into a new index at `path` and renames it into place.
Status writeNtxFromSorter(FileSystem& fs, const std::string& path, std::string_view expr,
                          KeySorter& keys);

}  // namespace ql::db
