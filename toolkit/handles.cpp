#include "toolkit/handles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "toolkit/lpad0.h"
#include "toolkit/whole_number.h"

namespace ql {

namespace {

// Names are taken from the clock; when one exists already the next number is tried,
// a bounded number of times, so a directory full of probes cannot hold us up.
constexpr int kNameAttempts = 100;

std::string probePath(Runtime& rt, long number) {
  std::string dir = rt.db.directory();
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  return dir + "F" + LPAD0_(rt, std::to_string(number % 10000000), 7) + "$$$";
}

}  // namespace

int HANDLES_(Runtime& rt) {
  const long hundredths = wholeNumber(Runtime::seconds() * 100, 0, 9000000);
  std::string path;
  int first = -1;
  for (int attempt = 0; attempt < kNameAttempts && first < 0; ++attempt) {
    path = probePath(rt, hundredths + attempt);
    // Exclusive creation: a file or link that already bears the name is never opened,
    // truncated or deleted.
    first = ::open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0600);
    if (first < 0 && errno != EEXIST) return 0;
  }
  if (first < 0) return 0;

  std::vector<int> handles{first};
  while (static_cast<int>(handles.size()) < kHandleCountCap) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) break;
    handles.push_back(fd);
  }
  const int count = static_cast<int>(handles.size());
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) ::close(*it);
  ::unlink(path.c_str());
  return count;
}

}  // namespace ql
