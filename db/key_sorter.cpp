#include "db/key_sorter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "db/le.h"

namespace ql::db {

namespace {

// The key's first 32 bytes ride along as big-endian numbers: most comparisons end
// there without touching the key array, which the sort would otherwise visit at random.
constexpr size_t kPrefixWords = 4;
constexpr size_t kPrefix = 8 * kPrefixWords;
// Run files are written and read in pieces of about this size.
constexpr size_t kFileBuffer = 1u << 20;
constexpr size_t kLeastReadBuffer = 64u << 10;
// Runs of up to this many entries have their room taken at once.
constexpr size_t kMostReserved = 1u << 24;

// The key's bytes from `from` on as a big-endian number, blanks past its end as zeros.
uint64_t bigEndian(const char* key, size_t keySize, size_t from) {
  unsigned char bytes[8] = {};
  if (from < keySize) std::memcpy(bytes, key + from, std::min<size_t>(8, keySize - from));
  uint64_t v;
  std::memcpy(&v, bytes, 8);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

// Prefix words a key needs: the fewer, the smaller its sort entry.
size_t prefixWordsFor(size_t keySize) { return std::min(kPrefixWords, (keySize + 7) / 8); }

// Bytes of a sort entry for such a key (SortEntry<prefixWordsFor(keySize)>).
size_t sortEntrySize(size_t keySize) { return 8 * prefixWordsFor(keySize) + 8; }

}  // namespace

// A sorted run in its file: entries of the key then the record number (4 bytes, little
// endian), read back through a buffer while merging.
struct KeySorter::Run {
  std::unique_ptr<DataFile> file;
  std::string path;
  uint64_t entries = 0;
  uint64_t readOffset = 0;
  uint64_t unread = 0;  // entries still in the file past the buffer
  std::vector<char> buffer;
  size_t at = 0, end = 0;  // bytes of the buffer in use
};

KeySorter::KeySorter(FileSystem& fs, std::string besidePath, size_t keySize, KeySortOptions options)
    : fs_(fs),
      besidePath_(std::move(besidePath)),
      keySize_(std::max<size_t>(keySize, 1)),
      scratch_(std::make_unique<Scratch>()) {
  // A key, its record, its place in the sorted order and its sort entry twice over.
  entryBytes_ = keySize_ + 4 + 4 + 2 * sortEntrySize(keySize_);
  perRun_ = std::max<size_t>(1, options.runBytes / entryBytes_);
}

KeySorter::~KeySorter() { removeRuns(); }

void KeySorter::removeRuns() {
  for (auto& run : runs_) {
    if (run->path.empty()) continue;
    run->file.reset();
    // A run file that cannot be removed is a hidden file nothing reads; what led here
    // (success or the failure being reported) is what the caller hears of.
    fs_.remove(run->path).ignoreError();
  }
  runs_.clear();
}

Status KeySorter::add(const char* key, uint32_t recno) {
  if (recnos_.size() >= perRun_) {
    Status s = spill();
    if (!s.ok()) return s;
  }
  // A bounded run is taken at once, so that it never holds twice its keys while growing.
  if (recnos_.empty() && perRun_ <= kMostReserved) {
    keys_.reserve(perRun_ * keySize_);
    recnos_.reserve(perRun_);
  }
  keys_.insert(keys_.end(), key, key + keySize_);
  recnos_.push_back(recno);
  ++count_;
  return Status::Ok();
}

namespace {

// A key's place in the run with its first `Words` prefix words and its record: what the
// sort moves about, as small as the key allows.
template <size_t Words>
struct SortEntry {
  uint64_t prefix[Words];
  uint32_t recno;
  uint32_t slot;
};

// Sorts a run's entries by key, then record.  A radix sort on the key's bytes, from the
// first: each range is split by its next byte until it is small (then compared whole)
// or found in order already.  The split keeps the order entries came in, and an index's
// entries come mostly in ascending runs of one key's beginning (a word's entries in the
// order of their records), so most parts are in order as soon as they are split off.
template <size_t Words, bool Tail>
class RunSort {
 public:
  using Entry = SortEntry<Words>;
  // `entries` the run's entries, `spare` room for as many.
  RunSort(const char* base, size_t keySize, Entry* entries, Entry* spare)
      : base_(base), ks_(keySize), entries_(entries), spare_(spare) {}

