#include "toolkit/attribute_paint.h"

#include <algorithm>
#include <array>

namespace ql {

namespace {

// Bright on the same colour: dimming would turn these into invisible text.
constexpr std::array<uint8_t, 8> kNeverDimmed = {0x08, 0x19, 0x2A, 0x3B, 0x4C, 0x5D, 0x6E, 0x7F};
constexpr uint8_t kIntensityBit = 0x08;
constexpr uint8_t kLeftAlone = 0x80;
constexpr ColourPair kShadowPair = "N+"_pair;

uint8_t brightened(uint8_t a) {
  if (a == kLeftAlone || (a & kIntensityBit)) return a;
  return static_cast<uint8_t>(a + kIntensityBit);
}

uint8_t dimmed(uint8_t a) {
  if (a == kLeftAlone || !(a & kIntensityBit)) return a;
  if (std::find(kNeverDimmed.begin(), kNeverDimmed.end(), a) != kNeverDimmed.end()) return a;
  return static_cast<uint8_t>(a - kIntensityBit);
}

template <typename Change>
void forEachCell(Screen& screen, Rect area, Change change) {
  // The coordinates are bytes, as the screen helpers have always taken them.
  const int t = static_cast<uint8_t>(area.top), l = static_cast<uint8_t>(area.left);
  const int b = static_cast<uint8_t>(area.bottom), r = static_cast<uint8_t>(area.right);
  const int lastRow = std::min(std::max(t, b), kRows - 1);
  const int lastCol = std::min(r, kCols - 1);
  for (int row = t; row <= lastRow; ++row)
    for (int col = l; col <= lastCol; ++col)
      screen.setAttr(row, col, change(screen.at(row, col).attr));
}

}  // namespace

void paintPair(Screen& screen, Rect area, ColourPair pair) {
  const uint8_t paint = pair.attribute();
  forEachCell(screen, area, [paint](uint8_t) { return paint; });
}

void brighten(Screen& screen, Rect area) { forEachCell(screen, area, brightened); }

void dim(Screen& screen, Rect area) { forEachCell(screen, area, dimmed); }

void paintShadow(Screen& screen, Rect w) {
  paintPair(screen, {w.top + 1, w.right + 1, w.bottom, w.right + 1}, kShadowPair);
  paintPair(screen, {w.bottom + 1, w.left + 2, w.bottom + 1, w.right + 1}, kShadowPair);
}

}  // namespace ql
