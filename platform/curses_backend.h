// The real terminal as a Backend, on ncursesw: shows the 80 x 25 screen model (CP437
// glyphs as Unicode, PC colours mapped to what the terminal has) in the middle of the
// terminal, the screen's surround filling the rest, and reads keys and mouse reports
// through the key decoder.  Ctrl-Z (or SIGTSTP) suspends the program: the terminal is
// handed back to the shell, and on its return everything is drawn again.  Created by
// TerminalSession, which owns curses' life; this class only uses the current curses
// screen.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "platform/backend.h"
#include "platform/curses_colours.h"
#include "platform/key_decoder.h"
#include "platform/mouse_report.h"
#include "platform/mouse_reporting.h"
#include "platform/screen.h"

namespace ql {

// What the backend is given of the terminal TerminalSession set up.
struct CursesTerminal {
  int inFd = 0, outFd = 1;  // the terminal's descriptors
  curses::ColourDepth depth = curses::ColourDepth::Mono;
  Backend::PixelProtocol pixels = Backend::PixelProtocol::None;
  terminal::MouseReporting* mouse = nullptr;  // switched off while suspended; may be null
  // Stops the process until the shell continues it (terminal::stopProcess).
  std::function<void()> stopProcess;
};

class CursesBackend : public Backend {
 public:
  // REQUIRES: a current curses screen in raw, noecho, keypad mode; colours set up for
  // `terminal.depth`; `decoder` already learned.
  CursesBackend(CursesTerminal terminal, KeyDecoder decoder);

  // Blocks while the terminal is smaller than 80 x 25, showing why, until it grows
  // (then everything is redrawn) or Esc is pressed (throws Shutdown{0}).
  void present(const Screen& screen) override;
  // Waits in short slices so a termination signal is noticed (throws Shutdown{sig});
  // a terminal that went away counts as a hangup.
  int readKey(int timeoutMs) override;
  // The same, with mouse events on the screen (a report outside it gives nothing).
  Input readInput(int timeoutMs) override;
  void discardInput() override;
  // There is no speaker: the terminal bell stands in for every tone.
  void tone(int hz, int ms) override;
  void pause(int ms) override;
  bool colourCapable() const override { return term_.depth != curses::ColourDepth::Mono; }

  PixelProtocol pixelProtocol() const override { return term_.pixels; }
  bool writeRaw(std::string_view bytes) override;
  void invalidate() override { shownValid_ = false; }

  static bool bigEnough(int rows, int cols) { return rows >= kRows && cols >= kCols; }

 private:
  void waitUntilBigEnough();
  void showSizeMessage();
  void draw(const Screen& screen);
  void drawSurround(Cell cell);
  void putCell(int row, int col, Cell cell);
  void setCursorShown(bool on);
  std::optional<MouseEvent> onScreen(MouseReport report);
  void suspend();
  void takeNewSize();
  void throwIfSignalled() const;
  void throwIfHungUp() const;

  CursesTerminal term_;
  KeyDecoder decoder_;
  ClickTimer clicks_;

  std::array<Cell, kRows * kCols> shown_{};  // what the terminal shows now
  bool shownValid_ = false;
  int top_ = 0, left_ = 0;  // where the screen's top-left cell stands in the terminal
  Cell surroundShown_;
  Screen last_;  // the model last presented, for redraws
  bool hasLast_ = false;
  int cursorShown_ = -1;  // curs_set state, -1 before the first call
};

}  // namespace ql