  // By the prefix words, then (with `Tail`) the key bytes past them, then the record.
  bool less(const Entry& a, const Entry& b) const {
    for (size_t w = 0; w < Words; ++w) {
      if (a.prefix[w] != b.prefix[w]) return a.prefix[w] < b.prefix[w];
    }
    if constexpr (Tail) {
      const int c = std::memcmp(base_ + static_cast<size_t>(a.slot) * ks_ + kPrefix,
                                base_ + static_cast<size_t>(b.slot) * ks_ + kPrefix, ks_ - kPrefix);
      if (c != 0) return c < 0;
    }
    return a.recno < b.recno;
  }

  void sort(Entry* first, Entry* last) { sortFrom(first, last, 0); }

 private:
  // Ranges this small are sorted by comparison.
  static constexpr size_t kSmall = 64;

  unsigned byteAt(const Entry& e, size_t d) const {
    if (d < kPrefix && d < 8 * Words)
      return static_cast<unsigned>(e.prefix[d / 8] >> (56 - 8 * (d % 8))) & 0xFFu;
    return static_cast<uint8_t>(base_[static_cast<size_t>(e.slot) * ks_ + d]);
  }

  // The first byte from `depth` on where some key of [first, last) differs from the
  // first key, as far as the prefix words tell; the words' end when they agree.
  size_t firstDifference(const Entry* first, const Entry* last, size_t depth) const {
    if (depth >= 8 * Words) return depth;
    uint64_t differ[Words] = {};
    for (const Entry* e = first + 1; e != last; ++e) {
      for (size_t w = 0; w < Words; ++w) differ[w] |= e->prefix[w] ^ first->prefix[w];
    }
    for (size_t w = 0; w < Words; ++w) {
      if (differ[w] != 0)
        return std::max(depth, 8 * w + static_cast<size_t>(std::countl_zero(differ[w])) / 8);
    }
    return 8 * Words;
  }

  // Sorts [first, last), whose keys agree on their first `depth` bytes.
  void sortFrom(Entry* first, Entry* last, size_t depth) {
    const auto lessThan = [this](const Entry& a, const Entry& b) { return less(a, b); };
    const size_t n = static_cast<size_t>(last - first);
    if (n < kSmall) {
      std::sort(first, last, lessThan);
      return;
    }
    if (std::is_sorted(first, last, lessThan)) return;
    // Bytes all the keys share are passed over at once.
    depth = firstDifference(first, last, depth);
    size_t count[256];
    while (true) {
      if (depth >= ks_) {  // equal keys: by record
        std::sort(first, last, [](const Entry& a, const Entry& b) { return a.recno < b.recno; });
        return;
      }
      // Two tallies, so that a long stretch of one byte is not one chain of additions.
      size_t other[256] = {};
      std::fill(count, count + 256, size_t{0});
      const Entry* e = first;
      for (; e + 1 < last; e += 2) {
        ++count[byteAt(e[0], depth)];
        ++other[byteAt(e[1], depth)];
      }
      if (e != last) ++count[byteAt(*e, depth)];
      for (size_t b = 0; b < 256; ++b) count[b] += other[b];
      if (count[byteAt(*first, depth)] != n) break;
      ++depth;  // one byte for all, past the prefix words: on to the next
    }
    size_t start[257];
    start[0] = 0;
    for (size_t b = 0; b < 256; ++b) start[b + 1] = start[b] + count[b];
    // Each entry to the part of its byte, in the order they stand (the spare room of the
    // same length takes them, and they come back): parts whose entries came in order stay
    // in order, which the next level finds at once.
    size_t next[256];
    std::copy(start, start + 256, next);
    Entry* spare = spare_ + (first - entries_);
    for (const Entry* e = first; e != last; ++e) spare[next[byteAt(*e, depth)]++] = *e;
    std::copy(spare, spare + n, first);
    for (size_t b = 0; b < 256; ++b) {
      if (count[b] > 1) sortFrom(first + start[b], first + start[b + 1], depth + 1);
    }
  }

