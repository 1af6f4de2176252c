#include "platform/mouse_reporting.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace ql::terminal {
namespace {

constexpr std::string_view kOn = "\033[?1000h\033[?1006h";
constexpr std::string_view kOff = "\033[?1006l\033[?1000l";

// A terminal that went away takes the modes with it: a failed write needs no answer.
void send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

void MouseReporting::on() {
  if (!wanted_ || on_) return;
  send(fd_, kOn);
  on_ = true;
}

void MouseReporting::off() {
  if (!on_) return;
  send(fd_, kOff);
  on_ = false;
}

}  // namespace ql::terminal
