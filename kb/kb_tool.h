// The maintainer's tool quelor-kb:
//   quelor-kb build [--keep-config] SRC DIR   tables, indexes and title files from SRC
//   quelor-kb repair [--from KB] DIR          makes every damaged or missing file
//                                             good (kb/repair.h)
//   quelor-kb reindex DIR                     rebuilds the seven index files, then
//                                             the index of the emergency flags
//   quelor-kb check DIR                       verifies indexes and content
//   quelor-kb ask DIR [options] TEXT          what an owner's description may point
//                                             to, and how soon (kb/ask_command.h)
//   quelor-kb search DIR [options] TEXT       the word search of "/" (kb/search_command.h)
// Exit status 0 on success, 1 on a fault, 2 on a usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ql::kb {

// `args` excludes the program name.  Keys for a retry notice are read from `in`, whose
// descriptor `terminalFd` is (-1: none): on a terminal any key answers at once.
int runKbTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, int terminalFd = -1);

}  // namespace ql::kb
