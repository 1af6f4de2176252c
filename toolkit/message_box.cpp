#include "toolkit/message_box.h"

#include "toolkit/restore_guards.h"
#include "toolkit/wrapped_text.h"

namespace ql {

namespace {

Window openMessage(Console& console, Rect frame, std::string_view text, const WindowOptions& look) {
  console.screen.setCursorVisible(false);
  Window window(console, frame, look);
  // Keys typed ahead must not answer a question the user has not seen yet.
  console.keyboard.clear();
  const Rect f = window.frame();
  if (f.top == f.bottom)
    showWrappedText(console.screen, {f.top, f.left + 1, f.top, f.right - 1}, text);
  else
    showWrappedText(console.screen, {f.top + 1, f.left + 1, f.bottom - 1, f.right - 1}, text);
  return window;
}

// Shows the message until a key is pressed, then closes it: the key.
int messageKey(Console& console, Rect frame, std::string_view text, const WindowOptions& look) {
  Screen& screen = console.screen;
  ColourGuard colour(screen);
  CursorStateGuard cursor(screen);
  CursorPositionGuard position(screen);
  Window window = openMessage(console, frame, text, look);
  const int k = console.waitKey();
  window.close(look.animation);
  return k;
}

}  // namespace

bool askYesNo(Console& console, Rect frame, std::string_view text, const WindowOptions& look) {
  const int k = messageKey(console, frame, text, look);
  return k == 'Y' || k == 'y';
}

void tellUser(Console& console, Rect frame, std::string_view text, const WindowOptions& look) {
  messageKey(console, frame, text, look);
}

Window showNotice(Console& console, Rect frame, std::string_view text, const WindowOptions& look) {
  Screen& screen = console.screen;
  ColourGuard colour(screen);
  CursorStateGuard cursor(screen);
  CursorPositionGuard position(screen);
  return openMessage(console, frame, text, look);
}

}  // namespace ql
