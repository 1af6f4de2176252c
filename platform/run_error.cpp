#include "platform/run_error.h"

#include "platform/keys.h"

namespace ql {

bool askRetry(Runtime& rt, const std::string& message) {
  std::string saved = rt.screen.save(0, 0, 0, kCols - 1);
  bool cursor = rt.screen.cursorVisible();
  std::string line = message + " Retry? (Y/N)";
  if (line.size() > static_cast<size_t>(kCols)) line = line.substr(line.size() - kCols);
  rt.screen.write(0, 0, std::string(kCols, ' '), 0x07);
  rt.screen.write(0, 0, line, 0x0F);
  rt.screen.setCursorVisible(false);
  for (;;) {
    int k = rt.waitKey();
    if (k == 'Y' || k == 'y') {
      rt.screen.restore(0, 0, 0, kCols - 1, saved);
      rt.screen.setCursorVisible(cursor);
      return true;
    }
    if (k == 'N' || k == 'n' || k == key::kEsc) throw ProgramAbort{message};
  }
}

}  // namespace ql
