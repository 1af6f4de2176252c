// The program on the real terminal.  One optional argument ("/M").  The terminal is
// handed back on every way out: the normal end, a run-time abort, a fatal error and the
// termination signals (which end the key wait and unwind through the same path, so the
// tables are closed and their locks released first).
#include <cstdio>
#include <exception>
#include <string>

#include "app/quelor1.h"
#include "platform/backend.h"
#include "platform/run_error.h"
#include "platform/runtime.h"
#include "platform/terminal_session.h"
#include "platform/terminal_signals.h"

int main(int argc, char** argv) {
  const ql::Value cmdline = argc > 1 ? ql::Value(std::string(argv[1])) : ql::Value();
  ql::ProgramEnd end;
  int signal = 0;
  try {
    ql::TerminalSession terminal;
    {
      ql::Runtime rt(terminal.backend(), ".");
      end = ql::QUELOR1(rt, cmdline);
    }
    terminal.end();
  } catch (const ql::Shutdown& s) {
    signal = s.signal;
  } catch (const ql::ProgramAbort& a) {
    std::fprintf(stderr, "quelor: %s\n", a.reason.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quelor: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "quelor: unexpected failure\n");
    return 1;
  }
  if (signal != 0) ql::terminal::exitBySignal(signal);

  switch (end.reason) {
    case ql::ProgramEnd::Reason::TooFewHandles:
      // The screen is handed back, so the message is written again where it stays.
      for (const std::string& line : end.console) std::printf("%s\n", line.c_str());
      return 1;
    case ql::ProgramEnd::Reason::InitFailed:
      std::fprintf(stderr, "quelor: the knowledge base could not be opened\n");
      return 1;
    case ql::ProgramEnd::Reason::Normal:
      break;
  }
  return 0;
}
