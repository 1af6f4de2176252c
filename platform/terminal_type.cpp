// Kept apart: <term.h> defines a macro for every capability name (tone, lines, bell ...),
// which must not reach any other code.
#include "platform/terminal_type.h"

#include "platform/curses_api.h"
// clang-format off
#include <term.h>
// clang-format on

namespace ql::terminal {

TerminalTypeFit terminalTypeFit(const std::string& term, int fd) {
  TERMINAL* saved = cur_term;
  int error = 0;
  if (setupterm(term.c_str(), fd, &error) != OK) {
    set_curterm(saved);
    return TerminalTypeFit::Unknown;
  }
  // Without cursor addressing every row would be drawn over the last one.
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
  del_curterm(cur_term);
  set_curterm(saved);
  return addressable ? TerminalTypeFit::Usable : TerminalTypeFit::NoCursorAddressing;
}

}  // namespace ql::terminal
