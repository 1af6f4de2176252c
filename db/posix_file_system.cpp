// The file system on the disk: regular files only, descriptors closed on exec, and
// open-file-description locks (see PosixFile::lockByte).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "db/file_system.h"

namespace ql::db {

namespace {

std::string errnoText(const std::string& what, const std::string& name) {
  return name + ": " + what + ": " + std::strerror(errno);
}

class PosixFile : public DataFile {
 public:
  PosixFile(int fd, std::string name, bool writable, std::string whyReadOnly = "")
      : fd_(fd),
        name_(std::move(name)),
        writable_(writable),
        whyReadOnly_(std::move(whyReadOnly)) {}
  ~PosixFile() override {
    // Nothing to report to: a caller that wants to hear of a failed close calls close().
    if (fd_ >= 0) ::close(fd_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  const std::string& name() const override { return name_; }
  uint64_t size() const override;
  Status readAt(uint64_t offset, size_t n, void* out) const override;
  Status writeAt(uint64_t offset, const void* data, size_t n) override;
  bool writable() const override { return writable_; }
  std::string whyReadOnly() const override { return whyReadOnly_; }
  bool lockByte(uint64_t offset, bool exclusive) override;
  void unlockByte(uint64_t offset) override;
  Status sync() override;
  Status close() override;

 private:
  bool setLock(uint64_t offset, short type);

  int fd_;
  std::string name_;
  bool writable_;
  std::string whyReadOnly_;
};

// Where a symbolic link at `path` leads when that is outside the link's own directory
// (a table made a link to a file of another program, or a sync tool's link): "" for a
// plain file or a link within the directory.  Writing through such a link would change
// a file the directory only points at.
std::string linkLeavingDirectory(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
  char* target = ::realpath(path.c_str(), nullptr);
  char* dir = ::realpath(dirName(path).c_str(), nullptr);
  std::string leads = target ? target : "";
  const bool inside = target && dir && dirName(leads) == dir;
  std::free(target);
  std::free(dir);
  if (inside) return "";
  if (leads.empty()) {
    char buf[4096];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    leads = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string("?");
  }
  return leads;
}

uint64_t PosixFile::size() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

Status PosixFile::readAt(uint64_t offset, size_t n, void* out) const {
  char* p = static_cast<char*>(out);
  while (n > 0) {
    ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return Status::IOError(errnoText("read failed", name_));
    }
    if (got == 0) return Status::Corruption(name_ + ": read past the end of the file");
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return Status::Ok();
}

Status PosixFile::writeAt(uint64_t offset, const void* data, size_t n) {
  if (!writable_) return Status::IOError(name_ + ": opened read-only");
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t put = ::pwrite(fd_, p, n, static_cast<off_t>(offset));
    if (put < 0) {
      if (errno == EINTR) continue;
      return Status::IOError(errnoText("write failed", name_));
    }
    p += put;
    n -= static_cast<size_t>(put);
    offset += static_cast<uint64_t>(put);
  }
  return Status::Ok();
}

// Open-file-description locks: they belong to this open of the file, so two work areas
// on the same table exclude each other, and closing another descriptor of the file
// never drops them (classic fcntl locks do both wrong).
bool PosixFile::setLock(uint64_t offset, short type) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = 1;
  fl.l_pid = 0;
  return ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
}

bool PosixFile::lockByte(uint64_t offset, bool exclusive) {
  return setLock(offset, exclusive ? F_WRLCK : F_RDLCK);
}

void PosixFile::unlockByte(uint64_t offset) {
  // Unlocking a byte this open holds cannot be refused; one it does not hold is free.
  setLock(offset, F_UNLCK);
}

// The whole inode, not only the data: a new file's size and mode must be on the disk
// before it is renamed over the old one.
Status PosixFile::sync() {
  if (::fsync(fd_) != 0) return Status::IOError(errnoText("sync failed", name_));
  return Status::Ok();
}

Status PosixFile::close() {
  if (fd_ < 0) return Status::IOError(name_ + ": closed twice");
  const int rc = ::close(fd_);
  fd_ = -1;
  if (rc != 0) return Status::IOError(errnoText("close failed", name_));
  return Status::Ok();
}

class PosixFileSystem : public FileSystem {
 public:
  Status open(const std::string& path, Access access, std::unique_ptr<DataFile>& out) override;
  Status createTemp(const std::string& path, std::unique_ptr<DataFile>& out,
                    std::string& tempPath) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status remove(const std::string& path) override;
  Status list(const std::string& dir, std::vector<std::string>& names) override;
};

Status PosixFileSystem::open(const std::string& path, Access access,
                             std::unique_ptr<DataFile>& out) {
  const std::string name = baseName(path);
  std::string whyReadOnly;
  if (access != Access::ReadOnly) {
    if (const std::string leads = linkLeavingDirectory(path); !leads.empty()) {
      whyReadOnly = name + " is a symbolic link to " + leads + ", outside " + dirName(path) +
                    "; Que-Lor does not write through it (put a copy of the file in its place "
                    "to change it)";
      if (access == Access::ReadWrite) return Status::IOError(whyReadOnly);
      access = Access::ReadOnly;
    }
  }
  int fd = ::open(path.c_str(), (access == Access::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  bool writable = access != Access::ReadOnly;
  if (fd < 0 && access == Access::ReadWriteOrReadOnly && (errno == EACCES || errno == EROFS)) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    writable = false;
  }
  if (fd < 0) {
    if (errno == ENOENT) return Status::NotFound(name + ": no such file");
    return Status::IOError(errnoText("cannot open", name));
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status::IOError(name + ": not a regular file");
  }
  out = std::make_unique<PosixFile>(fd, name, writable, whyReadOnly);
  return Status::Ok();
}

Status PosixFileSystem::createTemp(const std::string& path, std::unique_ptr<DataFile>& out,
                                   std::string& tempPath) {
  const std::string base = baseName(path);
  const std::string dir =
      path.size() > base.size() ? path.substr(0, path.size() - base.size()) : std::string();
  std::string templ = dir + "." + base + ".XXXXXX";
  // mkostemp: the descriptor must not leak into a program started meanwhile.
  int fd = ::mkostemp(templ.data(), O_CLOEXEC);
  if (fd < 0) return Status::IOError(errnoText("cannot create a temporary file for", base));
  // Permissions as a plain new file would get them (mkostemp gives 0600).  Should that
  // fail, the file stays readable and writable by its owner, who is the one writing it.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  tempPath = templ;
  out = std::make_unique<PosixFile>(fd, base, true);
  return Status::Ok();
}

Status PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return Status::Ok();
  if (errno == ENOENT) return Status::NotFound(baseName(from) + ": no such file");
  return Status::IOError(errnoText("cannot rename into place", baseName(to)));
}

Status PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return Status::Ok();
  if (errno == ENOENT) return Status::NotFound(baseName(path) + ": no such file");
  return Status::IOError(errnoText("cannot delete", baseName(path)));
}

Status PosixFileSystem::list(const std::string& dirIn, std::vector<std::string>& names) {
  names.clear();
  const std::string dir = dirIn.empty() ? "." : dirIn;
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    if (errno == ENOENT || errno == ENOTDIR) return Status::NotFound(dir + ": no such directory");
    return Status::IOError(errnoText("cannot read the directory", dir));
  }
  errno = 0;
  while (struct dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
    errno = 0;
  }
  const int err = errno;
  ::closedir(d);
  if (err != 0) {
    errno = err;
    return Status::IOError(errnoText("cannot read the directory", dir));
  }
  return Status::Ok();
}

}  // namespace

FileSystem& FileSystem::posix() {
  static PosixFileSystem* fs = new PosixFileSystem;  // never destroyed: used until exit
  return *fs;
}

}  // namespace ql::db
