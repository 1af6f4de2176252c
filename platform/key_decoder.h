// Turns what curses reads from the terminal into the program's key codes
// (platform/keys.h).  The codes curses gives the Ctrl-modified keys are handed out at
// run time and differ between terminal descriptions, so they are looked up by their
// capability names once the terminal is known; sequences that some terminals send but
// their description lacks (Home/End from inside tmux, Ctrl keys under TERM=screen, arrows
// from a terminal that ignores keypad mode) are taught to curses only where the
// description leaves them unused.  Mouse reports are read whole here (mouse_report.h),
// and Ctrl-Z, which the terminal's raw mode hands over as a character, asks for a suspend.
#pragma once

#include <map>

#include "platform/mouse_report.h"

namespace ql {

class KeyDecoder {
 public:
  // read() and decode() answers other than key codes.
  static constexpr int kTimedOut = -1;
  static constexpr int kUnmapped = -2;  // a key the program has no code for
  static constexpr int kResized = -3;   // the terminal changed its size
  static constexpr int kMouse = -4;     // a mouse report came
  static constexpr int kSuspend = -5;   // Ctrl-Z: stop the program until the shell continues it

  struct Decoded {
    int code = kTimedOut;  // a key code, or one of the answers above
    MouseReport mouse;     // for kMouse
  };

  // Looks up and defines the extended keys on the current curses screen, and takes the
  // start of a mouse report away from curses, which would answer it as a key of its own
  // and leave the rest of the report as typed characters.
  // REQUIRES: a current curses screen with keypad mode on.
  void learn();

  // The program's code for one key read: `functionKey` when curses gave one of its key
  // codes (`ch`), otherwise `ch` is the character typed.
  int decode(bool functionKey, unsigned ch) const;

  // Reads one key from the current screen's standard window, waiting at most
  // `timeoutMs` (0: no wait).  An escape sequence the terminal description does not
  // know is swallowed whole (kUnmapped) instead of arriving as Esc and stray characters.
  Decoded read(int timeoutMs) const;

 private:
  Decoded afterEscape() const;
  std::map<unsigned, int> extended_;  // curses code -> program code
};

}  // namespace ql
