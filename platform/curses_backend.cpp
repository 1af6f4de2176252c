#include "platform/curses_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/curses_api.h"
#include "platform/keys.h"
#include "platform/terminal_signals.h"

namespace ql {
namespace {

// Short enough that a termination signal ends the program without a noticeable delay.
constexpr int kWaitSliceMs = 100;

std::string sizeMessage(int rows, int cols) {
  return "Que-Lor needs a terminal of at least " + std::to_string(kCols) + " x " +
         std::to_string(kRows) + " (this one is " + std::to_string(cols) + " x " +
         std::to_string(rows) + "). Enlarge it, or press Esc to quit.";
}

// Splits `text` into lines of at most `width` columns, at blanks where possible.
std::vector<std::string> wrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end + 1;
    while (static_cast<int>(word.size()) > width) {  // a word wider than the terminal
      if (!line.empty()) lines.push_back(line);
      line.clear();
      lines.push_back(word.substr(0, static_cast<size_t>(width)));
      word.erase(0, static_cast<size_t>(width));
    }
    if (line.empty()) {
      line = word;
    } else if (static_cast<int>(line.size() + 1 + word.size()) <= width) {
      line += " " + word;
    } else {
      lines.push_back(std::move(line));
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

CursesBackend::CursesBackend(int inFd, int outFd, curses::ColourDepth depth, KeyDecoder decoder,
                             PixelProtocol pixels)
    : inFd_(inFd), outFd_(outFd), depth_(depth), decoder_(std::move(decoder)), pixels_(pixels) {}

void CursesBackend::present(const Screen& screen) {
  last_ = screen;
  hasLast_ = true;
  waitUntilBigEnough();
  draw(screen);
}

void CursesBackend::waitUntilBigEnough() {
  bool waited = false;
  while (!bigEnough(LINES, COLS)) {
    waited = true;
    showSizeMessage();
    throwIfSignalled();
    int k = decoder_.read(kWaitSliceMs);
    if (k == key::kEsc) throw Shutdown{0};
    if (k == KeyDecoder::kTimedOut) throwIfHungUp();
  }
  if (waited) shownValid_ = false;
}

void CursesBackend::showSizeMessage() {
  werase(stdscr);
  setCursorShown(false);
  int row = 0;
  for (const std::string& line : wrapWords(sizeMessage(LINES, COLS), COLS)) {
    if (row >= LINES) break;
    mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  }
  shownValid_ = false;
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesBackend::draw(const Screen& screen) {
  if (!shownValid_) {
    werase(stdscr);
    clearok(curscr, TRUE);  // the terminal may show anything: repaint it all
  }
  const auto& cells = screen.cells();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const size_t i = static_cast<size_t>(r * kCols + c);
      if (shownValid_ && cells[i] == shown_[i]) continue;
      putCell(r, c, cells[i]);
      shown_[i] = cells[i];
    }
  }
  shownValid_ = true;
  if (screen.cursorVisible()) {
    wmove(stdscr, screen.cursorRow(), screen.cursorCol());
    setCursorShown(true);
  } else {
    setCursorShown(false);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesBackend::putCell(int row, int col, Cell cell) {
  const curses::CellLook look = curses::cellLook(cell.attr, depth_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= A_REVERSE;
  const wchar_t glyph[2] = {static_cast<wchar_t>(cp437::kToUnicode[cell.ch]), L'\0'};
  cchar_t cc{};
  setcchar(&cc, glyph, attrs, static_cast<short>(look.pair), nullptr);
  // The bottom-right cell answers ERR (the cursor cannot move past it) but is drawn.
  mvwadd_wch(stdscr, row, col, &cc);
}

void CursesBackend::setCursorShown(bool on) {
  const int want = on ? 1 : 0;
  if (cursorShown_ == want) return;
  curs_set(want);
  cursorShown_ = want;
}

int CursesBackend::readKey(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    throwIfSignalled();
    int slice = kWaitSliceMs;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      slice = static_cast<int>(std::clamp<long long>(left.count(), 0, kWaitSliceMs));
    }
    const int k = decoder_.read(slice);
    if (k >= 0) return k;
    if (k == KeyDecoder::kResized && hasLast_) {
      waitUntilBigEnough();
      shownValid_ = false;
      draw(last_);
    }
    if (k == KeyDecoder::kTimedOut) throwIfHungUp();
    if (timeoutMs >= 0 && Clock::now() >= deadline) {
      throwIfSignalled();
      return -1;
    }
  }
}

void CursesBackend::discardInput() { flushinp(); }

void CursesBackend::tone(int hz, int ms) {
  if (hz > 0 && ms > 0) beep();
}

void CursesBackend::pause(int ms) {
  doupdate();
  if (ms > 0) napms(ms);
}

bool CursesBackend::writeRaw(std::string_view bytes) {
  doupdate();  // whatever curses still holds goes out before the raw bytes
  while (!bytes.empty()) {
    ssize_t n = ::write(outFd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void CursesBackend::throwIfSignalled() const {
  if (int sig = terminal::pendingSignal()) throw Shutdown{sig};
}

void CursesBackend::throwIfHungUp() const {
  pollfd p{inFd_, POLLIN, 0};
  if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) throw Shutdown{SIGHUP};
}

}  // namespace ql
