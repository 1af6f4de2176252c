// The free-handle count of the start-up check.  The limits are set in forked children
// so the test process keeps its own.
#include "toolkit/handles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/headless.h"
#include "platform/runtime.h"

namespace ql {
namespace {

namespace fs = std::filesystem;

class Handles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ql_handles_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  int count() {
    HeadlessBackend backend;
    Runtime rt(backend, dir);
    return HANDLES_(rt);
  }

  // Runs `body` in a child process and returns its exit code.
  static int inChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Lowers the open-file limit so that exactly `freeHandles` more files can be opened.
  static bool leaveFree(int freeHandles) {
    for (rlim_t limit = 1; limit < 4096; ++limit) {
      int open = 0;
      for (int fd = 0; fd < static_cast<int>(limit); ++fd)
        if (fcntl(fd, F_GETFD) != -1) ++open;
      if (static_cast<int>(limit) - open == freeHandles) {
        struct rlimit rl;
        getrlimit(RLIMIT_NOFILE, &rl);
        rl.rlim_cur = limit;
        return setrlimit(RLIMIT_NOFILE, &rl) == 0;
      }
    }
    return false;
  }

  int probeFilesLeft() const {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name.size() == 11 && name[0] == 'F' && name.substr(8) == "$$$") ++n;
    }
    return n;
  }

  std::string dir;
};

TEST_F(Handles, TwoRunsGiveTheSameCountAndLeaveNoProbeFile) {
  const int first = count();
  const int second = count();
  EXPECT_EQ(first, second);
  EXPECT_GE(first, 15);
  EXPECT_LE(first, kHandleCountCap);
  EXPECT_EQ(probeFilesLeft(), 0);
}

TEST_F(Handles, CountsExactlyTheFreeHandles) {
  for (int freeHandles : {14, 15, 1}) {
    const int counted = inChild([&] {
      if (!leaveFree(freeHandles)) return 255;
      return count();
    });
    EXPECT_EQ(counted, freeHandles) << freeHandles << " free";
  }
  EXPECT_EQ(probeFilesLeft(), 0);
}

TEST_F(Handles, NoFreeHandleOrNoWritableDirectoryGivesZero) {
  EXPECT_EQ(inChild([&] {
              // The run time is set up while handles are free: the sanitizers' own
              // checks need a descriptor the first time they meet a type.
              HeadlessBackend backend;
              Runtime rt(backend, dir);
              (void)rt.db.directory();
              return leaveFree(0) ? HANDLES_(rt) : 255;
            }),
            0);

  fs::create_directory(dir + "/readonly");
  chmod((dir + "/readonly").c_str(), 0555);
  chmod(dir.c_str(), 0755);
  const int counted = inChild([&] {
    // root writes anywhere: become an ordinary user first
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) return 255;
    }
    HeadlessBackend backend;
    Runtime rt(backend, dir + "/readonly");
    return HANDLES_(rt);
  });
  EXPECT_EQ(counted, 0);

  HeadlessBackend backend;
  Runtime missing(backend, dir + "/no/such/directory");
  EXPECT_EQ(HANDLES_(missing), 0);
}

TEST_F(Handles, AnExistingFileOfTheProbeNameIsNeverTouched) {
  // Occupy every name the clock can give during the next few seconds.
  const long now = static_cast<long>(Runtime::seconds() * 100);
  for (long n = now; n < now + 50; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "F%07ld$$$", n % 10000000);
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("keep", f);
    std::fclose(f);
  }
  EXPECT_GE(count(), 15);
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir)) kept += fs::file_size(entry.path()) == 4;
  EXPECT_EQ(kept, 50);
  EXPECT_EQ(probeFilesLeft(), 50);
}

}  // namespace
}  // namespace ql
