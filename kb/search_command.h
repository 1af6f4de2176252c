// quelor-kb search DIR [--ailments] [--json] TEXT: the word search of the lists' "/" key
// from the command line, for scripts and for checking the knowledge base: the ranked
// matches of TEXT among the symptoms (or the ailments), each with its number,
// description, score and the words it matched, and how each typed word was read.
// --json prints a list of objects with "number", "description", "score" and "matched",
// best first.  Exit status 0 (with or without a match), 1 when the knowledge base cannot
// be read, 2 on a usage error.  Nothing is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ql::kb {

// `args`: what follows "search".
int runSearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr char kSearchUsage[] = "quelor-kb search DIR [--ailments] [--json] TEXT";

}  // namespace ql::kb
