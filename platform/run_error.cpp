#include "platform/run_error.h"

#include "platform/keys.h"

namespace ql {

std::vector<std::string> retryLines(const std::string& message) {
  const std::string text = message + " Retry? (Y/N)";
  const size_t width = kCols;
  std::vector<std::string> rows;
  size_t at = 0;
  while (at < text.size()) {
    while (rows.size() > 0 && at < text.size() && text[at] == ' ') ++at;  // no row starts blank
    size_t end = std::min(text.size(), at + width);
    if (end < text.size()) {
      // Break after the last blank that fits; a word wider than the row breaks where it must.
      const size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > at) end = blank;
    }
    rows.push_back(text.substr(at, end - at));
    at = end;
  }
  return rows;
}

bool askRetry(Console& console, const std::string& message) {
  const std::vector<std::string> rows = retryLines(message);
  const int bottom = std::min(static_cast<int>(rows.size()), kRows) - 1;
  const std::string saved = console.screen.save(0, 0, bottom, kCols - 1);
  const bool cursor = console.screen.cursorVisible();
  for (int row = 0; row <= bottom; ++row) {
    console.screen.write(row, 0, std::string(kCols, ' '), 0x07);
    console.screen.write(row, 0, rows[static_cast<size_t>(row)], 0x0F);
  }
  console.screen.setCursorVisible(false);
  for (;;) {
    int k = console.waitKey();
    if (k == 'Y' || k == 'y') {
      console.screen.restore(0, 0, bottom, kCols - 1, saved);
      console.screen.setCursorVisible(cursor);
      return true;
    }
    if (k == 'N' || k == 'n' || k == key::kEsc) throw ProgramAbort{message};
  }
}

}  // namespace ql
