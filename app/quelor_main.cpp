// The program on the real terminal.  The command line and the knowledge base's directory
// are settled first (app/launch.h); then the program runs there.  The terminal is handed
// back on every way out: the normal end, an abort at the error prompt, a fatal error and
// the termination signals (which end the key wait and unwind through the same path, so
// the tables are closed and their locks released first).
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/abort_advice.h"
#include "app/launch.h"
#include "app/program.h"
#include "db/database.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/run_error.h"
#include "platform/terminal_session.h"
#include "platform/terminal_signals.h"

int main(int argc, char** argv) {
  ql::Launch launch;
  if (const std::optional<int> status = ql::prepareLaunch(
          std::vector<std::string>(argv + 1, argv + argc), launch, std::cout, std::cerr))
    return *status;
  ql::ProgramOptions options;
  options.monochrome = launch.monochrome;
  ql::ProgramEnd end;
  int signal = 0;
  try {
    ql::TerminalOptions terminalOptions;
    terminalOptions.mouse = launch.mouse;
    ql::TerminalSession terminal(terminalOptions);
    {
      ql::Console console(terminal.backend());
      // By its whole name, so every message names the directory as the user knows it.
      ql::db::Database tables(launch.dataDir);
      end = ql::runProgram(console, tables, options);
    }
    terminal.end();
  } catch (const ql::Shutdown& s) {
    signal = s.signal;
  } catch (const ql::ProgramAbort& a) {
    std::cerr << ql::abortAdvice(a.reason, launch.dataDir);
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
