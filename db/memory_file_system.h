// A file system in memory, for tests: files are bytes under a path, and each open of a
// file holds its own locks exactly as an open file description does on the disk.  So
// several Databases on one MemoryFileSystem see each other as separate copies of the
// program would: an exclusive open is refused while another holds the table, a record
// lock while another holds the record, and closing a table drops its locks.
//
// Directories are implied by the paths ("dir/T.DBF" lies in "dir"; "./T.DBF" is
// "T.DBF"); every directory exists and holds the files named under it.  A file renamed
// or removed while open stays open on its old bytes, as on the disk.  Single-threaded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/file_system.h"

namespace ql::db {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();
  ~MemoryFileSystem() override;
  MemoryFileSystem(const MemoryFileSystem&) = delete;
  MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

  Status open(const std::string& path, Access access, std::unique_ptr<DataFile>& out) override;
  Status createTemp(const std::string& path, std::unique_ptr<DataFile>& out,
                    std::string& tempPath) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status remove(const std::string& path) override;
  Status list(const std::string& dir, std::vector<std::string>& names) override;

  // --- for tests
  // Creates or replaces a file.
  void setFile(const std::string& path, std::string bytes);
  // The bytes of a file; "" when there is none (see exists).
  std::string contents(const std::string& path) const;
  bool exists(const std::string& path) const;
  // A file its user may only read: opening it for writing is refused as on the disk.
  void setReadOnly(const std::string& path, bool readOnly);
  // Every file, by path: a test compares two of these to see that nothing changed.
  std::map<std::string, std::string> snapshot() const;

  struct Node;  // a file's bytes and the locks on it (shared by its opens)

 private:
  std::map<std::string, std::shared_ptr<Node>> files_;
  unsigned tempCount_ = 0;
};

}  // namespace ql::db
