// Termination signals while the terminal is in use.  The handlers only record the
// signal; the key wait notices it and throws ql::Shutdown, so the ordinary shutdown runs
// (tables closed, terminal restored) instead of the program dying mid-screen.
#pragma once

namespace ql::terminal {

// Catches SIGINT, SIGTERM, SIGHUP and SIGQUIT, and SIGTSTP (a stop asked for from
// outside), remembering the handlers they had.  Must run before curses starts: curses
// installs handlers of its own for signals that are still at their default, and those
// end or stop the program without our clean-up.
void installSignalHandlers();
// Puts back the handlers that installSignalHandlers() replaced.
void restoreSignalHandlers();

// The last termination signal caught, 0 when none.
int pendingSignal();
void clearPendingSignal();

// Whether SIGTSTP came since the last call: the key wait then suspends the program as
// Ctrl-Z does.
bool takeStopRequest();

// Stops the process group as the shell's job control expects (SIGTSTP with its default
// action) and returns once it is continued (fg).  The terminal must be handed back first.
void stopProcess();

// Ends the process the way the signal would have, now that the clean-up is done, so the
// parent sees the true cause.  Never returns.
[[noreturn]] void exitBySignal(int sig);

}  // namespace ql::terminal
