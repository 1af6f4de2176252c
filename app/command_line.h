// The command line of quelor, taken apart without side effects: what to do (run, show
// the help or the version, or refuse a mistake) and the settings for the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql {

struct CommandLine {
  enum class Action {
    Run,
    Help,     // --help: the usage on stdout, exit 0
    Version,  // --version: the version on stdout, exit 0
    Mistake,  // an unknown option or a missing value: `problem` and the usage on stderr, exit 2
  };
  Action action = Action::Run;
  // The program's one optional argument as the main procedure takes it: "/M" for the
  // monochrome scheme and the text title (given as /M in any letter case, -m or --mono);
  // a word that is no option is handed on as it is and has no effect, as it always had.
  std::string argument;
  std::string dataDir;  // --data DIR / -d DIR; empty when not given
  bool mouse = true;    // false: --no-mouse
  std::string problem;  // what was wrong, for Action::Mistake
};

// `args` excludes the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text of --help.  `userCopy` and `installed` name the directories of the last step
// of the data search as this system has them ("" when unknown).
std::string usageText(std::string_view userCopy, std::string_view installed);

// The one line of --version.
std::string versionText();

}  // namespace ql
