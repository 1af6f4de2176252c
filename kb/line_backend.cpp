#include "kb/line_backend.h"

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

int LineBackend::readKey(int timeoutMs) {
  // A limited wait must not block on a console that has nothing to say.
  if (timeoutMs >= 0) return -1;
  if (eof_) throw Shutdown{};
  std::string line;
  if (!std::getline(in_, line)) {
    eof_ = true;
    return 'Q';
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.empty() ? key::kEnter : static_cast<unsigned char>(line[0]);
}

}  // namespace ql::kb
