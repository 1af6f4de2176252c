// What shows the screen model and delivers keys: the real terminal (ncursesw) or the
// headless backend of the tests.
#pragma once

#include <string_view>

#include "platform/mouse.h"
#include "platform/screen.h"

namespace ql {

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the model: only cells that changed since the last call are sent, and the
  // cursor is shown only when the model says so.
  virtual void present(const Screen& screen) = 0;

  // The next key, decoded to the program's key codes (platform/keys.h), waiting at
  // most `timeoutMs` milliseconds (negative: without limit).  -1 when none came.  Mouse
  // events that come meanwhile are dropped: this wait takes keys only.
  // Throws ql::Shutdown when the program must end (a signal; a test script ran out).
  virtual int readKey(int timeoutMs) = 0;

  // The next key or mouse event, as readKey() waits; an Input with neither when none
  // came.  A backend without a mouse answers keys only.
  virtual Input readInput(int timeoutMs) {
    const int k = readKey(timeoutMs);
    return Input::ofKey(k < 0 ? 0 : k);
  }

  // Drops whatever the terminal holds unread.
  virtual void discardInput() = 0;

  // A tone of `hz` hertz lasting about `ms` milliseconds.
  virtual void tone(int hz, int ms) = 0;

  // Holds a drawn animation frame on the display for `ms` milliseconds.
  virtual void pause(int ms) = 0;

  // Whether the display can show colours (false: the monochrome path).
  virtual bool colourCapable() const = 0;

  // --- graphics mode for the title picture
  // The terminal's pixel protocol, when it has one; otherwise pictures are drawn as
  // symbols into the screen model like any other screen.
  enum class PixelProtocol { None, Sixel, Kitty };
  virtual PixelProtocol pixelProtocol() const { return PixelProtocol::None; }
  // Sends bytes straight to the terminal (a picture in its pixel protocol), over
  // whatever is shown, from the screen's top-left cell (wherever the screen stands in a
  // larger terminal).  False when this backend has no terminal.
  virtual bool writeRaw(std::string_view bytes) {
    (void)bytes;
    return false;
  }
  // The next present() redraws every cell (after raw output has overwritten them).
  virtual void invalidate() {}
};

// Thrown out of a key wait when the program has to end at once: a termination signal
// on the real terminal, or the end of a test's key script.  main() catches it and runs
// the ordinary shutdown, so tables are closed and the terminal is restored.
struct Shutdown {
  int signal = 0;  // the signal number, or 0
};

}  // namespace ql
