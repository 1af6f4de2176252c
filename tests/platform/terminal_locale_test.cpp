// The character type the terminal needs, taken without disturbing number formatting.
#include "platform/terminal_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace ql {
namespace {

// Run in a child process: the locale and the environment belong to the whole process.
TEST(TerminalLocale, CLocaleFallsBackToUtf8CharacterTypeOnly) {
  EXPECT_EXIT(
      {
        setenv("LC_ALL", "C", 1);
        bool ok = terminal::ensureUtf8Ctype() && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 &&
                  std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") == 0;
        _exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ql
