// The mouse reports a terminal sends once mouse reporting is on (mouse_reporting.h), as
// the key decoder reads them: the SGR form "ESC [ < b ; x ; y M" (pressed) or "... m"
// (released), and the older form "ESC [ M" followed by three bytes, which terminals
// without the SGR form send.  A report becomes a MouseEvent here; the double click is
// found from the time between presses.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/mouse.h"

namespace ql {

// One report, as the terminal numbered it: `col` and `row` count from 0 across the
// whole terminal.
struct MouseReport {
  int button = 0;  // the button code with the modifier bits removed (64, 65: the wheel)
  bool pressed = true;
  bool motion = false;
  int row = 0, col = 0;
  bool operator==(const MouseReport&) const = default;
};

// The part of an SGR report after "ESC [ <": "b;x;yM" or "b;x;ym".  Nothing when it is
// not one.
std::optional<MouseReport> parseSgrMouse(std::string_view body);
// The three bytes after "ESC [ M": button + 32, column + 33, row + 33.
std::optional<MouseReport> parseX10Mouse(std::string_view body);

// Turns presses into clicks, double clicks and wheel turns.  A second press of the left
// button on the same cell within kDoubleClick of the first is a double click; releases,
// other buttons and motion give nothing.
class ClickTimer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDoubleClick{400};

  // `report` already moved to the screen model's cells.
  std::optional<MouseEvent> event(const MouseReport& report, Clock::time_point now);

 private:
  std::optional<Clock::time_point> lastClick_;
  int lastRow_ = -1, lastCol_ = -1;
};

}  // namespace ql
