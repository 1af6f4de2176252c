// Whether the terminal database describes a terminal type the program can draw on.  Asked
// before curses starts: a failed start loses a block of memory inside the library.
#pragma once

#include <string>

namespace ql::terminal {

enum class TerminalTypeFit {
  Usable,
  Unknown,             // the terminal database has no such type
  NoCursorAddressing,  // it cannot put the cursor at a row and column ("dumb", a printer)
};

TerminalTypeFit terminalTypeFit(const std::string& term, int fd);

}  // namespace ql::terminal
