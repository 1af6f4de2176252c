// After a damaged index the user can give up at the run time's prompt: the prompt shows
// its message whole, and what is left on stderr says how to repair it.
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

// The reason in full: a long message wraps at blanks over the rows from row 0 down, the
// question after its last word, and every row comes back on Y.
TEST(RetryPrompt, ALongMessageIsShownWholeWrappedFromRow0) {
  const std::string message =
      "Open error SYMPTOMS: SYMPTOMS.DBF: version byte 0x72 is not a dBASE III table; repair "
      "it with: quelor-kb repair /home/someone/with/a/rather/long/path/.local/share/quelor";
  HeadlessBackend backend;
  Console console(backend);
  for (int row = 0; row < 4; ++row)
    console.screen.write(row, 0, "row " + std::to_string(row), 0x07);
  backend.keys({'Y'});
  EXPECT_TRUE(askRetry(console, message));
  const Screen& shown = backend.lastPresented();
  std::string joined;
  for (int row = 0; row < 3; ++row) {
    const std::string text = screenText(shown, row, 0, row, kCols - 1);
    joined += (joined.empty() ? "" : " ") + text.substr(0, text.find_last_not_of(' ') + 1);
  }
  EXPECT_EQ(joined, message + " Retry? (Y/N)");
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(screenText(console.screen, row, 0, row, 4), "row " + std::to_string(row));

  // A message that fits is one row; a word wider than a row goes on over the next.
  EXPECT_EQ(retryLines("Open error XREF: gone"),
            std::vector<std::string>{"Open error XREF: gone Retry? (Y/N)"});
  const std::vector<std::string> wide = retryLines(std::string(100, 'a'));
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0], std::string(80, 'a'));
  EXPECT_EQ(wide[1], std::string(20, 'a') + " Retry? (Y/N)");
}

}  // namespace
}  // namespace ql
