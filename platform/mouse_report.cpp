#include "platform/mouse_report.h"

#include <array>
#include <charconv>

namespace ql {
namespace {

// Button code bits: the low two bits and bits 6-7 name the button, 4/8/16 are Shift,
// Meta and Ctrl, and 32 marks motion.
constexpr int kModifierBits = 4 | 8 | 16;
constexpr int kMotionBit = 32;
constexpr int kLeftButton = 0;
constexpr int kWheelUp = 64;
constexpr int kWheelDown = 65;
// The older form's button code 3 means "released", whichever button it was.
constexpr int kX10Release = 3;

MouseReport fromCode(int code, int x, int y, bool pressed) {
  MouseReport r;
  r.motion = (code & kMotionBit) != 0;
  r.button = code & ~(kModifierBits | kMotionBit);
  r.pressed = pressed;
  r.col = x - 1;
  r.row = y - 1;
  return r;
}

}  // namespace

std::optional<MouseReport> parseSgrMouse(std::string_view body) {
  if (body.empty() || (body.back() != 'M' && body.back() != 'm')) return std::nullopt;
  const bool pressed = body.back() == 'M';
  body.remove_suffix(1);
  std::array<int, 3> numbers{};
  for (size_t i = 0; i < numbers.size(); ++i) {
    const char* end = body.data() + body.size();
    auto [next, ec] = std::from_chars(body.data(), end, numbers[i]);
    if (ec != std::errc() || next == body.data() || numbers[i] < 0) return std::nullopt;
    body.remove_prefix(static_cast<size_t>(next - body.data()));
    if (i + 1 < numbers.size()) {
      if (body.empty() || body.front() != ';') return std::nullopt;
      body.remove_prefix(1);
    }
  }
  if (!body.empty() || numbers[1] < 1 || numbers[2] < 1) return std::nullopt;
  return fromCode(numbers[0], numbers[1], numbers[2], pressed);
}

std::optional<MouseReport> parseX10Mouse(std::string_view body) {
  if (body.size() != 3) return std::nullopt;
  const int code = static_cast<unsigned char>(body[0]) - 32;
  const int x = static_cast<unsigned char>(body[1]) - 32;
  const int y = static_cast<unsigned char>(body[2]) - 32;
  if (code < 0 || x < 1 || y < 1) return std::nullopt;
  if ((code & ~(kModifierBits | kMotionBit)) == kX10Release)
    return fromCode(kLeftButton, x, y, false);
  return fromCode(code, x, y, true);
}

std::optional<MouseEvent> ClickTimer::event(const MouseReport& report, Clock::time_point now) {
  if (report.motion || !report.pressed) return std::nullopt;
  switch (report.button) {
    case kWheelUp:
      return MouseEvent{MouseEvent::Action::WheelUp, report.row, report.col};
    case kWheelDown:
      return MouseEvent{MouseEvent::Action::WheelDown, report.row, report.col};
    case kLeftButton:
      break;
    default:
      return std::nullopt;
  }
  const bool again = lastClick_ && now - *lastClick_ <= kDoubleClick && report.row == lastRow_ &&
                     report.col == lastCol_;
  if (again) {
    // A third press starts over as a click rather than opening twice.
    lastClick_.reset();
    return MouseEvent{MouseEvent::Action::DoubleClick, report.row, report.col};
  }
  lastClick_ = now;
  lastRow_ = report.row;
  lastCol_ = report.col;
  return MouseEvent{MouseEvent::Action::Click, report.row, report.col};
}

}  // namespace ql
