#include "db/faulty_file_system.h"

#include <cerrno>
#include <cstring>

namespace ql::db {

Status faultStatus(FaultyFileSystem::Fault fault, const std::string& what,
                   const std::string& name) {
  const int err = fault == FaultyFileSystem::Fault::IOError ? EIO : ENOSPC;
  return Status::IOError(name + ": " + what + ": " + std::strerror(err));
}

static_assert(static_cast<size_t>(FaultyFileSystem::Op::List) + 1 == FaultyFileSystem::kOps);

namespace {

using Op = FaultyFileSystem::Op;
using Fault = FaultyFileSystem::Fault;

class FaultyFile : public DataFile {
 public:
  FaultyFile(FaultyFileSystem& fs, std::unique_ptr<DataFile> base)
      : fs_(fs), base_(std::move(base)) {}

  const std::string& name() const override { return base_->name(); }
  uint64_t size() const override { return base_->size(); }
  bool writable() const override { return base_->writable(); }
  bool lockByte(uint64_t offset, bool exclusive) override {
    return base_->lockByte(offset, exclusive);
  }
  void unlockByte(uint64_t offset) override { base_->unlockByte(offset); }

  Status readAt(uint64_t offset, size_t n, void* out) const override {
    Fault f;
    if (fs_.strikes(Op::Read, f)) return faultStatus(f, "read failed", name());
    return base_->readAt(offset, n, out);
  }
  Status writeAt(uint64_t offset, const void* data, size_t n) override {
    Fault f;
    if (!fs_.strikes(Op::Write, f)) return base_->writeAt(offset, data, n);
    if (f == Fault::ShortWrite && n > 1) {
      // What reached the disk before it filled up: reported or not, the failure stands.
      base_->writeAt(offset, data, n / 2).ignoreError();
    }
    return faultStatus(f, "write failed", name());
  }
  Status sync() override {
    Fault f;
    if (fs_.strikes(Op::Sync, f)) return faultStatus(f, "sync failed", name());
    return base_->sync();
  }
  Status close() override {
    Fault f;
    const bool strike = fs_.strikes(Op::Close, f);
    // A close that reports a failure has still closed the file.
    Status s = base_->close();
    return strike ? faultStatus(f, "close failed", name()) : s;
  }

 private:
  FaultyFileSystem& fs_;
  std::unique_ptr<DataFile> base_;
};

}  // namespace

void FaultyFileSystem::failNth(Op op, int n, Fault fault, bool sticky) {
  for (Plan& p : plans_) p.calls = 0;
  plans_[index(op)] = Plan{0, n, sticky, fault};
  failed_ = false;
  crashPlanned_ = crashed_ = false;
}

void FaultyFileSystem::crashAtNth(Op op, int n) {
  failNth(op, n, Fault::IOError);
  crashPlanned_ = true;
  crashed_ = false;
}

void FaultyFileSystem::heal() {
  plans_ = {};
  failed_ = false;
  crashPlanned_ = crashed_ = false;
}

bool FaultyFileSystem::strikes(Op op, Fault& fault) {
  Plan& p = plans_[index(op)];
  ++p.calls;
  const bool changes = op == Op::CreateTemp || op == Op::Write || op == Op::Rename ||
                       op == Op::Remove || op == Op::Sync;
  if (crashed_ && changes) {
    fault = Fault::IOError;
    return true;
  }
  if (crashPlanned_ && p.at != 0 && p.calls == p.at) {
    crashed_ = true;
    failed_ = true;
    fault = Fault::IOError;
    return true;
  }
  if (p.at == 0 || p.calls < p.at || (p.calls > p.at && !p.sticky)) return false;
  fault = p.fault;
  failed_ = true;
  return true;
}

Status FaultyFileSystem::open(const std::string& path, Access access,
                              std::unique_ptr<DataFile>& out) {
  Fault f;
  if (strikes(Op::Open, f)) return faultStatus(f, "cannot open", baseName(path));
  std::unique_ptr<DataFile> file;
  Status s = base_.open(path, access, file);
  if (!s.ok()) return s;
  out = std::make_unique<FaultyFile>(*this, std::move(file));
  return Status::Ok();
}

Status FaultyFileSystem::createTemp(const std::string& path, std::unique_ptr<DataFile>& out,
                                    std::string& tempPath) {
  Fault f;
  if (strikes(Op::CreateTemp, f)) {
    return faultStatus(f, "cannot create a temporary file for", baseName(path));
  }
  std::unique_ptr<DataFile> file;
  Status s = base_.createTemp(path, file, tempPath);
  if (!s.ok()) return s;
  out = std::make_unique<FaultyFile>(*this, std::move(file));
  return Status::Ok();
}

Status FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  Fault f;
  if (strikes(Op::Rename, f)) return faultStatus(f, "cannot rename into place", baseName(to));
  return base_.rename(from, to);
}

Status FaultyFileSystem::remove(const std::string& path) {
  Fault f;
  if (strikes(Op::Remove, f)) return faultStatus(f, "cannot delete", baseName(path));
  return base_.remove(path);
}

Status FaultyFileSystem::list(const std::string& dir, std::vector<std::string>& names) {
  Fault f;
  if (strikes(Op::List, f)) return faultStatus(f, "cannot read the directory", dir);
  return base_.list(dir, names);
}

}  // namespace ql::db
