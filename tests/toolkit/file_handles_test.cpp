// The free-descriptor count of the start-up check.  Limits are lowered in forked
// children, so the test process keeps its own.
#include "toolkit/file_handles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace ql {
namespace {

// Runs `body` in a child process and returns its exit code.
int inChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int openDescriptorsBelow(int limit) {
  int open = 0;
  for (int fd = 0; fd < limit; ++fd)
    if (fcntl(fd, F_GETFD) != -1) ++open;
  return open;
}

// Lowers the open-file limit so that exactly `freeHandles` more descriptors can be had.
bool leaveFree(int freeHandles) {
  for (rlim_t limit = 1; limit < 4096; ++limit) {
    if (static_cast<int>(limit) - openDescriptorsBelow(static_cast<int>(limit)) == freeHandles) {
      rlimit rl{};
      getrlimit(RLIMIT_NOFILE, &rl);
      rl.rlim_cur = limit;
      return setrlimit(RLIMIT_NOFILE, &rl) == 0;
    }
  }
  return false;
}

TEST(FreeFileHandles, CountsExactlyTheFreeDescriptorsUpToTheCap) {
  for (int freeHandles : {0, 1, 14, 15, kFileHandleCountCap, kFileHandleCountCap + 10}) {
    const int counted = inChild([&] {
      if (!leaveFree(freeHandles)) return 255;
      return countFreeFileHandles();
    });
    EXPECT_EQ(counted, std::min(freeHandles, kFileHandleCountCap)) << freeHandles << " free";
  }
}

TEST(FreeFileHandles, DescriptorsHeldOpenAreNotFree) {
  const int counted = inChild([] {
    if (!leaveFree(20)) return 255;
    std::vector<int> held;
    for (int i = 0; i < 6; ++i) held.push_back(open("/dev/null", O_RDONLY));
    return countFreeFileHandles();
  });
  EXPECT_EQ(counted, 14);
}

TEST(FreeFileHandles, LeavesNoDescriptorOpen) {
  const int before = openDescriptorsBelow(4096);
  const int first = countFreeFileHandles();
  EXPECT_EQ(openDescriptorsBelow(4096), before);
  EXPECT_EQ(countFreeFileHandles(), first);
  EXPECT_GE(first, 15);
}

TEST(FreeFileHandles, OpenFileLimitIsTheSoftLimit) {
  EXPECT_EQ(inChild([] {
              rlimit rl{};
              getrlimit(RLIMIT_NOFILE, &rl);
              rl.rlim_cur = 40;
              if (setrlimit(RLIMIT_NOFILE, &rl) != 0) return 255;
              return static_cast<int>(openFileLimit());
            }),
            40);
}

}  // namespace
}  // namespace ql
