#include "app/user_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/data_location.h"
#include "kb/file_names.h"
#include "platform/text.h"

namespace ql {

namespace fs = std::filesystem;

namespace {

// A descriptor closed on every way out.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string why() { return std::strerror(errno); }

int64_t mtimeNs(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The regular files of the installed knowledge base (dot files aside) and the time of
// the newest.
bool listInstalled(const std::string& dir, std::vector<std::string>& names, int64_t& newest) {
  std::error_code ec;
  newest = 0;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    struct stat st;
    if (name.empty() || name[0] == '.' || ::lstat(e.path().c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    names.push_back(name);
    if (mtimeNs(st) > newest) newest = mtimeNs(st);
  }
  return !ec;
}

// The time recorded by the last copy; -1 when there is none.
int64_t readStamp(int dirFd) {
  Fd fd(::openat(dirFd, std::string(kCopyStamp).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return -1;
  char buf[32] = {};
  const ssize_t n = ::read(fd.get(), buf, sizeof buf - 1);
  if (n <= 0) return -1;
  char* end = nullptr;
  const long long v = std::strtoll(buf, &end, 10);
  return end == buf ? -1 : v;
}

// Writes `bytes` (or the file `from`) to `name` in the directory: under a temporary
// name first, then renamed over whatever `name` was (a symbolic link is replaced, never
// followed).  "" or the reason it failed.
std::string writeInPlace(int dirFd, const std::string& name, int fromFd, const std::string& bytes) {
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = "." + name + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return why();
  }
  if (fd < 0) return "no free temporary name";
  Fd out(fd);
  std::string error;
  auto put = [&](const char* p, size_t n) {
    while (n > 0 && error.empty()) {
      const ssize_t w = ::write(out.get(), p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) error = why();
      p += w > 0 ? w : 0;
      n -= w > 0 ? static_cast<size_t>(w) : 0;
    }
  };
  if (fromFd >= 0) {
    char buf[1 << 16];
    for (;;) {
      const ssize_t r = ::read(fromFd, buf, sizeof buf);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) error = why();
      if (r <= 0) break;
      put(buf, static_cast<size_t>(r));
      if (!error.empty()) break;
    }
  } else {
    put(bytes.data(), bytes.size());
  }
  if (error.empty() && ::fsync(out.get()) != 0) error = why();
  if (error.empty() && ::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) error = why();
  if (!error.empty()) ::unlinkat(dirFd, temp.c_str(), 0);
  return error;
}

std::string copyFile(const std::string& from, int dirFd, const std::string& name) {
  Fd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (in.get() < 0 || ::fstat(in.get(), &st) != 0) return from + ": " + why();
  if (!S_ISREG(st.st_mode)) return from + ": not a regular file";
  return writeInPlace(dirFd, name, in.get(), "");
}

// The copy's own directory, made when missing; never a symbolic link.  "" or the fault.
std::string makeDirectory(const std::string& copy) {
  std::error_code ec;
  fs::create_directories(fs::path(copy).parent_path(), ec);
  if (ec) return fs::path(copy).parent_path().string() + ": " + ec.message();
  if (::mkdir(copy.c_str(), 0777) != 0 && errno != EEXIST) return copy + ": " + why();
  struct stat st;
  if (::lstat(copy.c_str(), &st) != 0) return copy + ": " + why();
  if (S_ISLNK(st.st_mode))
    return copy +
           " is a symbolic link, which quelor does not write through; remove it, or name the "
           "directory it points to with --data DIR";
  if (!S_ISDIR(st.st_mode)) return copy + " is not a directory; remove it or rename it";
  return "";
}

std::string cannotCopy(const std::string& copy, const std::string& why) {
  return "cannot make your copy of the knowledge base in " + copy + ": " + why +
         "; fix that, or name a directory that holds one with --data DIR";
}

}  // namespace

std::string prepareUserCopy(const std::string& installed, const std::string& copy) {
  std::vector<std::string> names;
  int64_t newest = 0;
  if (installed.empty() || !holdsKnowledgeBase(installed) ||
      !listInstalled(installed, names, newest)) {
    // The copy outlives an uninstalled program; one with files missing is still the one to
    // work in (start-up names what is missing).
    if (holdsPartOfKnowledgeBase(copy)) return "";
    return "no knowledge base found: the current directory holds none, none is installed (" +
           (installed.empty() ? std::string("its place is unknown") : "looked in " + installed) +
           "), and there is no copy of your own in " + copy +
           "; start quelor in a directory that holds one, name one with --data DIR or "
           "QUELOR_DATA, or install quelor (make install)";
  }

  // Installed under ~/.local the knowledge base is where the copy would go: it is the
  // user's own and is used in place.
  std::error_code ec;
  if (fs::equivalent(installed, copy, ec)) return "";

  if (std::string e = makeDirectory(copy); !e.empty()) return cannotCopy(copy, e);
  Fd dir(::open(copy.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (dir.get() < 0) return cannotCopy(copy, why());
  // Two copies of the program starting at once: the second waits, then finds the copy
  // made.  The lock goes with the descriptor.
  if (::flock(dir.get(), LOCK_EX) != 0) return cannotCopy(copy, why());

  if (holdsKnowledgeBase(copy) && readStamp(dir.get()) >= newest) return "";

  const bool keepConfig = !kb::findNoCase(copy, "CONFIG.DBF").empty();
  for (const std::string& name : names) {
    if (keepConfig && upperCase(name) == "CONFIG.DBF") continue;
    if (std::string e = copyFile(installed + "/" + name, dir.get(), name); !e.empty())
      return cannotCopy(copy, name + ": " + e);
    // The tables are found whatever the letter case: an old spelling would shadow the new.
    for (const std::string& other : kb::filesNamedNoCase(copy, name))
      if (other != name) ::unlinkat(dir.get(), other.c_str(), 0);
  }
  if (std::string e = writeInPlace(dir.get(), std::string(kCopyStamp), -1, std::to_string(newest));
      !e.empty())
    return cannotCopy(copy, e);
  return "";
}

}  // namespace ql
