// Bulk build of an NTX index: sort the (key, record) pairs, then lay the tree out level
// by level from the leaves up.  Each level's entries are split into the fewest pages
// that hold them, evenly, with one entry between two neighbouring pages moving up to the
// level above as their separator; so every page but the root is at least half full and
// every leaf lies at the same depth.
#include <algorithm>
#include <cstring>

#include "db/le.h"
#include "db/ntx_index.h"
#include "db/replacing_writer.h"

namespace ql::db {

namespace {

// The key's first 32 bytes ride along as big-endian numbers: most comparisons end
// there without touching the key array, which the sort would otherwise visit at random.
constexpr size_t kPrefixWords = 4;
constexpr size_t kPrefix = 8 * kPrefixWords;
struct SortEntry {
  uint64_t prefix[kPrefixWords];
  uint32_t recno;
};

uint64_t bigEndian(const char* key, size_t keySize, size_t from) {
  uint64_t v = 0;
  for (size_t i = from; i < from + 8; ++i) {
    v <<= 8;
    if (i < keySize) v |= static_cast<uint8_t>(key[i]);
  }
  return v;
}

class PageWriter {
 public:
  PageWriter(ReplacingWriter& out, size_t keySize, size_t maxItems, const std::vector<char>& keys,
             const std::vector<SortEntry>& sorted)
      : out_(out),
        keySize_(keySize),
        itemSize_(keySize + 8),
        maxItems_(maxItems),
        keys_(keys),
        sorted_(sorted) {}

  // Writes one page holding sorted entries `items` (positions in the sorted order) with
  // `children` (items.size() + 1 page offsets, or empty for a leaf); returns its offset.
  Status write(const uint32_t* items, size_t n, const uint32_t* children, uint32_t& offset) {
    const uint64_t at = out_.appended();
    if (at > 0xFFFFFFFFull - ntx::kPageSize) return Status::IOError("index file too large");
    offset = static_cast<uint32_t>(at);
    Status s;
    auto* p = reinterpret_cast<uint8_t*>(out_.appendZeroed(ntx::kPageSize, s));
    if (!p) return s;
    put16(p, static_cast<uint32_t>(n));
    const size_t first = 2 + 2 * (maxItems_ + 1);
    // The whole offsets array, in slot order: another tool inserting into the page takes
    // its new item from the slot named after the last entry.
    for (size_t i = 0; i <= maxItems_; ++i) {
      put16(p + 2 + 2 * i, static_cast<uint32_t>(first + i * itemSize_));
    }
    for (size_t i = 0; i <= n; ++i) {
      uint8_t* item = p + first + i * itemSize_;
      put32(item, children ? children[i] : 0);
      if (i < n) {
        const SortEntry& e = sorted_[items[i]];
        put32(item + 4, e.recno);
        std::memcpy(item + 8, keys_.data() + static_cast<size_t>(e.recno - 1) * keySize_, keySize_);
      }
    }
    return Status::Ok();
  }

 private:
  ReplacingWriter& out_;
  size_t keySize_, itemSize_, maxItems_;
  const std::vector<char>& keys_;
  const std::vector<SortEntry>& sorted_;
};

}  // namespace

Status writeNtxFile(FileSystem& fs, const std::string& path, std::string_view expr, int keySizeIn,
                    const std::vector<char>& keys, uint32_t count) {
  const std::string name = baseName(path);
  if (keySizeIn < 1 || keySizeIn > ntx::kMaxKeySize) {
    return Status::Invalid(name + ": key size " + std::to_string(keySizeIn) + " is out of range");
  }
  if (expr.empty() || expr.size() >= ntx::kExprSize) {
    return Status::Invalid(name + ": key expression must have 1 to 255 characters");
  }
  const size_t keySize = static_cast<size_t>(keySizeIn);
  if (keys.size() != static_cast<size_t>(count) * keySize) {
    return Status::Invalid(name + ": key buffer does not match the record count");
  }
  const size_t m = static_cast<size_t>(ntx::maxItemsFor(keySizeIn));

  std::vector<SortEntry> sorted(count);
  for (uint32_t i = 0; i < count; ++i) {
    const char* k = keys.data() + static_cast<size_t>(i) * keySize;
    SortEntry& e = sorted[i];
    for (size_t w = 0; w < kPrefixWords; ++w) e.prefix[w] = bigEndian(k, keySize, 8 * w);
    e.recno = i + 1;
  }
  const char* base = keys.data();
  // Equal keys keep ascending record numbers.
  std::sort(sorted.begin(), sorted.end(), [&](const SortEntry& a, const SortEntry& b) {
    for (size_t w = 0; w < kPrefixWords; ++w) {
      if (a.prefix[w] != b.prefix[w]) return a.prefix[w] < b.prefix[w];
    }
    if (keySize > kPrefix) {
      int c = std::memcmp(base + static_cast<size_t>(a.recno - 1) * keySize + kPrefix,
                          base + static_cast<size_t>(b.recno - 1) * keySize + kPrefix,
                          keySize - kPrefix);
      if (c != 0) return c < 0;
    }
    return a.recno < b.recno;
  });

  ReplacingWriter out(fs);
  Status s = out.begin(path);
  if (!s.ok()) return s;
  // Page 0 is reserved now and written last, once the root is known.
  std::vector<uint8_t> header(ntx::kPageSize, 0);
  s = out.append(header.data(), header.size());
  if (!s.ok()) return s;

  PageWriter pages(out, keySize, m, keys, sorted);
  std::vector<uint32_t> level(count);  // entries of the current level, as sorted positions
  for (uint32_t i = 0; i < count; ++i) level[i] = i;
  std::vector<uint32_t> children;  // pages of the level below, one more than `level`
  uint32_t root = 0;
  while (true) {
    const uint32_t* kids = children.empty() ? nullptr : children.data();
    if (level.size() <= m) {
      s = pages.write(level.data(), level.size(), kids, root);
      if (!s.ok()) return s;
      break;
    }
    const size_t entries = level.size();
    const size_t npages = (entries + 1 + m) / (m + 1);  // ceil((entries + 1) / (m + 1))
    const size_t inPages = entries - (npages - 1);
    const size_t each = inPages / npages, extra = inPages % npages;
    std::vector<uint32_t> up, written;
    up.reserve(npages - 1);
    written.reserve(npages);
    size_t at = 0;
    for (size_t pg = 0; pg < npages; ++pg) {
      const size_t n = each + (pg < extra ? 1 : 0);
      uint32_t off;
      s = pages.write(level.data() + at, n, kids ? kids + at : nullptr, off);
      if (!s.ok()) return s;
      written.push_back(off);
      at += n;
      if (pg + 1 < npages) up.push_back(level[at++]);
    }
    level = std::move(up);
    children = std::move(written);
  }

  uint8_t* h = header.data();
  put16(h, ntx::kSignature);
  put16(h + 2, 1);
  put32(h + 4, root);
  put32(h + 8, 0);
  put16(h + 12, static_cast<uint32_t>(keySize + 8));
  put16(h + 14, static_cast<uint32_t>(keySize));
  put16(h + 16, 0);
  put16(h + 18, static_cast<uint32_t>(m));
  put16(h + 20, static_cast<uint32_t>(m / 2));
  std::memcpy(h + ntx::kExprOffset, expr.data(), expr.size());
  s = out.writeAt(0, h, ntx::kPageSize);
  if (!s.ok()) return s;
  return out.commit();
}

}  // namespace ql::db
