// The run time's own error handling for failures no procedure answers itself (a table
// or index file that cannot be opened): a prompt on row 0 naming the file and the
// reason, "Retry? (Y/N)".  Y retries; N ends the program.
#pragma once

#include <string>

#include "platform/console.h"

namespace ql {

// Thrown when the user ends the program at the run time's error prompt.  main() catches
// it, restores the terminal and prints the reason on stderr.
struct ProgramAbort {
  std::string reason;
};

// The prompt's line: "<message> Retry? (Y/N)", at most one row wide; a longer message
// keeps its start and its end, the middle shortened to "...".
std::string retryLine(const std::string& message);

// Shows "<message> Retry? (Y/N)" on row 0 and waits for Y or N (other keys are ignored).
// Returns true for Y (row 0 is put back); throws ProgramAbort for N or Esc.
bool askRetry(Console& console, const std::string& message);

}  // namespace ql
