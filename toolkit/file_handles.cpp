#include "toolkit/file_handles.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace ql {

int countFreeFileHandles() {
  int first = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (first < 0) first = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (first < 0) return 0;
  std::vector<int> held{first};
  while (static_cast<int>(held.size()) < kFileHandleCountCap) {
    const int fd = ::fcntl(first, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) break;
    held.push_back(fd);
  }
  const int count = static_cast<int>(held.size());
  for (auto it = held.rbegin(); it != held.rend(); ++it) ::close(*it);
  return count;
}

long openFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
  return static_cast<long>(limit.rlim_cur);
}

}  // namespace ql
