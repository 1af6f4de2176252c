#include "kb/line_backend.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace ql::kb {

void LineBackend::present(const Screen& screen) {
  if (screen.generation() == shown_) return;
  shown_ = screen.generation();
  bool any = false;
  for (int r = 0; r < kRows; ++r) {
    std::string row = screen.text(r);
    const size_t end = row.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    if (!any) out_ << '\n';
    any = true;
    out_ << cp437::toUtf8(row.substr(0, end + 1)) << '\n';
  }
  out_ << std::flush;
}

namespace {

// The terminal's modes while a key is read: each key as it is pressed, not echoed; the
// modes it had come back on every way out.
class KeyAtATime {
 public:
  explicit KeyAtATime(int fd) : fd_(fd), ok_(::tcgetattr(fd, &saved_) == 0) {
    if (!ok_) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ok_ = ::tcsetattr(fd_, TCSANOW, &raw) == 0;
  }
  ~KeyAtATime() {
    if (ok_) ::tcsetattr(fd_, TCSANOW, &saved_);
  }
  KeyAtATime(const KeyAtATime&) = delete;
  KeyAtATime& operator=(const KeyAtATime&) = delete;
  bool ok() const { return ok_; }

 private:
  int fd_;
  termios saved_{};
  bool ok_;
};

}  // namespace

int LineBackend::keyFromTerminal() {
  KeyAtATime keys(terminalFd_);
  unsigned char c = 0;
  ssize_t n;
  do {
    n = ::read(terminalFd_, &c, 1);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return -2;
  // A key that sends several bytes (an arrow, F1) is one key: what follows at once goes.
  ::tcflush(terminalFd_, TCIFLUSH);
  return c == '\n' || c == '\r' ? key::kEnter : c;
}

int LineBackend::readKey(int timeoutMs) {
  // A limited wait must not block on a console that has nothing to say.
  if (timeoutMs >= 0) return -1;
  if (eof_) throw Shutdown{};
  if (terminalFd_ >= 0 && ::isatty(terminalFd_)) {
    const int k = keyFromTerminal();
    if (k != -2) return k;
    eof_ = true;
    return 'Q';
  }
  std::string line;
  if (!std::getline(in_, line)) {
    eof_ = true;
    return 'Q';
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.empty() ? key::kEnter : static_cast<unsigned char>(line[0]);
}

}  // namespace ql::kb
