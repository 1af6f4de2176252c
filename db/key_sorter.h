// Sorting the (key, record) entries of an index in bounded memory.  Entries are kept
// until a run's worth of memory is full; the run is then sorted and written to a hidden
// file beside the index (through the file system seam, so it works on the memory file
// system as on the disk), and at the end the runs are merged.  An index whose entries
// fit in one run never touches a file.  Run files are removed however the sort ends.
//
//   KeySorter keys(fs, "dir/WORDS.NTX", 21);
//   ... keys.add(key, recno) for each record ...
//   keys.drain([&](const char* key, uint32_t recno) { return writer.add(key, recno); });
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/file_system.h"

namespace ql::db {

struct KeySortOptions {
  // Memory for one run: its keys with their sort entries.  Big enough for a
  // knowledge base's index in one run, small beside a table of a million records (whose
  // rebuild then stays well under 64 MiB).
  size_t runBytes = 24u << 20;
};

class KeySorter {
 public:
  // Receives each entry in order; a failure stops the drain and is returned by it.
  using Sink = std::function<Status(const char* key, uint32_t recno)>;

  // `besidePath`: the index the keys are for; run files go beside it.  `fs` must outlive
  // the sorter.
  KeySorter(FileSystem& fs, std::string besidePath, size_t keySize, KeySortOptions options = {});
  ~KeySorter();
  KeySorter(const KeySorter&) = delete;
  KeySorter& operator=(const KeySorter&) = delete;

  size_t keySize() const { return keySize_; }
  // Entries added so far.
  uint64_t count() const { return count_; }
  // Runs written to files so far.
  size_t runFiles() const { return runFiles_; }

  // `key` holds keySize() bytes.  Fails only when a full run cannot be written.
  Status add(const char* key, uint32_t recno);
  // Gives every entry to `sink` in key order, equal keys by ascending record, then
  // removes the run files.  Once only.
  Status drain(const Sink& sink);

 private:
  struct Run;
  struct Scratch;
  // Sorts the entries held and writes them out as a run: to a file, or with `inMemory`
  // (the last run) kept as it would be written.
  Status spill(bool inMemory = false);
  // Sorts the run held: order_ takes its slots in key order.
  void sortRun();
  Status merge(const Sink& sink);
  void removeRuns();

  FileSystem& fs_;
  std::string besidePath_;
  size_t keySize_;
  std::unique_ptr<Scratch> scratch_;
  size_t entryBytes_;  // memory an entry takes while its run is held
  size_t perRun_;      // entries one run holds
  uint64_t count_ = 0;
  size_t runFiles_ = 0;
  std::vector<char> keys_;        // the current run's keys, in the order added
  std::vector<uint32_t> recnos_;  // and their records
  std::vector<uint32_t> order_;   // the run's slots in key order, once sorted
  std::vector<std::unique_ptr<Run>> runs_;
  bool drained_ = false;
};

}  // namespace ql::db
