// The real terminal as a Backend, on ncursesw: shows the 80 x 25 screen model (CP437
// glyphs as Unicode, PC colours mapped to what the terminal has) and reads keys through
// the key decoder.  Created by TerminalSession, which owns curses' life; this class
// only uses the current curses screen.
#pragma once

#include <array>
#include <string_view>

#include "platform/backend.h"
#include "platform/curses_colours.h"
#include "platform/key_decoder.h"
#include "platform/screen.h"

namespace ql {

class CursesBackend : public Backend {
 public:
  // REQUIRES: a current curses screen in raw, noecho, keypad mode; colours set up for
  // `depth`; `decoder` already learned.  `inFd`/`outFd` are the terminal's descriptors.
  CursesBackend(int inFd, int outFd, curses::ColourDepth depth, KeyDecoder decoder,
                PixelProtocol pixels);

  // Blocks while the terminal is smaller than 80 x 25, showing why, until it grows
  // (then everything is redrawn) or Esc is pressed (throws Shutdown{0}).
  void present(const Screen& screen) override;
  // Waits in short slices so a termination signal is noticed (throws Shutdown{sig});
  // a terminal that went away counts as a hangup.
  int readKey(int timeoutMs) override;
  void discardInput() override;
  // There is no speaker: the terminal bell stands in for every tone.
  void tone(int hz, int ms) override;
  void pause(int ms) override;
  bool colourCapable() const override { return depth_ != curses::ColourDepth::Mono; }

  PixelProtocol pixelProtocol() const override { return pixels_; }
  bool writeRaw(std::string_view bytes) override;
  void invalidate() override { shownValid_ = false; }

  static bool bigEnough(int rows, int cols) { return rows >= kRows && cols >= kCols; }

 private:
  void waitUntilBigEnough();
  void showSizeMessage();
  void draw(const Screen& screen);
  void putCell(int row, int col, Cell cell);
  void setCursorShown(bool on);
  void throwIfSignalled() const;
  void throwIfHungUp() const;

  int inFd_;
  int outFd_;
  curses::ColourDepth depth_;
  KeyDecoder decoder_;
  PixelProtocol pixels_;

  std::array<Cell, kRows * kCols> shown_{};  // what the terminal shows now
  bool shownValid_ = false;
  Screen last_;  // the model last presented, for redraws
  bool hasLast_ = false;
  int cursorShown_ = -1;  // curs_set state, -1 before the first call
};

}  // namespace ql
