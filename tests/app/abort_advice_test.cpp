// After a damaged index the user can give up at the run time's prompt: the prompt fits
// row 0 however long its message, and what is left on stderr says how to repair it.
#include "app/abort_advice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/program.h"
#include "platform/headless.h"
#include "platform/run_error.h"
#include "tests/app/app_fixture.h"
#include "tests/support/temp_dir.h"

namespace ql {
namespace {

class AbortAdvice : public testing::AppScenario {};

TEST_F(AbortAdvice, ADamagedIndexEndsWithTheCommandThatRepairsThisDirectory) {
  testing_support::writeFile((dir_ / "XAO.NTX").string(), "not an index at all");
  backend_.recordScreens(true);
  backend_.keys({'N'});
  std::string reason;
  try {
    runProgram(console_, tables(), {true});
  } catch (const ProgramAbort& a) {
    reason = a.reason;
  }
  ASSERT_NE(reason.find("XAO"), std::string::npos) << reason;
  const std::string row0 = screenText(backend_.screensAtWaits().back(), 0, 0, 0, kCols - 1);
  EXPECT_EQ(row0.rfind("Open error XREF index", 0), 0u) << row0;

  const std::string advice = abortAdvice(reason, dir_.string());
  EXPECT_EQ(advice.rfind("quelor: " + reason + "\n", 0), 0u) << advice;
  EXPECT_NE(advice.find("quelor-kb repair " + dir_.string() + "\n"), std::string::npos) << advice;
}

TEST(AbortAdviceText, TheDirectoryIsOneShellWordWhateverItsName) {
  EXPECT_NE(abortAdvice("x", "/srv/kb").find("quelor-kb repair /srv/kb\n"), std::string::npos);
  struct Case {
    const char* path;
    const char* word;
  } cases[] = {{"/home/u/.local/share/quelor", "/home/u/.local/share/quelor"},
               {"/srv/cat kb", "'/srv/cat kb'"},
               {"/srv/o'brien", "'/srv/o'\\''brien'"},
               {"/srv/$HOME;rm", "'/srv/$HOME;rm'"}};
  for (const auto& c : cases) EXPECT_EQ(shellWord(c.path), c.word);
}

TEST(RetryPrompt, ALongMessageKeepsItsStartItsEndAndTheQuestionOnRow0) {
  const std::string start = "Open error HELPTEXT index: ";
  const std::string end = ": key expression does not match";
  const std::string message = start + std::string(120, 'x') + "/HELPTEXT.NTX" + end;
  HeadlessBackend backend;
  Console console(backend);
  console.screen.write(1, 0, "row 1 stays", 0x07);
  backend.keys({'Y'});
  EXPECT_TRUE(askRetry(console, message));
  const std::string row0 = screenText(backend.lastPresented(), 0, 0, 0, kCols - 1);
  EXPECT_EQ(row0.size(), static_cast<size_t>(kCols)) << row0;
  EXPECT_EQ(row0.rfind(start, 0), 0u) << row0;
  EXPECT_NE(row0.find("..."), std::string::npos) << row0;
  EXPECT_NE(row0.find(end + " Retry? (Y/N)"), std::string::npos) << row0;
  EXPECT_EQ(screenText(console.screen, 1, 0, 1, 10), "row 1 stays");

  // A message that fits is shown whole.
  EXPECT_EQ(retryLine("Open error XREF: gone"), "Open error XREF: gone Retry? (Y/N)");
  EXPECT_EQ(retryLine(std::string(67, 'a')).size(), 80u);
  EXPECT_EQ(retryLine(std::string(67, 'a')).find("..."), std::string::npos);
  EXPECT_EQ(retryLine(std::string(68, 'a')).size(), 80u);
}

}  // namespace
}  // namespace ql
