// One open file under the table engine: positioned reads and writes, one-byte locks
// and durability.  A FileSystem (file_system.h) opens them: on the disk, in memory for
// tests, or behind a wrapper that makes chosen calls fail.  MemoryFile holds bytes of
// its own, for the fuzzers and for format tests that need no file system at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/status.h"

namespace ql::db {

class DataFile {
 public:
  virtual ~DataFile() = default;

  // Name used in messages (the file name without its directory).
  virtual const std::string& name() const = 0;
  virtual uint64_t size() const = 0;
  // Reads exactly n bytes at `offset`; Corruption when fewer are there.
  virtual Status readAt(uint64_t offset, size_t n, void* out) const = 0;
  virtual Status writeAt(uint64_t offset, const void* data, size_t n) = 0;
  virtual bool writable() const = 0;
  // Why a file opened to be written when it may was opened for reading only, where
  // there is more to say than that the file or its directory may only be read: "" then.
  virtual std::string whyReadOnly() const { return ""; }
  // Non-blocking lock of one byte, held by this open of the file (not by the program):
  // true when taken, false when another open of the file holds a conflicting lock or
  // this one cannot take that kind (a write lock needs the file open for writing).
  // Taking a lock this open already holds on the byte converts it.
  virtual bool lockByte(uint64_t offset, bool exclusive) = 0;
  virtual void unlockByte(uint64_t offset) = 0;
  virtual Status sync() = 0;
  // Closes the file now, reporting a failure that only shows here (some network file
  // systems report a failed write on close); the file is of no use afterwards.  The
  // destructor closes an open file without a report.  Closing drops the locks.
  virtual Status close() = 0;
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
  Status close() override { return Status::Ok(); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
  bool writable_;
};

// The bytes of an in-memory file: reads past the end are a Corruption, writes past the
// end extend it with zeros.  Shared by MemoryFile and the in-memory file system.
Status readBytes(const std::string& bytes, const std::string& name, uint64_t offset, size_t n,
                 void* out);
void writeBytes(std::string& bytes, uint64_t offset, const void* data, size_t n);

// --- names

// Base name of a path (after the last '/').
std::string baseName(const std::string& path);
// The directory part of a path, "." when it has none.
std::string dirName(const std::string& path);
std::string joinPath(const std::string& dir, std::string_view name);
std::string upperAscii(std::string_view s);

}  // namespace ql::db
