// The real terminal's life: start (signal handlers first, then a UTF-8 character type,
// curses in raw mode, colours, keys, the graphics check, mouse reporting), the backend
// it feeds, and the end that puts the terminal back.  The end runs from the destructor, from end(),
// and from the terminate handler, so no way out leaves the terminal in the program's modes.
//
//   int status = 0;
//   try { ql::TerminalSession term; ql::Console console(term.backend()); run(console); }
//   catch (const ql::Shutdown& s) { ... s.signal ... }
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/curses_colours.h"
#include "platform/terminal_graphics.h"

namespace ql {

struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TerminalOptions {
  int inFd = 0;
  int outFd = 1;
  std::string term;  // terminal type; empty: $TERM
  // What decides the pixel protocol; empty: read from the environment and, when that
  // settles nothing, the terminal's reply to a Primary Device Attributes query.
  std::optional<terminal::GraphicsClues> graphicsClues;
  int deviceQueryTimeoutMs = 200;
  bool mouse = true;  // mouse reporting on (--no-mouse: off)
  // How Ctrl-Z stops the process once the terminal is handed back; empty: SIGTSTP, as
  // the shell's job control expects.
  std::function<void()> stopProcess;
};

class TerminalSession {
 public:
  // Throws TerminalError (with nothing left changed) when the descriptors are not a
  // terminal, or the terminal type (TERM) is unknown or cannot address the cursor.
  explicit TerminalSession(const TerminalOptions& options = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Puts the terminal back (mouse reporting, screen, cursor, keypad, tty modes, signal
  // handlers).
  // Safe to call more than once; the backend must not be used afterwards.
  void end();

  Backend& backend();
  curses::ColourDepth colourDepth() const;

 private:
  void startModes(const TerminalOptions& options);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql
