// A new file written beside its final name and renamed over it on commit(), so that a
// crash or an error leaves the old file whole.  Destroying it uncommitted removes the
// new file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/file_system.h"

namespace ql::db {

class ReplacingWriter {
 public:
  // `fs` must outlive the writer.
  explicit ReplacingWriter(FileSystem& fs) : fs_(fs) {}
  ~ReplacingWriter();
  ReplacingWriter(const ReplacingWriter&) = delete;
  ReplacingWriter& operator=(const ReplacingWriter&) = delete;

  Status begin(const std::string& finalPath);
  // Appends through a buffer (the bulk of an index or a table goes this way).
  Status append(const void* data, size_t n);
  Status append(std::string_view s) { return append(s.data(), s.size()); }
  // Room for `n` more bytes (zeroed) at the end of the file, to be filled in place
  // before the next call; nullptr when a flush failed (see `status`).
  char* appendZeroed(size_t n, Status& status);
  // Rewrites bytes already appended (a header written last).
  Status writeAt(uint64_t offset, const void* data, size_t n);
  uint64_t appended() const { return written_ + buffer_.size(); }
  // Flushes, syncs and closes the new file: all that can fail but the rename.  Two
  // files that must go in together (a table and its memo file) are both finished
  // before either is committed.
  Status finish();
  // Finishes (when not done yet) and renames the new file into place.
  Status commit();
  // After a failure: removes the new file, leaving the old one as it was.
  void discard();

 private:
  Status flush();
  Status fail(Status s);

  FileSystem& fs_;
  std::unique_ptr<DataFile> file_;
  bool finished_ = false;
  std::string tempPath_;
  std::string finalPath_;
  std::vector<char> buffer_;
  uint64_t written_ = 0;
};

// Copies the file at `from` to `to` the same way: the copy is written beside `to` and
// renamed over it, so `to` is the old file or the whole copy, never part of one.
Status copyFileReplacing(FileSystem& fs, const std::string& from, const std::string& to);

}  // namespace ql::db
