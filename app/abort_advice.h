// What quelor writes on stderr after the user gave up at the run time's "Retry? (Y/N)"
// prompt (a table or index that cannot be opened): the reason, and the command that
// rebuilds the indexes of the directory in use, ready to paste.
#pragma once

#include <string>

namespace ql {

// Lines, each ending in a newline.  `dataDir` is the directory the program worked in.
std::string abortAdvice(const std::string& reason, const std::string& dataDir);

// `path` as one shell word: as it is when it needs no quoting, else in single quotes.
std::string shellWord(const std::string& path);

}  // namespace ql
