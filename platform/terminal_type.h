// Whether the terminal database describes a terminal type.  Asked before curses starts:
// a failed start loses a block of memory inside the library.
#pragma once

#include <string>

namespace ql::terminal {

bool knownTerminalType(const std::string& term, int fd);

}  // namespace ql::terminal
