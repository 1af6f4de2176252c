// Fuzzes the index reader: walks both ways and seeks.  A tree that walks without error
// both ways must give the same entries in mirror order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "db/ntx_index.h"

namespace {

using Entries = std::vector<std::pair<std::string, uint32_t>>;
constexpr size_t kMaxSteps = 4000;

// False when the walk failed or was cut short.
bool walk(const ql::db::NtxIndex& ix, bool backwards, Entries& out) {
  ql::db::NtxCursor c;
  if (!(backwards ? ix.last(c) : ix.first(c)).ok()) return false;
  while (c.atEntry()) {
    if (out.size() == kMaxSteps) return false;
    std::pair<std::string, uint32_t> e;
    if (!ix.entry(c, e.first, e.second).ok()) return false;
    out.push_back(std::move(e));
    if (!(backwards ? ix.prev(c) : ix.next(c)).ok()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ql::db;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<NtxIndex> ix;
  if (!NtxIndex::open(std::make_unique<MemoryFile>("F.NTX", bytes, false), ix).ok()) return 0;
  Entries fwd, back;
  const bool f = walk(*ix, false, fwd);
  const bool b = walk(*ix, true, back);
  if (f && b) {
    Entries rev(back.rbegin(), back.rend());
    if (rev != fwd) abort();
  }
  NtxCursor c;
  std::string key;
  uint32_t recno;
  for (const char* probe : {"", "A", "M", "zz", "\xff\xff"}) {
    if (ix->seek(probe, c).ok() && c.atEntry()) {
      if (!ix->entry(c, key, recno).ok()) continue;
      // Moves from a found entry: a refusal is fine, only a crash or a bad read counts.
      ix->next(c).ignoreError();
      ix->prev(c).ignoreError();
    }
  }
  if (!fwd.empty()) ix->seek(fwd[fwd.size() / 2].first, c).ignoreError();
  return 0;
}
