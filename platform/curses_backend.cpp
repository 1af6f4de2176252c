#include "platform/curses_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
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

CursesBackend::CursesBackend(CursesTerminal terminal, KeyDecoder decoder)
    : term_(std::move(terminal)), decoder_(std::move(decoder)) {}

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
    const int k = decoder_.read(kWaitSliceMs).code;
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
  // A larger terminal shows the screen in its middle.
  const int top = std::max(LINES - kRows, 0) / 2;
  const int left = std::max(COLS - kCols, 0) / 2;
  if (top != top_ || left != left_) shownValid_ = false;
  top_ = top;
  left_ = left;
  if (!shownValid_) {
    werase(stdscr);
    clearok(curscr, TRUE);  // the terminal may show anything: repaint it all
  }
  if (!shownValid_ || screen.surround() != surroundShown_) drawSurround(screen.surround());
  const auto& cells = screen.cells();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const size_t i = static_cast<size_t>(r * kCols + c);
      if (shownValid_ && cells[i] == shown_[i]) continue;
      putCell(top_ + r, left_ + c, cells[i]);
      shown_[i] = cells[i];
    }
  }
  shownValid_ = true;
  if (screen.cursorVisible()) {
    wmove(stdscr, top_ + screen.cursorRow(), left_ + screen.cursorCol());
    setCursorShown(true);
  } else {
    setCursorShown(false);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesBackend::drawSurround(Cell cell) {
  surroundShown_ = cell;
  if (LINES == kRows && COLS == kCols) return;
  for (int r = 0; r < LINES; ++r) {
    const bool besideOnly = r >= top_ && r < top_ + kRows;
    for (int c = 0; c < COLS; ++c) {
      if (besideOnly && c == left_) c = left_ + kCols;  // the screen's own cells
      if (c < COLS) putCell(r, c, cell);
    }
  }
}

void CursesBackend::putCell(int row, int col, Cell cell) {
  const curses::CellLook look = curses::cellLook(cell.attr, term_.depth);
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
    int wait = timeoutMs;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      wait = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    const Input in = readInput(wait);
    if (!in.mouse) return in.key != 0 ? in.key : -1;
    if (timeoutMs >= 0 && Clock::now() >= deadline) return -1;
  }
}

Input CursesBackend::readInput(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    throwIfSignalled();
    if (terminal::takeStopRequest()) suspend();
    int slice = kWaitSliceMs;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      slice = static_cast<int>(std::clamp<long long>(left.count(), 0, kWaitSliceMs));
    }
    const KeyDecoder::Decoded d = decoder_.read(slice);
    if (d.code >= 0) return Input::ofKey(d.code);
    if (d.code == KeyDecoder::kMouse) {
      if (std::optional<MouseEvent> e = onScreen(d.mouse)) return Input::ofMouse(*e);
    }
    if (d.code == KeyDecoder::kSuspend) suspend();
    if (d.code == KeyDecoder::kResized && hasLast_) {
      waitUntilBigEnough();
      shownValid_ = false;
      draw(last_);
    }
    if (d.code == KeyDecoder::kTimedOut) throwIfHungUp();
    if (timeoutMs >= 0 && Clock::now() >= deadline) {
      throwIfSignalled();
      return {};
    }
  }
}

std::optional<MouseEvent> CursesBackend::onScreen(MouseReport report) {
  report.row -= top_;
  report.col -= left_;
  // Around the screen there is nothing to click.
  if (report.row < 0 || report.row >= kRows || report.col < 0 || report.col >= kCols)
    return std::nullopt;
  return clicks_.event(report, ClickTimer::Clock::now());
}

void CursesBackend::suspend() {
  // The terminal as the shell had it, exactly as at the end of the program.
  if (term_.mouse != nullptr) term_.mouse->off();
  endwin();
  if (term_.stopProcess) term_.stopProcess();
  // Continued: the next update takes the program's modes back; the terminal shows what
  // the shell left there, and may have changed its size meanwhile.
  if (term_.mouse != nullptr) term_.mouse->on();
  takeNewSize();
  shownValid_ = false;
  cursorShown_ = -1;
  if (!hasLast_) {
    doupdate();
    return;
  }
  waitUntilBigEnough();
  draw(last_);
}

void CursesBackend::takeNewSize() {
  winsize ws{};
  if (::ioctl(term_.outFd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
  if (ws.ws_row != LINES || ws.ws_col != COLS) resizeterm(ws.ws_row, ws.ws_col);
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
  const std::string origin =
      "\033[" + std::to_string(top_ + 1) + ";" + std::to_string(left_ + 1) + "H";
  std::string out = origin + std::string(bytes);
  std::string_view rest = out;
  while (!rest.empty()) {
    ssize_t n = ::write(term_.outFd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void CursesBackend::throwIfSignalled() const {
  if (int sig = terminal::pendingSignal()) throw Shutdown{sig};
}

void CursesBackend::throwIfHungUp() const {
  pollfd p{term_.inFd, POLLIN, 0};
  if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) throw Shutdown{SIGHUP};
}

}  // namespace ql
