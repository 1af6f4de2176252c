#include "db/key_sorter.h"

#include <algorithm>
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

uint64_t bigEndian(const char* key, size_t keySize, size_t from) {
  uint64_t v = 0;
  for (size_t i = from; i < from + 8; ++i) {
    v <<= 8;
    if (i < keySize) v |= static_cast<uint8_t>(key[i]);
  }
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
  keys_.insert(keys_.end(), key, key + keySize_);
  recnos_.push_back(recno);
  ++count_;
  return Status::Ok();
}

void KeySorter::sortRun(std::vector<SortEntry>& order) const {
  const size_t n = recnos_.size();
  order.resize(n);
  const char* base = keys_.data();
  const size_t ks = keySize_;
  for (size_t i = 0; i < n; ++i) {
    SortEntry& e = order[i];
    const char* k = base + i * ks;
    for (size_t w = 0; w < kPrefixWords; ++w) e.prefix[w] = bigEndian(k, ks, 8 * w);
    e.recno = recnos_[i];
    e.slot = static_cast<uint32_t>(i);
  }
  std::sort(order.begin(), order.end(), [&](const SortEntry& a, const SortEntry& b) {
    for (size_t w = 0; w < kPrefixWords; ++w) {
      if (a.prefix[w] != b.prefix[w]) return a.prefix[w] < b.prefix[w];
    }
    if (ks > kPrefix) {
      int c = std::memcmp(base + a.slot * ks + kPrefix, base + b.slot * ks + kPrefix, ks - kPrefix);
      if (c != 0) return c < 0;
    }
    return a.recno < b.recno;
  });
}

Status KeySorter::spill() {
  std::vector<SortEntry> order;
  sortRun(order);
  auto run = std::make_unique<Run>();
  Status s = fs_.createTemp(besidePath_, run->file, run->path);
  if (!s.ok()) return s;
  Run& r = *run;
  // Known before the first write, so that a failed write still removes the file.
  runs_.push_back(std::move(run));
  const size_t entrySize = keySize_ + 4;
  std::vector<char> out;
  out.reserve(kFileBuffer + entrySize);
  uint64_t offset = 0;
  auto flush = [&]() -> Status {
    Status w = r.file->writeAt(offset, out.data(), out.size());
    offset += out.size();
    out.clear();
    return w;
  };
  for (const SortEntry& e : order) {
    const char* k = keys_.data() + static_cast<size_t>(e.slot) * keySize_;
    out.insert(out.end(), k, k + keySize_);
    uint8_t rec[4];
    put32(rec, e.recno);
    out.insert(out.end(), rec, rec + 4);
    if (out.size() >= kFileBuffer) {
      s = flush();
      if (!s.ok()) return s;
    }
  }
  if (!out.empty()) {
    s = flush();
    if (!s.ok()) return s;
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
    if (!recnos_.empty()) s = spill();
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
      std::min<size_t>(perRun_ * (entrySize + sizeof(SortEntry)), kFileBuffer * runs_.size());
  size_t each = std::max(kLeastReadBuffer, budget / runs_.size());
  each = std::max<size_t>(1, each / entrySize) * entrySize;

  auto fill = [&](Run& r) -> Status {
    const uint64_t take = std::min<uint64_t>(r.unread, each / entrySize);
    const size_t bytes = static_cast<size_t>(take) * entrySize;
    r.at = 0;
    r.end = bytes;
    if (bytes == 0) return Status::Ok();
    Status rs = r.file->readAt(r.readOffset, bytes, r.buffer.data());
    r.readOffset += bytes;
    r.unread -= take;
    return rs;
  };
  std::vector<Run*> heap;
  for (auto& run : runs_) {
    run->buffer.resize(each);
    run->unread = run->entries;
    Status s = fill(*run);
    if (!s.ok()) return s;
    if (run->end > 0) heap.push_back(run.get());
  }
  const size_t ks = keySize_;
  auto recnoAt = [](const char* p) { return le32(reinterpret_cast<const uint8_t*>(p)); };
  // Whether run a's next entry comes after run b's: the heap keeps the least on top.
  auto after = [&](const Run* a, const Run* b) {
    const char* x = a->buffer.data() + a->at;
    const char* y = b->buffer.data() + b->at;
    const int c = std::memcmp(x, y, ks);
    if (c != 0) return c > 0;
    return recnoAt(x + ks) > recnoAt(y + ks);
  };
  std::make_heap(heap.begin(), heap.end(), after);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), after);
    Run& r = *heap.back();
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
      std::push_heap(heap.begin(), heap.end(), after);
    }
  }
  return Status::Ok();
}

}  // namespace ql::db
