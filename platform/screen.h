// The PC text screen as a model: 80 x 25 cells of one code page 437 character byte
// and one attribute byte (background in bits 4-6, blink in bit 7, foreground in
// bits 0-3), a cursor, and the current colour setting.  Everything that draws
// writes here; a backend shows the model.  Coordinates outside the screen are
// clipped: nothing is ever written out of bounds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colour.h"

namespace ql {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr size_t kScreenImageSize = kRows * kCols * 2;  // 4000

// A rectangle of the screen by its corners, both included (a window's corners are the
// cells its frame lies on).
struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;
  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
  bool operator==(const Rect&) const = default;
};

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Frame characters in the order top-left, top, top-right, right, bottom-right,
// bottom, bottom-left, left.
using FrameChars = std::array<uint8_t, 8>;
constexpr FrameChars kSingleFrame = {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3};
constexpr FrameChars kDoubleFrame = {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA};

class Screen {
 public:
  Screen();

  // --- cells
  Cell at(int row, int col) const;  // a blank cell outside the screen
  void put(int row, int col, Cell c);
  void setAttr(int row, int col, uint8_t attr);
  const std::array<Cell, kRows * kCols>& cells() const { return cells_; }

  // --- colour setting: standard, enhanced, border, background, unselected
  // Changes only the pairs the setting gives ("W/B" changes the standard pair alone;
  // ",N/W" the enhanced alone).
  void setColour(const ColourSetting& setting);
  // Back to the screen layer's default "W/N,N/W,N/N,N/N,N/W".
  void resetColour();
  const ColourSetting& colour() const { return colour_; }  // all five pairs given
  uint8_t standardAttr() const { return attr(ColourSetting::kStandard); }
  uint8_t enhancedAttr() const { return attr(ColourSetting::kEnhanced); }

  // --- writing
  void write(int row, int col, std::string_view text, uint8_t attr);
  void say(int row, int col, std::string_view text) { write(row, col, text, standardAttr()); }
  void sayEnhanced(int row, int col, std::string_view text) {
    write(row, col, text, enhancedAttr());
  }
  // Writes from (row, col) on, wrapping from row to row, as console output does.
  void writeWrapping(int row, int col, std::string_view text, uint8_t attr);
  // Blanks in the standard colour.
  void clear(int top, int left, int bottom, int right);
  void clearAll();
  // Outline only; the interior is left as it is.
  void box(int top, int left, int bottom, int right, const FrameChars& frame, uint8_t attr);
  // Scrolls the rectangle by `rows` (positive: up); freed rows blank in the standard colour.
  void scroll(int top, int left, int bottom, int right, int rows);

  // --- saving and restoring: 2 bytes per cell (character, attribute), row by row.
  std::string save(int top, int left, int bottom, int right) const;
  void restore(int top, int left, int bottom, int right, std::string_view image);
  // A whole-screen image; a short image fills what it covers and leaves the rest.
  void restoreImage(std::string_view image);

  // --- cursor
  void setCursorVisible(bool on) { cursorOn_ = on; }
  bool cursorVisible() const { return cursorOn_; }
  void moveCursor(int row, int col);
  int cursorRow() const { return curRow_; }
  int cursorCol() const { return curCol_; }

  // --- the surround: what fills a terminal larger than the screen, around it
  // (the backdrop's tile, once the backdrop is painted).  A blank by default.
  void setSurround(Cell c);
  Cell surround() const { return surround_; }

  // Bumped on every change, so a backend can skip work when nothing changed.
  uint64_t generation() const { return generation_; }

  // Plain text of one row range (CP437 bytes), for tests and diagnostics.
  std::string text(int row, int left = 0, int right = kCols - 1) const;

 private:
  static bool inside(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
  }
  std::array<Cell, kRows * kCols> cells_;
  uint8_t attr(int place) const { return colour_.pair(place)->attribute(); }

  ColourSetting colour_;
  bool cursorOn_ = true;
  int curRow_ = 0, curCol_ = 0;
  Cell surround_;
  uint64_t generation_ = 0;
};

}  // namespace ql
