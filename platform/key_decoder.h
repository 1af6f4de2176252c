// Turns what curses reads from the terminal into the program's key codes
// (platform/keys.h).  The codes curses gives the Ctrl-modified keys are handed out at
// run time and differ between terminal descriptions, so they are looked up by their
// capability names once the terminal is known; sequences that some terminals send but
// their description lacks (Home/End from inside tmux, Ctrl keys under TERM=screen, arrows
// from a terminal that ignores keypad mode) are taught to curses only where the
// description leaves them unused.
#pragma once

#include <map>

namespace ql {

class KeyDecoder {
 public:
  // read() and decode() answers other than key codes.
  static constexpr int kTimedOut = -1;
  static constexpr int kUnmapped = -2;  // a key the program has no code for
  static constexpr int kResized = -3;   // the terminal changed its size

  // Looks up and defines the extended keys on the current curses screen.
  // REQUIRES: a current curses screen with keypad mode on.
  void learn();

  // The program's code for one result of wget_wch: `functionKey` when it answered
  // KEY_CODE_YES, `ch` the code or character it gave.
  int decode(bool functionKey, unsigned ch) const;

  // Reads one key from the current screen's standard window, waiting at most
  // `timeoutMs` (0: no wait).  An escape sequence the terminal description does not
  // know is swallowed whole (kUnmapped) instead of arriving as Esc and stray characters.
  int read(int timeoutMs) const;

 private:
  int afterEscape() const;
  std::map<unsigned, int> extended_;  // curses code -> program code
};

}  // namespace ql
