// What quelor settles before the program itself starts: the command line (--help,
// --version, a mistake) and the directory of the knowledge base, which becomes the
// working directory (the tables, title pictures and the colour cache are opened by
// plain file names).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ql {

struct Launch {
  bool monochrome = false;  // the text title and the monochrome scheme
  bool mouse = true;        // mouse reporting (--no-mouse: off)
  std::string dataDir;      // the knowledge base's directory, absolute
};

// `args` excludes the program name.  Returns the exit status when the program ends here,
// after writing what it had to say (help and version on `out`; mistakes and a missing
// knowledge base on `err`); otherwise nothing, with `launch` filled in and the working
// directory changed to the knowledge base's.
std::optional<int> prepareLaunch(const std::vector<std::string>& args, Launch& launch,
                                 std::ostream& out, std::ostream& err);

}  // namespace ql
