// The file seam under the table engine: positioned reads and writes, byte-range locks
// and durability, on a real file (PosixFile) or on bytes in memory (MemoryFile, for
// fuzzing and for tests that need no disk).  Every reader in the engine reads through
// it, so a reader never depends on where its bytes come from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/status.h"

namespace ql::db {

class DataFile {
 public:
  virtual ~DataFile() = default;

  // Name used in messages (the file name without its directory).
  virtual const std::string& name() const = 0;
  virtual uint64_t size() const = 0;
  // Reads exactly n bytes at `offset`; IOError when fewer are there.
  virtual Status readAt(uint64_t offset, size_t n, void* out) const = 0;
  virtual Status writeAt(uint64_t offset, const void* data, size_t n) = 0;
  virtual bool writable() const = 0;
  // Non-blocking lock of one byte: true when taken, false when another open of the file
  // holds a conflicting lock (or the file cannot take that kind of lock).
  virtual bool lockByte(uint64_t offset, bool exclusive) = 0;
  virtual void unlockByte(uint64_t offset) = 0;
  virtual Status sync() = 0;
};

class MemoryFile : public DataFile {
 public:
  MemoryFile(std::string name, std::string bytes, bool writable = true)
      : name_(std::move(name)), bytes_(std::move(bytes)), writable_(writable) {}

  const std::string& name() const override { return name_; }
  uint64_t size() const override { return bytes_.size(); }
  Status readAt(uint64_t offset, size_t n, void* out) const override;
  Status writeAt(uint64_t offset, const void* data, size_t n) override;
  bool writable() const override { return writable_; }
  bool lockByte(uint64_t, bool) override { return true; }
  void unlockByte(uint64_t) override {}
  Status sync() override { return Status::Ok(); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
  bool writable_;
};

class PosixFile : public DataFile {
 public:
  enum class Mode { ReadOnly, ReadWrite, ReadWriteOrReadOnly };
  // Opens an existing file; NotFound when absent, IOError otherwise.
  static Status open(const std::string& path, Mode mode, std::unique_ptr<PosixFile>& out);
  ~PosixFile() override;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  const std::string& name() const override { return name_; }
  uint64_t size() const override;
  Status readAt(uint64_t offset, size_t n, void* out) const override;
  Status writeAt(uint64_t offset, const void* data, size_t n) override;
  bool writable() const override { return writable_; }
  bool lockByte(uint64_t offset, bool exclusive) override;
  void unlockByte(uint64_t offset) override;
  Status sync() override;

 private:
  PosixFile(int fd, std::string name, bool writable)
      : fd_(fd), name_(std::move(name)), writable_(writable) {}
  int fd_;
  std::string name_;
  bool writable_;
};

// A new file written beside its final name and renamed over it on commit(), so that a
// crash or an error leaves the old file whole.  Destroying it uncommitted removes it.
class ReplacingWriter {
 public:
  ReplacingWriter() = default;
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
  // Flushes, syncs and renames into place.
  Status commit();

 private:
  Status flush();
  void discard();
  int fd_ = -1;
  std::string tempPath_;
  std::string finalPath_;
  std::vector<char> buffer_;
  uint64_t written_ = 0;
};

// --- names in a directory

// Base name of a path (after the last '/').
std::string baseName(const std::string& path);
std::string joinPath(const std::string& dir, std::string_view name);
// The entry of `dir` whose name equals `name` without regard to letter case: the exact
// upper-case spelling when it exists, otherwise the first in sorted order; "" when none.
std::string findNoCase(const std::string& dir, std::string_view name);
// Removes every entry of `dir` spelled like `name` in any letter case except `keep`.
Status removeCaseVariants(const std::string& dir, std::string_view name, std::string_view keep);
std::string upperAscii(std::string_view s);

}  // namespace ql::db