  const char* base_;
  size_t ks_;
  Entry* entries_;
  Entry* spare_;
};

// Sorts the run's keys (`base`, in the order added, with `recnos`); the slots in key
// order go to `order`.
template <size_t Words>
struct SortRoom {
  std::vector<SortEntry<Words>> entries, spare;
};

template <size_t Words, bool Tail>
void sortSlots(SortRoom<Words>& room, const char* base, size_t ks,
               const std::vector<uint32_t>& recnos, std::vector<uint32_t>& order) {
  const size_t n = recnos.size();
  std::vector<SortEntry<Words>>& entries = room.entries;
  entries.resize(n);
  room.spare.resize(n);
  for (size_t i = 0; i < n; ++i) {
    SortEntry<Words>& e = entries[i];
    const char* k = base + i * ks;
    for (size_t w = 0; w < Words; ++w) e.prefix[w] = bigEndian(k, ks, 8 * w);
    e.recno = recnos[i];
    e.slot = static_cast<uint32_t>(i);
  }
  RunSort<Words, Tail>(base, ks, entries.data(), room.spare.data())
      .sort(entries.data(), entries.data() + n);
  order.resize(n);
  for (size_t i = 0; i < n; ++i) order[i] = entries[i].slot;
}

}  // namespace

// Room for the sort entries, kept from run to run.
struct KeySorter::Scratch {
  SortRoom<1> one;
  SortRoom<2> two;
  SortRoom<3> three;
  SortRoom<4> four;
};

void KeySorter::sortRun() {
  const char* base = keys_.data();
  const size_t ks = keySize_;
  Scratch& s = *scratch_;
  switch (prefixWordsFor(ks)) {
    case 1:
      return sortSlots<1, false>(s.one, base, ks, recnos_, order_);
    case 2:
      return sortSlots<2, false>(s.two, base, ks, recnos_, order_);
    case 3:
      return sortSlots<3, false>(s.three, base, ks, recnos_, order_);
    default:
      if (ks > kPrefix) return sortSlots<4, true>(s.four, base, ks, recnos_, order_);
      return sortSlots<4, false>(s.four, base, ks, recnos_, order_);
  }
}

Status KeySorter::spill(bool inMemory) {
  sortRun();
  const std::vector<uint32_t>& order = order_;
  auto run = std::make_unique<Run>();
  Run& r = *run;
  if (!inMemory) {
    Status s = fs_.createTemp(besidePath_, r.file, r.path);
    if (!s.ok()) return s;
    ++runFiles_;
  }
  // Known before the first write, so that a failed write still removes the file.
  runs_.push_back(std::move(run));
  const size_t entrySize = keySize_ + 4;
  // The last run stays in memory, written out in the run file's form.
  const size_t perPiece = inMemory ? order.size() : std::max<size_t>(1, kFileBuffer / entrySize);
  std::vector<char>& out = r.buffer;
  uint64_t offset = 0;
  for (size_t from = 0; from < order.size(); from += perPiece) {
    const size_t n = std::min(perPiece, order.size() - from);
    out.resize(n * entrySize);
    char* p = out.data();
    for (size_t i = from; i < from + n; ++i, p += entrySize) {
      const uint32_t slot = order[i];
      std::memcpy(p, keys_.data() + static_cast<size_t>(slot) * keySize_, keySize_);
      put32(reinterpret_cast<uint8_t*>(p + keySize_), recnos_[slot]);
    }
    if (inMemory) break;
    Status s = r.file->writeAt(offset, out.data(), out.size());
    if (!s.ok()) return s;
    offset += out.size();
  }
  if (inMemory) {
    r.end = out.size();
  } else {
    std::vector<char>().swap(out);
  }
  r.entries = recnos_.size();
  keys_.clear();
  recnos_.clear();
  return Status::Ok();
}

Status KeySorter::drain(const Sink& sink) {
  if (drained_) return Status::Invalid("the keys of " + baseName(besidePath_) + " were taken");
  drained_ = true;
  Status s;
  if (runs_.empty()) {
    sortRun();
    for (const uint32_t slot : order_) {
      s = sink(keys_.data() + static_cast<size_t>(slot) * keySize_, recnos_[slot]);
      if (!s.ok()) break;
    }
  } else {
    if (!recnos_.empty()) s = spill(/*inMemory=*/true);
    if (s.ok()) s = merge(sink);
  }
  std::vector<char>().swap(keys_);
  std::vector<uint32_t>().swap(recnos_);
  std::vector<uint32_t>().swap(order_);
  scratch_ = std::make_unique<Scratch>();
  removeRuns();
  return s;
}

Status KeySorter::merge(const Sink& sink) {
  // The run's memory is free by now: the read buffers share what one run had.
  std::vector<char>().swap(keys_);
  std::vector<uint32_t>().swap(recnos_);
  std::vector<uint32_t>().swap(order_);
  scratch_ = std::make_unique<Scratch>();
  const size_t entrySize = keySize_ + 4;
  const size_t budget = std::min<size_t>(perRun_ * entryBytes_ / 2, kFileBuffer * runs_.size());
  size_t each = std::max(kLeastReadBuffer, budget / runs_.size());
  each = std::max<size_t>(1, each / entrySize) * entrySize;

  auto fill = [&](Run& r) -> Status {
    r.at = 0;
    r.end = 0;
    if (!r.file) return Status::Ok();  // in memory: read whole already
    const uint64_t take = std::min<uint64_t>(r.unread, each / entrySize);
    const size_t bytes = static_cast<size_t>(take) * entrySize;
    r.end = bytes;
    if (bytes == 0) return Status::Ok();
    Status rs = r.file->readAt(r.readOffset, bytes, r.buffer.data());
    r.readOffset += bytes;
    r.unread -= take;
    return rs;
  };
  const size_t ks = keySize_;
  auto recnoAt = [](const char* p) { return le32(reinterpret_cast<const uint8_t*>(p)); };
  // Each run's next entry, with the first 8 bytes of its key as a number: most
  // comparisons end there.
  const size_t k = runs_.size();
  std::vector<uint64_t> prefix(k);
  std::vector<char> done(k);
  auto look = [&](size_t i) {
    const Run& r = *runs_[i];
    done[i] = r.at == r.end;
    if (!done[i]) prefix[i] = bigEndian(r.buffer.data() + r.at, ks, 0);
  };
  for (size_t i = 0; i < k; ++i) {
    Run& r = *runs_[i];
    if (r.file) {
      r.buffer.resize(each);
      r.unread = r.entries;
      Status s = fill(r);
      if (!s.ok()) return s;
    }
    look(i);
  }
  // Whether run a's entry comes before run b's; `kFirst` stands for a run ahead of all
  // (only while the tree is set up), a finished run after all.
  const size_t kFirst = k;
  auto beats = [&](size_t a, size_t b) {
    if (a == kFirst) return true;
    if (b == kFirst || done[a]) return false;
    if (done[b]) return true;
    if (prefix[a] != prefix[b]) return prefix[a] < prefix[b];
    const char* x = runs_[a]->buffer.data() + runs_[a]->at;
    const char* y = runs_[b]->buffer.data() + runs_[b]->at;
    if (ks > 8) {
      const int c = std::memcmp(x + 8, y + 8, ks - 8);
      if (c != 0) return c < 0;
    }
    return recnoAt(x + ks) < recnoAt(y + ks);
  };
  // A tree of losers: node t holds the run that lost the match there, node 0 the
  // winner; run i plays from node (i + k) / 2 up, one comparison a level.
  std::vector<size_t> tree(k, kFirst);
  auto replay = [&](size_t player) {
    for (size_t t = (player + k) / 2; t > 0; t /= 2) {
      if (beats(tree[t], player)) std::swap(tree[t], player);
    }
    tree[0] = player;
  };
  for (size_t i = k; i-- > 0;) replay(i);
  while (!done[tree[0]]) {
    const size_t w = tree[0];
    Run& r = *runs_[w];
    const char* e = r.buffer.data() + r.at;
    Status s = sink(e, recnoAt(e + ks));
    if (!s.ok()) return s;
    r.at += entrySize;
    if (r.at == r.end) {
      s = fill(r);
      if (!s.ok()) return s;
    }
    look(w);
    replay(w);
  }
  return Status::Ok();
}

}  // namespace ql::db
