#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace ql {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, EveryFormOfTheOptionsAndTheMistakes) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string argument;  // what the main procedure gets
    std::string dataDir;
    std::string problem;  // a part of it, for mistakes
  } cases[] = {
      {{}, Action::Run, "", "", ""},
      // The DOS-style switch, whole and in any case; -m and --mono say the same.
      {{"/M"}, Action::Run, "/M", "", ""},
      {{"/m"}, Action::Run, "/M", "", ""},
      {{"-m"}, Action::Run, "/M", "", ""},
      {{"--mono"}, Action::Run, "/M", "", ""},
      {{"--mono", "/m"}, Action::Run, "/M", "", ""},
      // Any other word is handed on and has no effect, as before.
      {{"/MONO"}, Action::Run, "/MONO", "", ""},
      {{"--", "-m"}, Action::Run, "-m", "", ""},
      {{"-"}, Action::Run, "-", "", ""},
      {{"--data", "/srv/kb"}, Action::Run, "", "/srv/kb", ""},
      {{"-d", "kb"}, Action::Run, "", "kb", ""},
      {{"--data=/srv/kb", "-m"}, Action::Run, "/M", "/srv/kb", ""},
      {{"-dkb"}, Action::Run, "", "kb", ""},
      {{"-d", "a", "-d", "b"}, Action::Run, "", "b", ""},
      {{"--help"}, Action::Help, "", "", ""},
      {{"-h", "/M"}, Action::Help, "/M", "", ""},
      {{"--version"}, Action::Version, "", "", ""},
      {{"--version", "--help"}, Action::Help, "", "", ""},
      {{"--bogus"}, Action::Mistake, "", "", "unknown option --bogus"},
      {{"-x"}, Action::Mistake, "", "", "unknown option -x"},
      {{"--help", "--bogus"}, Action::Mistake, "", "", "unknown option --bogus"},
      {{"--data"}, Action::Mistake, "", "", "--data needs a directory"},
      {{"-d"}, Action::Mistake, "", "", "--data needs a directory"},
      {{"--data="}, Action::Mistake, "", "", "--data needs a directory"},
      {{"-d", ""}, Action::Mistake, "", "", "--data needs a directory"},
      {{"/M", "kb"}, Action::Mistake, "", "", "too many arguments: kb"},
      {{"--no-mouse", "/M"}, Action::Run, "/M", "", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " [" + a + "]";
    const CommandLine cl = parseCommandLine(c.args);
    EXPECT_EQ(cl.action, c.action) << shown;
    if (c.action == Action::Mistake) {
      EXPECT_NE(cl.problem.find(c.problem), std::string::npos) << shown << ": " << cl.problem;
      continue;
    }
    EXPECT_EQ(cl.argument, c.argument) << shown;
    EXPECT_EQ(cl.dataDir, c.dataDir) << shown;
    EXPECT_EQ(cl.mouse, c.args.empty() || c.args[0] != "--no-mouse") << shown;
  }
}

TEST(CommandLine, UsageNamesTheOptionsTheKeysAndTheSearchOrderWithThisSystemsDirectories) {
  const std::string usage = usageText("/home/u/.local/share/quelor", "/usr/share/quelor");
  for (const char* part :
       {"--data DIR", "--mono", "/M", "--no-mouse", "--help", "--version", "F1", "Ctrl-PgUp",
        "Ctrl-Z", "QUELOR_DATA", "current directory", "$XDG_DATA_HOME/quelor",
        "/home/u/.local/share/quelor", "/usr/share/quelor", "CONFIG.DBF", "quelor-kb repair DIR"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  // It fits a terminal of 80 columns (the directories of this system aside).
  std::istringstream lines(usageText("", ""));
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(usageText("", "").find("Installed:"), std::string::npos);
  EXPECT_EQ(versionText().rfind("quelor ", 0), 0u) << versionText();
}

}  // namespace
}  // namespace ql
