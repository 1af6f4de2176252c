#include "toolkit/native/attrib.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ql {

namespace {

uint8_t letterValue(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'W':
      return 7;
    case 'R':
      return 4;
    case 'B':
      return 1;
    case 'G':
      return 2;
    default:
      return 0;
  }
}

// Bright on the same colour: dimming would turn these into invisible text.
constexpr std::array<uint8_t, 8> kNeverDimmed = {0x08, 0x19, 0x2A, 0x3B, 0x4C, 0x5D, 0x6E, 0x7F};
constexpr uint8_t kIntensityBit = 0x08;
constexpr uint8_t kLeftAlone = 0x80;

uint8_t brightened(uint8_t a) {
  if (a == kLeftAlone || (a & kIntensityBit)) return a;
  return static_cast<uint8_t>(a + kIntensityBit);
}

uint8_t dimmed(uint8_t a) {
  if (a == kLeftAlone || !(a & kIntensityBit)) return a;
  if (std::find(kNeverDimmed.begin(), kNeverDimmed.end(), a) != kNeverDimmed.end()) return a;
  return static_cast<uint8_t>(a - kIntensityBit);
}

}  // namespace

uint8_t attribColourByte(std::string_view colour) {
  unsigned a = 0;  // unsigned: the sums wrap as the byte they end up in
  size_t i = 0;
  for (; i < colour.size() && colour[i] != '/' && colour[i] != ','; ++i) {
    if (colour[i] == '+')
      a += 8;
    else if (colour[i] == '*')
      a += 128;
    else
      a += letterValue(colour[i]);
  }
  if (i < colour.size() && colour[i] == '/') {
    for (++i; i < colour.size(); ++i) {
      if (colour[i] == '+' || colour[i] == '*') {
        a += 128;
        break;
      }
      a += 16u * letterValue(colour[i]);
    }
  }
  return static_cast<uint8_t>(a & 0xFF);
}

void ATTRIB_(Runtime& rt, int top, int left, int bottom, int right, const Value& colour) {
  enum class Mode { Paint, Brighten, Dim } mode;
  uint8_t paint = 0;
  if (colour.isLogical()) {
    mode = colour.log() ? Mode::Brighten : Mode::Dim;
  } else if (colour.isChar()) {
    mode = Mode::Paint;
    paint = attribColourByte(colour.str());
  } else {
    return;
  }

  // The coordinates are bytes, as the screen helpers have always taken them.
  const int t = static_cast<uint8_t>(top), l = static_cast<uint8_t>(left);
  const int b = static_cast<uint8_t>(bottom), r = static_cast<uint8_t>(right);
  Screen& screen = rt.screen;
  // The top row is always painted: a bottom above the top paints that row alone.
  const int lastRow = std::min(std::max(t, b), kRows - 1);
  const int lastCol = std::min(r, kCols - 1);
  for (int row = t; row <= lastRow; ++row) {
    for (int col = l; col <= lastCol; ++col) {
      const uint8_t now = screen.at(row, col).attr;
      switch (mode) {
        case Mode::Paint:
          screen.setAttr(row, col, paint);
          break;
        case Mode::Brighten:
          screen.setAttr(row, col, brightened(now));
          break;
        case Mode::Dim:
          screen.setAttr(row, col, dimmed(now));
          break;
      }
    }
  }
}

}  // namespace ql
