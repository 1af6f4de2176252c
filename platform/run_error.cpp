#include "platform/run_error.h"

#include "platform/keys.h"

namespace ql {

std::string retryLine(const std::string& message) {
  constexpr std::string_view kQuestion = " Retry? (Y/N)", kCut = "...";
  const size_t room = kCols - kQuestion.size();
  if (message.size() <= room) return message + std::string(kQuestion);
  // The start says what failed and the end why; the middle (a long name) gives way.
  const size_t keep = room - kCut.size(), head = (keep + 1) / 2;
  return message.substr(0, head) + std::string(kCut) +
         message.substr(message.size() - (keep - head)) + std::string(kQuestion);
}

bool askRetry(Console& console, const std::string& message) {
  std::string saved = console.screen.save(0, 0, 0, kCols - 1);
  bool cursor = console.screen.cursorVisible();
  const std::string line = retryLine(message);
  console.screen.write(0, 0, std::string(kCols, ' '), 0x07);
  console.screen.write(0, 0, line, 0x0F);
  console.screen.setCursorVisible(false);
  for (;;) {
    int k = console.waitKey();
    if (k == 'Y' || k == 'y') {
      console.screen.restore(0, 0, 0, kCols - 1, saved);
      console.screen.setCursorVisible(cursor);
      return true;
    }
    if (k == 'N' || k == 'n' || k == key::kEsc) throw ProgramAbort{message};
  }
}

}  // namespace ql
