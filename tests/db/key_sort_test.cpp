// The index keys' sort in bounded runs: spilled runs merged back give the same entries,
// in the same order, and so the same index file as the sort of everything in memory;
// the run files never outlive the sort, whether it gets through or a write fails.
#include <algorithm>
#include <random>

#include "db/faulty_file_system.h"
#include "db/key_sorter.h"
#include "db/memory_file_system.h"
#include "db/ntx_index.h"
#include "db/ntx_writer.h"
#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using Entry = std::pair<std::string, uint32_t>;

struct Shape {
  const char* what;
  size_t keySize;
  uint32_t count;
  int distinct;     // keys drawn from this many values: many duplicates when small
  size_t runBytes;  // small enough for many runs
};
const Shape kShapes[] = {
    {"nothing", 8, 0, 1, 200},
    {"one key", 8, 1, 1, 200},
    {"fewer than a run", 12, 3, 3, 4000},
    {"one key many times", 10, 500, 1, 300},
    {"few values, many runs", 21, 3000, 7, 1500},
    {"short keys", 1, 2000, 3, 200},
    {"long keys past the compared prefix", 60, 1500, 40, 2000},
    {"distinct keys", 21, 4000, 1000000, 5000},
};

// Keys in record order; the long ones differ only far into the key.
std::vector<char> keysFor(const Shape& s, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<char> keys(static_cast<size_t>(s.count) * s.keySize, ' ');
  for (uint32_t i = 0; i < s.count; ++i) {
    const std::string v = std::to_string(rng() % static_cast<uint32_t>(s.distinct));
    char* k = keys.data() + static_cast<size_t>(i) * s.keySize;
    const size_t at = s.keySize > v.size() ? s.keySize - v.size() : 0;
    std::copy_n(v.data(), std::min(v.size(), s.keySize), k + at);
  }
  return keys;
}

TEST(KeySort, RunsMergedGiveTheSameIndexAsOneSortInMemory) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.what);
    MemoryFileSystem files;
    const std::vector<char> keys = keysFor(s, 11);
    ASSERT_TRUE(
        writeNtxFile(files, "whole/T.NTX", "k", static_cast<int>(s.keySize), keys, s.count).ok());
    KeySorter sorter(files, "runs/T.NTX", s.keySize, {s.runBytes});
    for (uint32_t i = 0; i < s.count; ++i)
      ASSERT_TRUE(sorter.add(keys.data() + static_cast<size_t>(i) * s.keySize, i + 1).ok());
    if (s.count > 100) {
      EXPECT_GT(sorter.runFiles(), 2u);
    }
    ASSERT_TRUE(writeNtxFromSorter(files, "runs/T.NTX", "k", sorter).ok());
    EXPECT_TRUE(files.contents("whole/T.NTX") == files.contents("runs/T.NTX"));
    // Nothing but the two indexes is left.
    std::vector<std::string> left;
    for (const auto& [path, bytes] : files.snapshot()) left.push_back(path);
    EXPECT_EQ(left, (std::vector<std::string>{"runs/T.NTX", "whole/T.NTX"}));
  }
}

// Entries added in any order come out by key, equal keys by record.
TEST(KeySort, EqualKeysComeOutByRecordWhateverOrderTheyCameIn) {
  MemoryFileSystem files;
  const Shape s = {"", 9, 3000, 5, 700};
  const std::vector<char> keys = keysFor(s, 5);
  std::vector<Entry> added;
  for (uint32_t i = 0; i < s.count; ++i)
    added.emplace_back(std::string(keys.data() + static_cast<size_t>(i) * s.keySize, s.keySize),
                       i + 1);
  std::shuffle(added.begin(), added.end(), std::mt19937(3));
  KeySorter sorter(files, "T.NTX", s.keySize, {s.runBytes});
  for (const Entry& e : added) ASSERT_TRUE(sorter.add(e.first.data(), e.second).ok());
  std::vector<Entry> out;
  ASSERT_TRUE(sorter
                  .drain([&](const char* key, uint32_t recno) {
                    out.emplace_back(std::string(key, s.keySize), recno);
                    return Status::Ok();
                  })
                  .ok());
  std::sort(added.begin(), added.end());
  EXPECT_EQ(out, added);
  EXPECT_TRUE(files.snapshot().empty());
}

// Every call of a kind that the sort and the index make fails in turn: the failure is
// reported, and the files are as they were (no run file, no half index).
TEST(KeySort, AFailureLeavesNoRunFileBehind) {
  using Op = FaultyFileSystem::Op;
  const Shape s = {"", 21, 2000, 50, 3000};
  const std::vector<char> keys = keysFor(s, 9);
  for (const Op op : {Op::CreateTemp, Op::Write, Op::Read}) {
    MemoryFileSystem memory;
    memory.setFile("T.NTX", "the old index");
    FaultyFileSystem faulty(memory);
    const auto before = memory.snapshot();
    int failures = 0;
    for (int n = 1;; ++n) {
      faulty.failNth(op, n);
      Status st;
      {
        KeySorter sorter(faulty, "T.NTX", s.keySize, {s.runBytes});
        for (uint32_t i = 0; i < s.count && st.ok(); ++i)
          st = sorter.add(keys.data() + static_cast<size_t>(i) * s.keySize, i + 1);
        if (st.ok()) st = writeNtxFromSorter(faulty, "T.NTX", "k", sorter);
      }
      const bool struck = faulty.failed();
      faulty.heal();
      if (!struck) {
        EXPECT_TRUE(st.ok()) << st.message();
        break;
      }
      ++failures;
      EXPECT_FALSE(st.ok()) << "call " << n;
      EXPECT_EQ(memory.snapshot(), before) << "call " << n << " of " << static_cast<int>(op);
    }
    EXPECT_GT(failures, 2) << static_cast<int>(op);
    EXPECT_EQ(memory.snapshot().size(), 1u);  // the new index alone
    EXPECT_NE(memory.contents("T.NTX"), "the old index");
  }
}

}  // namespace
}  // namespace ql::db
