// Kept apart: <term.h> defines a macro for every capability name (tone, lines, bell ...),
// which must not reach any other code.
#include "platform/terminal_type.h"

#include "platform/curses_api.h"
// clang-format off
#include <term.h>
// clang-format on

namespace ql::terminal {

bool knownTerminalType(const std::string& term, int fd) {
  TERMINAL* saved = cur_term;
  int error = 0;
  const bool known = setupterm(term.c_str(), fd, &error) == OK;
  if (known) del_curterm(cur_term);
  set_curterm(saved);
  return known;
}

}  // namespace ql::terminal
