#include "platform/db/data_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ql::db {

namespace {

std::string errnoText(const std::string& what, const std::string& name) {
  return name + ": " + what + ": " + std::strerror(errno);
}

constexpr size_t kWriteBuffer = 1 << 20;

}  // namespace

// ---------------------------------------------------------------- MemoryFile

Status MemoryFile::readAt(uint64_t offset, size_t n, void* out) const {
  if (offset > bytes_.size() || n > bytes_.size() - offset) {
    return Status::Corruption(name_ + ": read past the end of the file");
  }
  if (n) std::memcpy(out, bytes_.data() + offset, n);
  return Status::Ok();
}

Status MemoryFile::writeAt(uint64_t offset, const void* data, size_t n) {
  if (!writable_) return Status::IOError(name_ + ": file is read-only");
  if (offset > bytes_.size()) bytes_.resize(offset, '\0');
  if (offset + n > bytes_.size()) bytes_.resize(offset + n);
  if (n) std::memcpy(bytes_.data() + offset, data, n);
  return Status::Ok();
}

// ---------------------------------------------------------------- PosixFile

Status PosixFile::open(const std::string& path, Mode mode, std::unique_ptr<PosixFile>& out) {
  const std::string name = baseName(path);
  int flags = mode == Mode::ReadOnly ? O_RDONLY : O_RDWR;
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  bool writable = mode != Mode::ReadOnly;
  if (fd < 0 && mode == Mode::ReadWriteOrReadOnly && (errno == EACCES || errno == EROFS)) {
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
  out.reset(new PosixFile(fd, name, writable));
  return Status::Ok();
}

PosixFile::~PosixFile() { ::close(fd_); }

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
bool PosixFile::lockByte(uint64_t offset, bool exclusive) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = 1;
  fl.l_pid = 0;
  return ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
}

void PosixFile::unlockByte(uint64_t offset) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = 1;
  fl.l_pid = 0;
  ::fcntl(fd_, F_OFD_SETLK, &fl);
}

Status PosixFile::sync() {
  if (::fdatasync(fd_) != 0) return Status::IOError(errnoText("sync failed", name_));
  return Status::Ok();
}

// ---------------------------------------------------------------- ReplacingWriter

ReplacingWriter::~ReplacingWriter() { discard(); }

void ReplacingWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(tempPath_.c_str());
    fd_ = -1;
  }
}

Status ReplacingWriter::begin(const std::string& finalPath) {
  discard();
  finalPath_ = finalPath;
  const std::string base = baseName(finalPath);
  const std::string dir = finalPath.size() > base.size()
                              ? finalPath.substr(0, finalPath.size() - base.size())
                              : std::string();
  std::string templ = dir + "." + base + ".XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) return Status::IOError(errnoText("cannot create a temporary file for", base));
  // Permissions as a plain new file would get them (mkstemp gives 0600).
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  fd_ = fd;
  tempPath_ = buf.data();
  buffer_.clear();
  buffer_.reserve(kWriteBuffer);
  written_ = 0;
  return Status::Ok();
}

Status ReplacingWriter::flush() {
  const char* p = buffer_.data();
  size_t n = buffer_.size();
  while (n > 0) {
    ssize_t put = ::write(fd_, p, n);
    if (put < 0) {
      if (errno == EINTR) continue;
      return Status::IOError(errnoText("write failed", baseName(finalPath_)));
    }
    p += put;
    n -= static_cast<size_t>(put);
  }
  written_ += buffer_.size();
  buffer_.clear();
  return Status::Ok();
}

Status ReplacingWriter::append(const void* data, size_t n) {
  if (fd_ < 0) return Status::IOError("write to a file not begun");
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    size_t room = kWriteBuffer - buffer_.size();
    size_t take = std::min(room, n);
    buffer_.insert(buffer_.end(), p, p + take);
    p += take;
    n -= take;
    if (buffer_.size() == kWriteBuffer) {
      Status s = flush();
      if (!s.ok()) return s;
    }
  }
  return Status::Ok();
}

char* ReplacingWriter::appendZeroed(size_t n, Status& status) {
  status = Status::Ok();
  if (fd_ < 0) {
    status = Status::IOError("write to a file not begun");
    return nullptr;
  }
  if (buffer_.size() + n > kWriteBuffer && !buffer_.empty()) {
    status = flush();
    if (!status.ok()) return nullptr;
  }
  const size_t at = buffer_.size();
  buffer_.resize(at + n, '\0');
  return buffer_.data() + at;
}

Status ReplacingWriter::writeAt(uint64_t offset, const void* data, size_t n) {
  if (fd_ < 0) return Status::IOError("write to a file not begun");
  if (offset + n > appended()) return Status::IOError("rewrite past the end of a new file");
  Status s = flush();
  if (!s.ok()) return s;
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t put = ::pwrite(fd_, p, n, static_cast<off_t>(offset));
    if (put < 0) {
      if (errno == EINTR) continue;
      return Status::IOError(errnoText("write failed", baseName(finalPath_)));
    }
    p += put;
    n -= static_cast<size_t>(put);
    offset += static_cast<uint64_t>(put);
  }
  return Status::Ok();
}

Status ReplacingWriter::commit() {
  if (fd_ < 0) return Status::IOError("commit of a file not begun");
  Status s = flush();
  if (!s.ok()) return s;
  if (::fsync(fd_) != 0) return Status::IOError(errnoText("sync failed", baseName(finalPath_)));
  if (::close(fd_) != 0) {
    fd_ = -1;
    ::unlink(tempPath_.c_str());
    return Status::IOError(errnoText("close failed", baseName(finalPath_)));
  }
  fd_ = -1;
  if (::rename(tempPath_.c_str(), finalPath_.c_str()) != 0) {
    Status err = Status::IOError(errnoText("cannot rename into place", baseName(finalPath_)));
    ::unlink(tempPath_.c_str());
    return err;
  }
  return Status::Ok();
}

// ---------------------------------------------------------------- names

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinPath(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string p = dir;
  if (p.back() != '/') p += '/';
  p += name;
  return p;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

namespace {

std::vector<std::string> entriesNoCase(const std::string& dir, std::string_view name) {
  std::vector<std::string> found;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return found;
  const std::string want = upperAscii(name);
  while (struct dirent* e = ::readdir(d)) {
    if (upperAscii(e->d_name) == want) found.emplace_back(e->d_name);
  }
  ::closedir(d);
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::string findNoCase(const std::string& dir, std::string_view name) {
  std::vector<std::string> found = entriesNoCase(dir, name);
  if (found.empty()) return "";
  const std::string upper = upperAscii(name);
  for (const std::string& f : found) {
    if (f == upper) return f;
  }
  return found.front();
}

Status removeCaseVariants(const std::string& dir, std::string_view name, std::string_view keep) {
  for (const std::string& f : entriesNoCase(dir, name)) {
    if (f == keep) continue;
    if (::unlink(joinPath(dir, f).c_str()) != 0 && errno != ENOENT) {
      return Status::IOError(errnoText("cannot delete", f));
    }
  }
  return Status::Ok();
}

}  // namespace ql::db
