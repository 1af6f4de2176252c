// Mouse input as the program sees it: a click, a double click or a turn of the wheel on
// one cell of the 80 x 25 screen.  Screens that take the mouse (menus, lists and views)
// read Input, which is either a key or one of these; every other key wait reads keys
// only, so a click there does nothing.
#pragma once

#include <optional>

namespace ql {

struct MouseEvent {
  enum class Action {
    Click,        // the left button pressed
    DoubleClick,  // pressed again on the same cell soon after a click
    WheelUp,
    WheelDown,
  };
  Action action = Action::Click;
  int row = 0, col = 0;  // a cell of the screen model
  bool operator==(const MouseEvent&) const = default;
};

// One thing from the keyboard or the mouse.
struct Input {
  int key = 0;  // a key code (platform/keys.h); 0 for a mouse event or when nothing came
  std::optional<MouseEvent> mouse;

  static Input ofKey(int k) { return Input{k, std::nullopt}; }
  static Input ofMouse(MouseEvent m) { return Input{0, m}; }
  bool operator==(const Input&) const = default;
};

}  // namespace ql
