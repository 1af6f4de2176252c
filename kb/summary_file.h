// Where a summary for the veterinarian is written: the user's documents folder, in a
// file of its own named by the date and time (quelor-2025-03-04-1430.txt), never over
// one that is there already.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ql::kb {

// An environment variable's value; none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
// The process's own environment.
std::optional<std::string> processEnvironment(std::string_view name);

// The documents folder: XDG_DOCUMENTS_DIR when it is set; else the one named in the
// user's user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config) when that folder exists; else
// the home folder (HOME).  "" when none of them is known.
std::string documentsFolder(const EnvironmentLookup& env);

struct SummaryFile {
  std::string path;   // the file written
  std::string error;  // why nothing was written; "" on success
};

// Writes `text` to `folder`/quelor-YYYY-MM-DD-HHMM.txt, or with "-2", "-3" ... before
// ".txt" when that name is taken.  A file is never written over, and a file that could
// not be written whole is removed again.
SummaryFile writeSummaryFile(const std::string& folder, const std::tm& written,
                             std::string_view text);

}  // namespace ql::kb
