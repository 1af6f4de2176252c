#include "platform/terminal_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/curses_api.h"
#include "platform/curses_backend.h"
#include "platform/key_decoder.h"
#include "platform/mouse_reporting.h"
#include "platform/terminal_locale.h"
#include "platform/terminal_signals.h"
#include "platform/terminal_type.h"

namespace ql {
namespace {

// A lone Esc is delivered after this long; the default (1 s) makes Esc feel dead.
constexpr int kEscDelayMs = 25;

TerminalSession* gActive = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;

// An exception nobody caught must not leave the terminal in the alternate screen with
// the cursor hidden.
[[noreturn]] void endTerminalThenTerminate() {
  if (gActive != nullptr) gActive->end();
  if (gPreviousTerminate != nullptr) gPreviousTerminate();
  std::abort();
}

FILE* openDuplicate(int fd, const char* mode) {
  int copy = ::dup(fd);
  if (copy < 0) return nullptr;
  FILE* f = ::fdopen(copy, mode);
  if (f == nullptr) ::close(copy);
  return f;
}

}  // namespace

struct TerminalSession::Impl {
  FILE* in = nullptr;
  FILE* out = nullptr;
  SCREEN* screen = nullptr;
  curses::ColourDepth depth = curses::ColourDepth::Mono;
  std::unique_ptr<terminal::MouseReporting> mouse;
  std::unique_ptr<CursesBackend> backend;

  void closeFiles() {
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
    in = out = nullptr;
  }
};

TerminalSession::TerminalSession(const TerminalOptions& options) : impl_(std::make_unique<Impl>()) {
  if (!::isatty(options.inFd) || !::isatty(options.outFd))
    throw TerminalError("Que-Lor must be run in a terminal");
  std::string term = options.term;
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    term = env != nullptr ? env : "";
  }
  if (term.empty()) throw TerminalError("TERM is not set: the terminal type is unknown");

  terminal::installSignalHandlers();  // before curses, which would install its own
  terminal::clearPendingSignal();
  terminal::ensureUtf8Ctype();

  impl_->in = openDuplicate(options.inFd, "r");
  impl_->out = openDuplicate(options.outFd, "w");
  const terminal::TerminalTypeFit fit = terminal::terminalTypeFit(term, options.outFd);
  if (impl_->in != nullptr && impl_->out != nullptr && fit == terminal::TerminalTypeFit::Usable)
    impl_->screen = newterm(term.c_str(), impl_->out, impl_->in);
  if (impl_->screen == nullptr) {
    impl_->closeFiles();
    terminal::restoreSignalHandlers();
    if (fit == terminal::TerminalTypeFit::NoCursorAddressing)
      throw TerminalError("the terminal type \"" + term +
                          "\" (TERM) cannot put the cursor where it is wanted, which the "
                          "screen needs; run quelor in a terminal that can, such as "
                          "TERM=xterm-256color");
    throw TerminalError("cannot use the terminal type \"" + term + "\" (TERM)");
  }
  try {
    startModes(options);
  } catch (...) {
    end();
    throw;
  }
  gActive = this;
  gPreviousTerminate = std::set_terminate(endTerminalThenTerminate);
}

void TerminalSession::startModes(const TerminalOptions& options) {
  set_term(impl_->screen);
  raw();  // Ctrl-C is a key (the abort key is off), not a signal
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscDelayMs);

  impl_->depth = curses::chooseColourDepth(has_colors(), tigetnum("colors"), tigetnum("pairs"));
  curses::setUpColours(impl_->depth);

  KeyDecoder decoder;
  decoder.learn();

  terminal::GraphicsClues clues =
      options.graphicsClues ? *options.graphicsClues : terminal::cluesFromEnvironment();
  if (terminal::needsDeviceQuery(clues))
    clues.deviceAttributes =
        terminal::queryDeviceAttributes(options.inFd, options.outFd, options.deviceQueryTimeoutMs);

  impl_->mouse = std::make_unique<terminal::MouseReporting>(options.outFd, options.mouse);
  CursesTerminal term;
  term.inFd = options.inFd;
  term.outFd = options.outFd;
  term.depth = impl_->depth;
  term.pixels = terminal::choosePixelProtocol(clues);
  term.mouse = impl_->mouse.get();
  term.stopProcess = options.stopProcess ? options.stopProcess : terminal::stopProcess;
  impl_->backend = std::make_unique<CursesBackend>(std::move(term), std::move(decoder));
  impl_->mouse->on();
}

TerminalSession::~TerminalSession() { end(); }

void TerminalSession::end() {
  if (!impl_ || impl_->screen == nullptr) return;
  set_term(impl_->screen);
  if (impl_->mouse) impl_->mouse->off();
  endwin();
  delscreen(impl_->screen);
  impl_->screen = nullptr;
  impl_->backend.reset();
  impl_->mouse.reset();
  impl_->closeFiles();
  terminal::restoreSignalHandlers();
  if (gActive == this) {
    gActive = nullptr;
    std::set_terminate(gPreviousTerminate);
  }
}

Backend& TerminalSession::backend() { return *impl_->backend; }

curses::ColourDepth TerminalSession::colourDepth() const { return impl_->depth; }

}  // namespace ql
