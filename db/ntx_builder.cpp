// Bulk build of an NTX index from its entries in key order: the tree is laid out level
// by level from the leaves up.  Each level's entries are split into the fewest pages
// that hold them, evenly, with one entry between two neighbouring pages moving up to the
// level above as their separator; so every page but the root is at least half full and
// every leaf lies at the same depth.  The leaves are written as their entries arrive;
// the levels above, a page's worth of entries smaller each, wait in memory.
#include <algorithm>
#include <cstring>
#include <limits>

#include "db/le.h"
#include "db/ntx_index.h"
#include "db/ntx_writer.h"

namespace ql::db {

namespace {

Status checkShape(const std::string& name, std::string_view expr, int keySize) {
  if (keySize < 1 || keySize > ntx::kMaxKeySize) {
    return Status::Invalid(name + ": key size " + std::to_string(keySize) + " is out of range");
  }
  if (expr.empty() || expr.size() >= ntx::kExprSize) {
    return Status::Invalid(name + ": key expression must have 1 to 255 characters");
  }
  return Status::Ok();
}

// How a level of `entries` entries is split: `pages` pages of `each` entries, the first
// `extra` of them one more, a separator between each two.
struct Split {
  uint64_t pages, each, extra;
};
Split splitLevel(uint64_t entries, uint64_t m) {
  if (entries <= m) return {1, entries, 0};
  const uint64_t pages = (entries + 1 + m) / (m + 1);  // ceil((entries + 1) / (m + 1))
  const uint64_t inPages = entries - (pages - 1);
  return {pages, inPages / pages, inPages % pages};
}

}  // namespace

Status NtxWriter::begin(const std::string& path, std::string_view expr, int keySize,
                        uint64_t count) {
  name_ = baseName(path);
  Status s = checkShape(name_, expr, keySize);
  if (!s.ok()) return s;
  if (count > std::numeric_limits<uint32_t>::max())
    return Status::Invalid(name_ + ": too many entries");
  expr_ = std::string(expr);
  keySize_ = static_cast<size_t>(keySize);
  itemSize_ = keySize_ + 8;
  maxItems_ = static_cast<size_t>(ntx::maxItemsFor(keySize));
  count_ = count;
  added_ = 0;
  finished_ = false;
  const Split leaves = splitLevel(count, maxItems_);
  leafPages_ = leaves.pages;
  each_ = leaves.each;
  extra_ = leaves.extra;
  page_ = 0;
  inPage_ = 0;
  separatorNext_ = false;
  up_ = Level{};
  written_.clear();
  leaf_.assign(ntx::kPageSize, 0);
  // The whole offsets array, in slot order: another tool inserting into the page takes
  // its new item from the slot named after the last entry.
  const size_t first = 2 + 2 * (maxItems_ + 1);
  for (size_t i = 0; i <= maxItems_; ++i)
    put16(leaf_.data() + 2 + 2 * i, static_cast<uint32_t>(first + i * itemSize_));

  s = out_.begin(path);
  if (!s.ok()) return s;
  // Page 0 is reserved now and written last, once the root is known.
  const std::vector<uint8_t> header(ntx::kPageSize, 0);
  return out_.append(header.data(), header.size());
}

size_t NtxWriter::leafCapacity(uint64_t page) const {
  return static_cast<size_t>(each_ + (page < extra_ ? 1 : 0));
}

void NtxWriter::putEntry(uint8_t* page, size_t i, uint32_t child, const char* key,
                         uint32_t recno) const {
  uint8_t* item = page + 2 + 2 * (maxItems_ + 1) + i * itemSize_;
  put32(item, child);
  if (key) {
    put32(item + 4, recno);
    std::memcpy(item + 8, key, keySize_);
  }
}

Status NtxWriter::add(const char* key, uint32_t recno) {
  if (added_ >= count_ || finished_) return Status::Invalid(name_ + ": more entries than begun");
  ++added_;
  if (separatorNext_) {
    separatorNext_ = false;
    up_.keys.insert(up_.keys.end(), key, key + keySize_);
    up_.recnos.push_back(recno);
    return Status::Ok();
  }
  putEntry(leaf_.data(), inPage_++, 0, key, recno);
  if (inPage_ < leafCapacity(page_)) return Status::Ok();
  Status s = writeLeaf();
  separatorNext_ = page_ < leafPages_;
  return s;
}

Status NtxWriter::writeLeaf() {
  const uint64_t at = out_.appended();
  if (at > 0xFFFFFFFFull - ntx::kPageSize) return Status::IOError(name_ + ": index file too large");
  put16(leaf_.data(), static_cast<uint32_t>(inPage_));
  Status s = out_.append(leaf_.data(), leaf_.size());
  if (!s.ok()) return s;
  written_.push_back(static_cast<uint32_t>(at));
  const size_t first = 2 + 2 * (maxItems_ + 1);
  std::memset(leaf_.data() + first, 0, leaf_.size() - first);
  ++page_;
  inPage_ = 0;
  return Status::Ok();
}

Status NtxWriter::writePage(const Level& level, size_t from, size_t n, const uint32_t* children,
                            uint32_t& offset) {
  const uint64_t at = out_.appended();
  if (at > 0xFFFFFFFFull - ntx::kPageSize) return Status::IOError(name_ + ": index file too large");
  offset = static_cast<uint32_t>(at);
  Status s;
  auto* p = reinterpret_cast<uint8_t*>(out_.appendZeroed(ntx::kPageSize, s));
  if (!p) return s;
  put16(p, static_cast<uint32_t>(n));
  const size_t first = 2 + 2 * (maxItems_ + 1);
  for (size_t i = 0; i <= maxItems_; ++i)
    put16(p + 2 + 2 * i, static_cast<uint32_t>(first + i * itemSize_));
  for (size_t i = 0; i < n; ++i)
    putEntry(p, i, children[i], level.keys.data() + (from + i) * keySize_, level.recnos[from + i]);
  putEntry(p, n, children[n], nullptr, 0);
  return Status::Ok();
}

Status NtxWriter::finish() {
  if (finished_) return Status::Ok();
  if (added_ != count_) return Status::Invalid(name_ + ": fewer entries than begun");
  Status s;
  if (count_ == 0) {
    s = writeLeaf();
    if (!s.ok()) return s;
  }
  uint32_t root = written_.front();
  Level level = std::move(up_);
  std::vector<uint32_t> children = std::move(written_);
  while (leafPages_ > 1) {
    if (level.size() <= maxItems_) {
      s = writePage(level, 0, level.size(), children.data(), root);
      if (!s.ok()) return s;
      break;
    }
    const Split split = splitLevel(level.size(), maxItems_);
    Level up;
    std::vector<uint32_t> written;
    up.recnos.reserve(split.pages - 1);
    written.reserve(split.pages);
    size_t at = 0;
    for (uint64_t pg = 0; pg < split.pages; ++pg) {
      const size_t n = static_cast<size_t>(split.each + (pg < split.extra ? 1 : 0));
      uint32_t off;
      s = writePage(level, at, n, children.data() + at, off);
      if (!s.ok()) return s;
      written.push_back(off);
      at += n;
      if (pg + 1 < split.pages) {
        const char* k = level.keys.data() + at * keySize_;
        up.keys.insert(up.keys.end(), k, k + keySize_);
        up.recnos.push_back(level.recnos[at++]);
      }
    }
    level = std::move(up);
    children = std::move(written);
  }

  std::vector<uint8_t> header(ntx::kPageSize, 0);
  uint8_t* h = header.data();
  put16(h, ntx::kSignature);
  put16(h + 2, 1);
  put32(h + 4, root);
  put32(h + 8, 0);
  put16(h + 12, static_cast<uint32_t>(itemSize_));
  put16(h + 14, static_cast<uint32_t>(keySize_));
  put16(h + 16, 0);
  put16(h + 18, static_cast<uint32_t>(maxItems_));
  put16(h + 20, static_cast<uint32_t>(maxItems_ / 2));
  std::memcpy(h + ntx::kExprOffset, expr_.data(), expr_.size());
  s = out_.writeAt(0, h, ntx::kPageSize);
  if (!s.ok()) return s;
  s = out_.finish();
  if (s.ok()) finished_ = true;
  return s;
}

Status NtxWriter::commit() {
  Status s = finish();
  if (!s.ok()) return s;
  return out_.commit();
}

Status writeNtxFromSorter(FileSystem& fs, const std::string& path, std::string_view expr,
                          KeySorter& keys) {
  NtxWriter writer(fs);
  Status s = writer.begin(path, expr, static_cast<int>(keys.keySize()), keys.count());
  if (!s.ok()) return s;
  s = keys.drain([&](const char* key, uint32_t recno) { return writer.add(key, recno); });
  if (!s.ok()) return s;
  return writer.commit();
}

Status writeNtxFile(FileSystem& fs, const std::string& path, std::string_view expr, int keySizeIn,
                    const std::vector<char>& keys, uint32_t count) {
  Status s = checkShape(baseName(path), expr, keySizeIn);
  if (!s.ok()) return s;
  const size_t keySize = static_cast<size_t>(keySizeIn);
  if (keys.size() != static_cast<size_t>(count) * keySize) {
    return Status::Invalid(baseName(path) + ": key buffer does not match the record count");
  }
  // Every key is in memory already: one run, never a file.
  KeySorter sorter(fs, path, keySize, {std::numeric_limits<size_t>::max()});
  for (uint32_t i = 0; i < count; ++i) {
    s = sorter.add(keys.data() + static_cast<size_t>(i) * keySize, i + 1);
    if (!s.ok()) return s;
  }
  return writeNtxFromSorter(fs, path, expr, sorter);
}

}  // namespace ql::db
