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

}  // namespace

struct KeySorter::SortEntry {
  uint64_t prefix[kPrefixWords];
  uint32_t recno;
  uint32_t slot;  // the key's place in the run
};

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
    : fs_(fs), besidePath_(std::move(besidePath)), keySize_(std::max<size_t>(keySize, 1)) {
  perRun_ = std::max<size_t>(1, options.runBytes / (keySize_ + 4 + sizeof(SortEntry)));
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

// Sorts entries by the first `Words` prefix words, then (with `Tail`) the key bytes
// past the prefix, then the record: one instance per shape, so that no comparison loops
// over words the key does not have.
template <size_t Words, bool Tail, typename Entry>
void sortEntries(std::vector<Entry>& order, const char* base, size_t ks) {
  std::sort(order.begin(), order.end(), [base, ks](const Entry& a, const Entry& b) {
    for (size_t w = 0; w < Words; ++w) {
      if (a.prefix[w] != b.prefix[w]) return a.prefix[w] < b.prefix[w];
    }
    if constexpr (Tail) {
      const int c = std::memcmp(base + static_cast<size_t>(a.slot) * ks + kPrefix,
                                base + static_cast<size_t>(b.slot) * ks + kPrefix, ks - kPrefix);
      if (c != 0) return c < 0;
    }
    return a.recno < b.recno;
  });
}

}  // namespace

void KeySorter::sortRun(std::vector<SortEntry>& order) const {
  const size_t n = recnos_.size();
  order.resize(n);
  const char* base = keys_.data();
  const size_t ks = keySize_;
  const size_t words = std::min(kPrefixWords, (ks + 7) / 8);
  for (size_t i = 0; i < n; ++i) {
    SortEntry& e = order[i];
    const char* k = base + i * ks;
    for (size_t w = 0; w < words; ++w) e.prefix[w] = bigEndian(k, ks, 8 * w);
    e.recno = recnos_[i];
    e.slot = static_cast<uint32_t>(i);
  }
  switch (words) {
    case 1:
      return sortEntries<1, false>(order, base, ks);
    case 2:
      return sortEntries<2, false>(order, base, ks);
    case 3:
      return sortEntries<3, false>(order, base, ks);
    default:
      if (ks > kPrefix) return sortEntries<4, true>(order, base, ks);
      return sortEntries<4, false>(order, base, ks);
  }
}

Status KeySorter::spill(bool inMemory) {
  std::vector<SortEntry> order;
  sortRun(order);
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
      const SortEntry& e = order[i];
      std::memcpy(p, keys_.data() + static_cast<size_t>(e.slot) * keySize_, keySize_);
      put32(reinterpret_cast<uint8_t*>(p + keySize_), e.recno);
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
    std::vector<SortEntry> order;
    sortRun(order);
    for (const SortEntry& e : order) {
      s = sink(keys_.data() + static_cast<size_t>(e.slot) * keySize_, e.recno);
      if (!s.ok()) break;
    }
  } else {
    if (!recnos_.empty()) s = spill(/*inMemory=*/true);
    if (s.ok()) s = merge(sink);
  }
  std::vector<char>().swap(keys_);
  std::vector<uint32_t>().swap(recnos_);
  removeRuns();
  return s;
}

Status KeySorter::merge(const Sink& sink) {
  // The run's memory is free by now: the read buffers share what one run had.
  std::vector<char>().swap(keys_);
  std::vector<uint32_t>().swap(recnos_);
  const size_t entrySize = keySize_ + 4;
  const size_t budget =
      std::min<size_t>(perRun_ * (entrySize + sizeof(SortEntry)) / 2, kFileBuffer * runs_.size());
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
  // A run's next entry, with the first 8 bytes of its key as a number: most
  // comparisons end there.
  struct Head {
    uint64_t prefix;
    Run* run;
  };
  std::vector<Head> heap;
  auto headOf = [&](Run* r) { return Head{bigEndian(r->buffer.data() + r->at, ks, 0), r}; };
  for (auto& run : runs_) {
    if (run->file) {
      run->buffer.resize(each);
      run->unread = run->entries;
      Status s = fill(*run);
      if (!s.ok()) return s;
    }
    if (run->end > 0) heap.push_back(headOf(run.get()));
  }
  auto recnoAt = [](const char* p) { return le32(reinterpret_cast<const uint8_t*>(p)); };
  // Whether a's entry comes after b's: the heap keeps the least on top.
  auto after = [&](const Head& a, const Head& b) {
    if (a.prefix != b.prefix) return a.prefix > b.prefix;
    const char* x = a.run->buffer.data() + a.run->at;
    const char* y = b.run->buffer.data() + b.run->at;
    if (ks > 8) {
      const int c = std::memcmp(x + 8, y + 8, ks - 8);
      if (c != 0) return c > 0;
    }
    return recnoAt(x + ks) > recnoAt(y + ks);
  };
  std::make_heap(heap.begin(), heap.end(), after);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), after);
    Run& r = *heap.back().run;
    const char* e = r.buffer.data() + r.at;
    Status s = sink(e, recnoAt(e + ks));
    if (!s.ok()) return s;
    r.at += entrySize;
    if (r.at == r.end) {
      s = fill(r);
      if (!s.ok()) return s;
    }
    if (r.at == r.end) {
      heap.pop_back();
    } else {
      heap.back() = headOf(&r);
      std::push_heap(heap.begin(), heap.end(), after);
    }
  }
  return Status::Ok();
}

}  // namespace ql::db
