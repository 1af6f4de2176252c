// A read-only walk of an NTX index file in key order, independent of the table engine,
// so the checker judges the files themselves and not the engine's reading of them.
//
// Header page (offset 0): u16 signature, u16 version, u32 root offset, u32 free list,
// u16 item size (key size + 8), u16 key size, u16 decimals, u16 max items, u16 half
// page, 256 bytes key expression (NUL-ended), u8 unique flag.
// Tree page (1024 bytes): u16 count n, (max items + 1) u16 item offsets, the item slots.
// Item: u32 child page offset (0 in a leaf), u32 record number, the key.  Entries
// offsets[0..n-1] in key order; offsets[n] carries only the right-most child.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/file_system.h"
#include "db/status.h"

namespace ql::kb {

struct NtxEntry {
  std::string key;
  uint32_t recno;
};

struct NtxContents {
  std::string keyExpr;
  int keySize = 0;
  std::vector<NtxEntry> entries;  // in the order of an in-order walk
};

// Reads the file at `path` on `fs` and walks it.  Corruption, saying what, on anything the walk
// cannot trust: a short file, a page outside it or visited twice, a count or item
// offset outside its page, leaves at different depths, a child pointer in a leaf
// missing in an interior page; IOError when it cannot be read.
[[nodiscard]] db::Status walkNtx(db::FileSystem& fs, const std::string& path, NtxContents& out);

}  // namespace ql::kb
