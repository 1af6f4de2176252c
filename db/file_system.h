// The file system under the table engine.  The engine reaches files only through it, so
// the same engine runs on the disk (FileSystem::posix()), on a fake in memory where
// several Databases see each other's locks as separate programs would
// (memory_file_system.h), or behind a wrapper that makes chosen calls fail
// (faulty_file_system.h).
//
// What the engine needs and nothing more: opening an existing file (the locks that make
// an open shared or exclusive are taken on the open file, see DataFile::lockByte), a new
// temporary file beside a final name, renaming it over that name, removing a file and
// listing a directory (table and index names are found without regard to letter case).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/data_file.h"
#include "db/status.h"

namespace ql::db {

class FileSystem {
 public:
  enum class Access {
    ReadOnly,
    ReadWrite,
    // Writing when the file allows it, else reading (DataFile::writable() says which).
    ReadWriteOrReadOnly,
  };

  virtual ~FileSystem() = default;

  // The machine's own: POSIX files with open-file-description locks.  It lives as long
  // as the program.
  static FileSystem& posix();

  // Opens an existing regular file.  NotFound when there is none; IOError otherwise
  // (ReadWrite on a file that may only be read included).
  virtual Status open(const std::string& path, Access access, std::unique_ptr<DataFile>& out) = 0;
  // Creates a new empty file, open for writing, under a name no other file has, beside
  // `path` (same directory, a name beginning with '.'); its path goes to `tempPath`.
  virtual Status createTemp(const std::string& path, std::unique_ptr<DataFile>& out,
                            std::string& tempPath) = 0;
  // Renames `from` to `to` in one step, replacing a file `to`; files open under the
  // old name stay open on what they had.  NotFound when `from` is absent.
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // NotFound when there is no such file.
  virtual Status remove(const std::string& path) = 0;
  // The names in a directory ("." and ".." left out), in no particular order.
  virtual Status list(const std::string& dir, std::vector<std::string>& names) = 0;
};

}  // namespace ql::db
