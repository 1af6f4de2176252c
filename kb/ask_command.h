// quelor-kb ask DIR [--json] [--signs N,N,...] [--text] TEXT: "Describe the problem"
// from the command line, for scripts and for measuring: the phrases of TEXT with the
// sign each found and the next candidates, the first ten ailments with their scores,
// and how soon to see a veterinarian with the reason, as the screen shows them.
// --signs ranks the signs given by number instead of reading a text; --json prints one
// JSON object; --text prints the summary for the veterinarian.  Exit status 0 (with or
// without an answer), 1 when the knowledge base cannot be read, 2 on a usage error.
// Nothing is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ql::kb {

// `args`: what follows "ask".
int runAskCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr char kAskUsage[] = "quelor-kb ask DIR [--json] [--signs N,N,...] [--text] TEXT";

}  // namespace ql::kb
