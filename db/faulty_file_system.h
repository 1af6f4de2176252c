// A file system that makes chosen calls of another fail, as a disk does when it fills up
// or breaks: "the third write from now fails", "every write from the first on fails"
// (a disk that stays full), "a write puts half its bytes down and then finds the disk
// full".  Tests sweep n over every call an operation makes to see that each failure is
// reported and leaves the files as they were.
//
//   FaultyFileSystem disk(memory);
//   disk.failNth(FaultyFileSystem::Op::Write, 2, FaultyFileSystem::Fault::NoSpace);
//   ... the operation under test ...; disk.failed() says whether the fault was reached.
//
// Files opened through it must be closed before it goes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "db/file_system.h"

namespace ql::db {

class FaultyFileSystem : public FileSystem {
 public:
  enum class Op { Open, CreateTemp, Read, Write, Sync, Close, Rename, Remove, List };
  static constexpr size_t kOps = 9;
  enum class Fault {
    IOError,     // the call fails with nothing done (EIO)
    NoSpace,     // the call fails with nothing done (ENOSPC)
    ShortWrite,  // a write puts down the first half of its bytes, then fails with ENOSPC;
                 // any other call fails as NoSpace
  };

  // `base` must outlive this.
  explicit FaultyFileSystem(FileSystem& base) : base_(base) {}

  // The n-th call of `op` from now on (1: the next) fails with `fault`; with `sticky`,
  // every call of `op` after it fails too.  Replaces what was planned for `op` before.
  void failNth(Op op, int n, Fault fault = Fault::IOError, bool sticky = false);
  // The machine stops at the n-th call of `op` from now on: that call and every later
  // call that would change a file (creating, writing, renaming, removing) fail with
  // nothing done, so the files are left as a power cut at that moment leaves them.
  void crashAtNth(Op op, int n);
  // No more failures; the counts start again.
  void heal();
  // Calls of `op` since the last failNth or heal.
  int calls(Op op) const { return plans_[index(op)].calls; }
  // Whether a planned failure has happened since the last failNth or heal.
  bool failed() const { return failed_; }

  Status open(const std::string& path, Access access, std::unique_ptr<DataFile>& out) override;
  Status createTemp(const std::string& path, std::unique_ptr<DataFile>& out,
                    std::string& tempPath) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status remove(const std::string& path) override;
  Status list(const std::string& dir, std::vector<std::string>& names) override;

  // For its files: whether this call of `op` fails, and how.
  bool strikes(Op op, Fault& fault);

 private:
  struct Plan {
    int calls = 0;
    int at = 0;  // 0: none planned
    bool sticky = false;
    Fault fault = Fault::IOError;
  };
  static size_t index(Op op) { return static_cast<size_t>(op); }

  FileSystem& base_;
  std::array<Plan, kOps> plans_{};
  bool failed_ = false;
  bool crashPlanned_ = false;
  bool crashed_ = false;
};

// The message a fault gives: "<name>: <what>: <the system's text for it>".
Status faultStatus(FaultyFileSystem::Fault fault, const std::string& what, const std::string& name);

}  // namespace ql::db
