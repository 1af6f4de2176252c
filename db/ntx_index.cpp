#include "db/ntx_index.h"

#include <bitset>
#include <cstring>

#include "db/le.h"

namespace ql::db {

int ntx::maxItemsFor(int keySize) {
  int m = 1020 / (keySize + 10) - 1;
  if (m % 2 != 0) --m;
  return m;
}

// A direct-mapped cache of checked pages: the upper levels of a tree stay resident while
// a walk or a seek touches a few pages each.
struct NtxIndex::Cache {
  static constexpr size_t kSlots = 128;
  struct Slot {
    uint32_t offset = 0;  // 0: empty (the header is never cached here)
    uint8_t data[ntx::kPageSize];
  };
  Slot slots[kSlots];
};

NtxIndex::~NtxIndex() = default;

Status NtxIndex::corrupt(const std::string& why) const {
  return Status::Corruption(name() + ": " + why);
}

Status NtxIndex::open(std::unique_ptr<DataFile> file, std::unique_ptr<NtxIndex>& out) {
  auto ix = std::unique_ptr<NtxIndex>(new NtxIndex());
  ix->file_ = std::move(file);
  ix->size_ = ix->file_->size();
  if (ix->size_ < 2 * ntx::kPageSize) return ix->corrupt("too short for an index");
  uint8_t h[ntx::kPageSize];
  Status s = ix->file_->readAt(0, sizeof h, h);
  if (!s.ok()) return s;
  NtxHeader& hd = ix->header_;
  hd.signature = le16(h);
  hd.version = le16(h + 2);
  hd.root = le32(h + 4);
  hd.freePage = le32(h + 8);
  hd.itemSize = le16(h + 12);
  hd.keySize = le16(h + 14);
  hd.decimals = le16(h + 16);
  hd.maxItems = le16(h + 18);
  hd.halfPage = le16(h + 20);
  hd.unique = h[ntx::kUniqueOffset] != 0;
  if (hd.signature != ntx::kSignature) {
    return ix->corrupt("signature " + std::to_string(hd.signature) + " is not an NTX index");
  }
  if (hd.keySize < 1 || hd.keySize > ntx::kMaxKeySize) {
    return ix->corrupt("key size " + std::to_string(hd.keySize) + " is out of range");
  }
  if (hd.itemSize != hd.keySize + 8) return ix->corrupt("item size does not match the key size");
  const size_t m = hd.maxItems;
  if (m < 2 || 2 + (m + 1) * 2 + (m + 1) * hd.itemSize > ntx::kPageSize) {
    return ix->corrupt("max items " + std::to_string(m) + " do not fit a page");
  }
  const char* expr = reinterpret_cast<const char*>(h + ntx::kExprOffset);
  const void* nul = std::memchr(expr, 0, ntx::kExprSize);
  if (!nul) return ix->corrupt("key expression is not ended");
  hd.expr.assign(expr, static_cast<size_t>(static_cast<const char*>(nul) - expr));
  if (hd.expr.find_first_not_of(' ') == std::string::npos) {
    return ix->corrupt("key expression is empty");
  }
  auto validPage = [&](uint32_t off) {
    return off >= ntx::kPageSize && off % ntx::kPageSize == 0 && off <= ix->size_ - ntx::kPageSize;
  };
  if (!validPage(hd.root)) {
    return ix->corrupt("root page offset " + std::to_string(hd.root) + " is not a page");
  }
  // Checked even though nothing here follows it: a header that points nowhere is damaged.
  if (hd.freePage != 0 && !validPage(hd.freePage)) {
    return ix->corrupt("free page offset " + std::to_string(hd.freePage) + " is not a page");
  }
  ix->cache_ = std::make_unique<Cache>();

  // The depth of the left-most leaf; every other leaf must lie at the same depth.
  uint32_t off = hd.root;
  ix->leafDepth_ = 0;
  while (true) {
    if (++ix->leafDepth_ > static_cast<size_t>(ntx::kMaxDepth)) {
      return ix->corrupt("tree deeper than " + std::to_string(ntx::kMaxDepth) + " levels");
    }
    const uint8_t* p;
    s = ix->page(off, p);
    if (!s.ok()) return s;
    uint32_t child = le32(p + ix->itemOffset(p, 0));
    if (child == 0) break;
    if (!validPage(child)) {
      return ix->corrupt("page offset " + std::to_string(child) + " is not a page");
    }
    off = child;
  }
  out = std::move(ix);
  return Status::Ok();
}

uint16_t NtxIndex::itemOffset(const uint8_t* p, int i) const {
  return le16(p + 2 + 2 * static_cast<size_t>(i));
}

Status NtxIndex::page(uint32_t offset, const uint8_t*& out) const {
  if (offset < ntx::kPageSize || offset % ntx::kPageSize != 0 || offset > size_ - ntx::kPageSize) {
    return corrupt("page offset " + std::to_string(offset) + " is not a page");
  }
  Cache::Slot& slot = cache_->slots[(offset / ntx::kPageSize) % Cache::kSlots];
  if (slot.offset == offset) {
    out = slot.data;
    return Status::Ok();
  }
  slot.offset = 0;
  Status s = file_->readAt(offset, ntx::kPageSize, slot.data);
  if (!s.ok()) return s;
  s = checkPage(offset, slot.data);
  if (!s.ok()) return s;
  slot.offset = offset;
  out = slot.data;
  return Status::Ok();
}

// What every page must hold before anything is taken from it, as the maintainer's check
// judges a page: a count within the page, item offsets that are distinct slots of the
// page (the unused ones too: a writer inserting later takes its slot from them), keys
// in order, and child pointers that are pages of the file, all of them or none.  Only
// the root may be empty, and only as a leaf (an empty index).
Status NtxIndex::checkPage(uint32_t offset, const uint8_t* p) const {
  const std::string at = "page at " + std::to_string(offset);
  const size_t count = le16(p);
  const size_t m = header_.maxItems;
  if (count > m) {
    return corrupt(at + " holds " + std::to_string(count) + " entries, more than " +
                   std::to_string(m));
  }
  const size_t first = 2 + 2 * (m + 1);
  std::bitset<ntx::kPageSize> taken;
  for (size_t i = 0; i <= m; ++i) {
    const size_t io = itemOffset(p, static_cast<int>(i));
    if (io < first || io + header_.itemSize > ntx::kPageSize) {
      return corrupt(at + " has item offset " + std::to_string(io) + " outside its slots");
    }
    if (taken[io]) return corrupt(at + " names item offset " + std::to_string(io) + " twice");
    taken[io] = true;
  }
  const size_t keySize = header_.keySize;
  for (size_t i = 1; i < count; ++i) {
    const uint8_t* a = p + itemOffset(p, static_cast<int>(i - 1)) + 8;
    const uint8_t* b = p + itemOffset(p, static_cast<int>(i)) + 8;
    if (std::memcmp(a, b, keySize) > 0) {
      return corrupt(at + ": its keys " + std::to_string(i) + " and " + std::to_string(i + 1) +
                     " are out of order");
    }
  }
  const bool leaf = le32(p + itemOffset(p, 0)) == 0;
  for (size_t i = 0; i <= count; ++i) {
    const uint32_t child = le32(p + itemOffset(p, static_cast<int>(i)));
    if ((child == 0) != leaf) return corrupt(at + " mixes leaf and interior entries");
    if (child == 0) continue;
    if (child == offset || child % ntx::kPageSize != 0 || child < ntx::kPageSize ||
        child > size_ - ntx::kPageSize) {
      return corrupt(at + " points to page offset " + std::to_string(child) +
                     ", which is not another page of the file");
    }
  }
  if (count == 0 && !(leaf && offset == header_.root)) {
    return corrupt(at + " holds no entry");
  }
  return Status::Ok();
}

// The keys the entries under item `item` of page `parent` must lie between: the parent's
// entries either side of that item (none past either end).
Status NtxIndex::boundsOf(const NtxCursor::Frame& parent, KeyBounds& out) const {
  const uint8_t* p;
  Status s = page(parent.page, p);
  if (!s.ok()) return s;
  const size_t keySize = header_.keySize;
  const int count = le16(p);
  out.hasLower = parent.pos > 0;
  out.hasUpper = parent.pos < count;
  if (out.hasLower) std::memcpy(out.lower, p + itemOffset(p, parent.pos - 1) + 8, keySize);
  if (out.hasUpper) std::memcpy(out.upper, p + itemOffset(p, parent.pos) + 8, keySize);
  return Status::Ok();
}

// A child page whose keys stray outside its parent's entries was reached through a
// damaged pointer: walking on would skip or repeat part of the index.
Status NtxIndex::checkWithin(uint32_t page, const uint8_t* p, const KeyBounds& bounds) const {
  const int count = le16(p);
  if (count == 0) return Status::Ok();
  const size_t keySize = header_.keySize;
  const uint8_t* firstKey = p + itemOffset(p, 0) + 8;
  const uint8_t* lastKey = p + itemOffset(p, count - 1) + 8;
  if ((bounds.hasLower && std::memcmp(firstKey, bounds.lower, keySize) < 0) ||
      (bounds.hasUpper && std::memcmp(lastKey, bounds.upper, keySize) > 0)) {
    return corrupt("page at " + std::to_string(page) +
                   " holds keys outside the entries of the page that points to it");
  }
  return Status::Ok();
}

// The child of item `item` of a page at `depth` (0 = root): zero exactly in the leaves.
Status NtxIndex::childOf(const uint8_t* p, uint32_t page, int item, size_t depth,
                         uint32_t& out) const {
  out = le32(p + itemOffset(p, item));
  const bool leaf = depth + 1 == leafDepth_;
  if (leaf && out != 0) {
    return corrupt("page at " + std::to_string(page) + " lies deeper than the leaves");
  }
  if (!leaf && out == 0) {
    return corrupt("page at " + std::to_string(page) + " is a leaf above the leaf level");
  }
  return Status::Ok();
}

// Pushes `page` and then, down to a leaf, the first (or with `rightmost`, the extra)
// item's child.  Leaf frames get position 0 (or n: one past the last entry).
Status NtxIndex::descend(NtxCursor& c, uint32_t page, bool rightmost) const {
  while (true) {
    const size_t depth = c.path.size();
    if (depth >= leafDepth_) return corrupt("tree is deeper on one side");
    KeyBounds bounds;
    Status s;
    if (!c.path.empty()) s = boundsOf(c.path.back(), bounds);
    if (!s.ok()) return s;
    const uint8_t* p;
    s = this->page(page, p);
    if (!s.ok()) return s;
    s = checkWithin(page, p, bounds);
    if (!s.ok()) return s;
    const uint16_t pos = rightmost ? le16(p) : 0;
    c.path.push_back({page, pos});
    if (depth + 1 == leafDepth_) {
      uint32_t none;
      return childOf(p, page, pos, depth, none);
    }
    s = childOf(p, page, pos, depth, page);
    if (!s.ok()) return s;
  }
}

// Frames hold the item they went down through; the entry after a finished subtree is
// that item of the parent, when it is a real entry.
Status NtxIndex::settleForward(NtxCursor& c) const {
  while (!c.path.empty()) {
    const uint8_t* p;
    Status s = page(c.path.back().page, p);
    if (!s.ok()) return s;
    if (c.path.back().pos < le16(p)) return Status::Ok();
    c.path.pop_back();
  }
  return Status::Ok();
}

// Mirror image: the frame's position counts one past the entry wanted.
Status NtxIndex::settleBackward(NtxCursor& c) const {
  while (!c.path.empty()) {
    if (c.path.back().pos > 0) {
      --c.path.back().pos;
      return Status::Ok();
    }
    c.path.pop_back();
  }
  return Status::Ok();
}

Status NtxIndex::first(NtxCursor& c) const {
  c.path.clear();
  Status s = descend(c, header_.root, false);
  if (s.ok()) s = settleForward(c);
  if (!s.ok()) c.path.clear();
  return s;
}

Status NtxIndex::last(NtxCursor& c) const {
  c.path.clear();
  Status s = descend(c, header_.root, true);
  if (s.ok()) s = settleBackward(c);
  if (!s.ok()) c.path.clear();
  return s;
}

Status NtxIndex::next(NtxCursor& c) const {
  if (c.path.empty()) return Status::Ok();
  Status s;
  const size_t depth = c.path.size() - 1;
  NtxCursor::Frame& f = c.path.back();
  ++f.pos;
  if (depth + 1 < leafDepth_) {
    const uint8_t* p;
    s = page(f.page, p);
    uint32_t child = 0;
    if (s.ok()) s = childOf(p, f.page, f.pos, depth, child);
    if (s.ok()) s = descend(c, child, false);
  }
  if (s.ok()) s = settleForward(c);
  if (!s.ok()) c.path.clear();
  return s;
}

Status NtxIndex::prev(NtxCursor& c) const {
  if (c.path.empty()) return Status::Ok();
  Status s;
  const size_t depth = c.path.size() - 1;
  const NtxCursor::Frame f = c.path.back();
  if (depth + 1 < leafDepth_) {
    const uint8_t* p;
    s = page(f.page, p);
    uint32_t child = 0;
    if (s.ok()) s = childOf(p, f.page, f.pos, depth, child);
    if (s.ok()) s = descend(c, child, true);
  }
  if (s.ok()) s = settleBackward(c);
  if (!s.ok()) c.path.clear();
  return s;
}

Status NtxIndex::seek(std::string_view key, NtxCursor& c) const {
  c.path.clear();
  if (key.size() > header_.keySize) key = key.substr(0, header_.keySize);
  const size_t len = key.size();
  const auto* want = reinterpret_cast<const uint8_t*>(key.data());
  size_t found = 0;  // depth + 1 of the deepest candidate
  uint32_t off = header_.root;
  Status s;
  for (size_t depth = 0;; ++depth) {
    KeyBounds bounds;
    if (!c.path.empty()) s = boundsOf(c.path.back(), bounds);
    if (!s.ok()) break;
    const uint8_t* p;
    s = page(off, p);
    if (s.ok()) s = checkWithin(off, p, bounds);
    if (!s.ok()) break;
    // The first entry whose key, cut to the length sought, is not less than it:
    // descending there, not at the first greater one, finds the left-most equal key.
    int lo = 0, hi = le16(p);
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      const uint8_t* k = p + itemOffset(p, mid) + 8;
      if (len == 0 || std::memcmp(k, want, len) >= 0) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    c.path.push_back({off, static_cast<uint16_t>(lo)});
    if (lo < le16(p)) found = depth + 1;
    if (depth + 1 == leafDepth_) break;
    s = childOf(p, off, lo, depth, off);
    if (!s.ok()) break;
  }
  if (!s.ok()) {
    c.path.clear();
    return s;
  }
  c.path.resize(found);
  return Status::Ok();
}

Status NtxIndex::entry(const NtxCursor& c, std::string& key, uint32_t& recno) const {
  if (c.path.empty()) return Status::Invalid(name() + ": no entry under the cursor");
  const uint8_t* p;
  Status s = page(c.path.back().page, p);
  if (!s.ok()) return s;
  const uint16_t pos = c.path.back().pos;
  if (pos >= le16(p)) return corrupt("cursor past the entries of a page");
  const uint8_t* item = p + itemOffset(p, pos);
  recno = le32(item + 4);
  key.assign(reinterpret_cast<const char*>(item + 8), header_.keySize);
  return Status::Ok();
}

}  // namespace ql::db
