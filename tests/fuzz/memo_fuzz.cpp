// Any bytes as a memo text, shown through the display of wrapped text and the line function:
// no crash, nothing written outside the rectangle, every line within its width.
// The first byte picks the rectangle, so narrow, wide and off-screen ones are all tried.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/screen.h"
#include "toolkit/wrapped_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ql::operator""_colours;
  if (size == 0) return 0;
  const int shape = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const int top = shape % 7 - 2, left = shape % 13 - 4;
  const int bottom = top + shape % 5 + 1, right = left + shape % 90;

  ql::Screen screen;
  for (int r = 0; r < ql::kRows; ++r)
    for (int c = 0; c < ql::kCols; ++c) screen.put(r, c, ql::Cell{'#', 0x01});
  screen.setColour("W/B"_colours);
  ql::showWrappedText(screen, {top, left, bottom, right}, text);
  for (int r = 0; r < ql::kRows; ++r)
    for (int c = 0; c < ql::kCols; ++c) {
      const bool inside = r >= top && r <= bottom && c >= left && c <= right;
      if (inside != (screen.at(r, c).attr == 0x17)) std::abort();
    }

  const int width = shape % 80 + 1;
  for (const std::string& line : ql::wrapText(text, width))
    if (line.size() > static_cast<size_t>(width)) std::abort();
  for (int n = 0; n <= 3; ++n)
    if (ql::wrappedLine(text, n, width).size() != static_cast<size_t>(width)) std::abort();
  return 0;
}
