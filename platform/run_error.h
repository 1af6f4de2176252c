// The run time's own error handling for failures no procedure answers itself (a table,
// memo or index file that is damaged or missing): a prompt from row 0 naming the file,
// what is wrong with it in full and, where the caller knows it, the command that repairs
// it, then "Retry? (Y/N)".  Y retries; N ends the program.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace ql {

// Thrown when the user ends the program at the run time's error prompt.  main() catches
// it, restores the terminal and prints the reason on stderr.
struct ProgramAbort {
  std::string reason;
};

// The prompt's rows: "<message> Retry? (Y/N)" wrapped at blanks into rows of at most the
// screen's width, from row 0 down; nothing of the message is left out (a word wider than
// a row, such as a long path, goes on over the next).
std::vector<std::string> retryLines(const std::string& message);

// Shows the prompt and waits for Y or N (other keys are ignored).  Returns true for Y
// (the rows it covered are put back); throws ProgramAbort for N or Esc.
bool askRetry(Console& console, const std::string& message);

}  // namespace ql
