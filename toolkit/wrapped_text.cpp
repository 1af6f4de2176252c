#include "toolkit/wrapped_text.h"

#include <algorithm>

#include "toolkit/window.h"

namespace ql {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kSoftReturn = '\x8D';  // a memo editor's own wrap: CR with its top bit set
constexpr char kTab = '\t';

// The text cut at its hard line breaks, soft breaks turned into blanks and tabs
// expanded.
std::vector<std::string> hardLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& line = lines.back();
    if (c == kSoftReturn && i + 1 < text.size() && text[i + 1] == kLineFeed) {
      line.push_back(' ');
      ++i;
    } else if (c == kCarriageReturn) {
      if (i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
      lines.emplace_back();
    } else if (c == kLineFeed) {
      lines.emplace_back();
    } else if (c == kTab) {
      line.append(kWrapTabWidth - line.size() % kWrapTabWidth, ' ');
    } else {
      line.push_back(c);
    }
  }
  return lines;
}

// Appends `line` wrapped to `width` to `out`.
void wrapLine(const std::string& line, size_t width, std::vector<std::string>& out) {
  if (line.size() <= width) {
    out.push_back(line);
    return;
  }
  size_t pos = 0;
  while (pos < line.size()) {
    if (line.size() - pos <= width) {
      out.push_back(line.substr(pos));
      break;
    }
    size_t end = pos + width;  // first character that does not fit
    size_t next = end;
    if (line[end] != ' ') {
      // Break after the last word that fits: at a blank that follows some non-blank.
      size_t blank = line.rfind(' ', end - 1);
      const bool wordBefore =
          blank != std::string::npos && blank > pos && line.find_first_not_of(' ', pos) < blank;
      if (wordBefore) {
        end = blank;
        next = blank;
      }
    }
    out.push_back(line.substr(pos, end - pos));
    pos = line.find_first_not_of(' ', next);
    if (pos == std::string::npos) break;  // only blanks were left: no extra line
  }
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
  std::vector<std::string> out;
  if (width < 1) return out;
  for (const std::string& line : hardLines(text)) wrapLine(line, static_cast<size_t>(width), out);
  return out;
}

std::string wrappedLine(std::string_view text, int n, int width) {
  if (width < 1) return {};
  std::string line;
  const std::vector<std::string> lines = wrapText(text, width);
  if (n >= 1 && static_cast<size_t>(n) <= lines.size()) line = lines[static_cast<size_t>(n) - 1];
  line.resize(static_cast<size_t>(width), ' ');
  return line;
}

void showWrappedText(Screen& screen, Rect area, std::string_view text) {
  const auto [top, left, bottom, right] = onScreenReach(area);
  // Only the part of the rectangle on the screen is ever drawn.
  const int firstRow = std::max(top, 0), lastRow = std::min(bottom, kRows - 1);
  const int firstCol = std::max(left, 0), lastCol = std::min(right, kCols - 1);
  if (firstRow > lastRow || firstCol > lastCol) return;
  const int width = right - left + 1;
  const std::vector<std::string> lines = wrapText(text, width);
  const uint8_t attr = screen.standardAttr();
  for (int row = firstRow; row <= lastRow; ++row) {
    const size_t index = static_cast<size_t>(row - top);
    std::string line = index < lines.size() ? lines[index] : std::string();
    line.resize(static_cast<size_t>(width), ' ');
    screen.write(row, firstCol,
                 std::string_view(line).substr(static_cast<size_t>(firstCol - left),
                                               static_cast<size_t>(lastCol - firstCol + 1)),
                 attr);
  }
}

}  // namespace ql
