// Start-up refuses to run with too few free file handles and says how to raise the limit
// on this system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/program.h"
#include "app/startup.h"
#include "tests/app/app_fixture.h"

namespace ql {
namespace {

using testing::AppScenario;

class FileHandleCheck : public AppScenario {};

TEST_F(FileHandleCheck, TooFewFreeHandlesEndTheProgramWithTheLimitAndHowToRaiseIt) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As many descriptors as are open now, and a few more: fewer than the program needs.
    int open = 0;
    for (int fd = 0; fd < 4096; ++fd) open += fcntl(fd, F_GETFD) != -1;
    const rlimit low{static_cast<rlim_t>(open + 5), static_cast<rlim_t>(open + 5)};
    if (setrlimit(RLIMIT_NOFILE, &low) != 0) _exit(3);
    const ProgramEnd end = runProgram(console_, tables());
    bool ok = end.reason == ProgramEnd::Reason::TooFewHandles && end.console.size() == 13;
    const std::string limit = "\"ulimit -n\" now says " + std::to_string(open + 5);
    ok = ok &&
         end.console[2].find("at least " + std::to_string(kMinimumHandles)) != std::string::npos;
    ok = ok && end.console[2].find(" are free.") != std::string::npos;
    ok = ok && end.console[6].find(limit) != std::string::npos;
    ok = ok && end.console[8].find("ulimit -n 1024") != std::string::npos;
    // Nothing was opened and the message stands on the screen from row 2.
    ok = ok && tables().area(1) == nullptr;
    ok = ok && screen().text(2).rfind(" Sorry, this program needs", 0) == 0;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FileHandleMessage, KeepsTheLayoutOfThirteenRowsWithBlankRowsBetween) {
  const std::vector<std::string> lines = tooFewHandlesMessage(7, 12);
  ASSERT_EQ(lines.size(), 13u);
  for (size_t row : {0u, 1u, 3u, 5u, 7u, 9u, 10u}) EXPECT_EQ(lines[row], "") << row;
  EXPECT_EQ(lines[4], "   Please be sure:");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(tooFewHandlesMessage(7, -1)[6].find("unlimited"), std::string::npos);
}

}  // namespace
}  // namespace ql
