#include "platform/terminal_signals.h"

#include <unistd.h>

#include <array>
#include <csignal>

namespace ql::terminal {
namespace {

volatile std::sig_atomic_t gPending = 0;
volatile std::sig_atomic_t gStopRequested = 0;

constexpr std::array<int, 5> kCaught = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
std::array<struct sigaction, kCaught.size()> gPrevious{};
bool gInstalled = false;

extern "C" void recordSignal(int sig) {
  if (sig == SIGTSTP) {
    gStopRequested = 1;
  } else {
    gPending = sig;
  }
}

}  // namespace

void installSignalHandlers() {
  if (gInstalled) return;
  struct sigaction sa {};
  sa.sa_handler = recordSignal;
  sigemptyset(&sa.sa_mask);
  // File reads and writes under way carry on; the key wait notices the flag within one
  // of its short slices either way.
  sa.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kCaught.size(); ++i) sigaction(kCaught[i], &sa, &gPrevious[i]);
  gInstalled = true;
}

void restoreSignalHandlers() {
  if (!gInstalled) return;
  for (size_t i = 0; i < kCaught.size(); ++i) sigaction(kCaught[i], &gPrevious[i], nullptr);
  gInstalled = false;
}

int pendingSignal() { return gPending; }

void clearPendingSignal() { gPending = 0; }

bool takeStopRequest() {
  if (gStopRequested == 0) return false;
  gStopRequested = 0;
  return true;
}

void stopProcess() {
  struct sigaction stopping {
  }, previous{};
  stopping.sa_handler = SIG_DFL;
  sigemptyset(&stopping.sa_mask);
  sigaction(SIGTSTP, &stopping, &previous);
  sigset_t only{}, mask{};
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, &mask);
  // The whole process group, as the terminal's own Ctrl-Z would: a shell script that
  // started the program stops with it, so the shell sees the job stopped.  This process
  // stops here until it is continued.
  ::kill(0, SIGTSTP);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGTSTP, &previous, nullptr);
  gStopRequested = 0;
}

void exitBySignal(int sig) {
  std::signal(sig, SIG_DFL);
  std::raise(sig);
  _exit(128 + sig);  // only if the signal was blocked
}

}  // namespace ql::terminal
