#include "platform/pcx/symbol_picture.h"

#include <algorithm>

#include "platform/pcx/cga_palette.h"

namespace ql::pcx {

namespace {

constexpr uint8_t kBlank = 0x20, kFull = 0xDB, kUpper = 0xDF, kLower = 0xDC, kLeft = 0xDD,
                  kRight = 0xDE;
constexpr int kColours = 16;
constexpr int kBackgrounds = 8;  // the PC shows only the dim colours behind a symbol

// How many pixels of each PC colour one half of a cell holds.
using Counts = std::array<int, kColours>;

struct Half {
  int colour = 0;
  int wrong = 0;  // pixels of the half that are not of `colour`
};

// The colour of most pixels; on a tie not the background, so a line of half a cell's
// width (a frame) stays.
Half majority(const Counts& counts, int background) {
  Half h;
  h.colour = background;
  int total = 0;
  for (int c = 0; c < kColours; ++c) {
    total += counts[c];
    const bool more = counts[c] > counts[h.colour];
    const bool inkOnATie =
        c != background && h.colour == background && counts[c] > 0 && counts[c] == counts[h.colour];
    if (more || inkOnATie) h.colour = c;
  }
  h.wrong = total - counts[h.colour];
  return h;
}

// The cell of two halves: `first` (top or left) and `second` (bottom or right).
Cell twoHalves(Half first, Half second, int firstPixels, int secondPixels, bool across) {
  const uint8_t firstGlyph = across ? kUpper : kLeft, secondGlyph = across ? kLower : kRight;
  if (first.colour == second.colour)
    return first.colour < kBackgrounds ? Cell{kBlank, static_cast<uint8_t>(first.colour << 4)}
                                       : Cell{kFull, static_cast<uint8_t>(first.colour)};
  // The bright colour takes the foreground.  Two bright colours: the half with fewer
  // pixels is shown in its dim form, so the shape stays.
  if (second.colour >= kBackgrounds && first.colour >= kBackgrounds) {
    if (firstPixels - first.wrong < secondPixels - second.wrong)
      first.colour -= kBackgrounds;
    else
      second.colour -= kBackgrounds;
  }
  if (second.colour < kBackgrounds)
    return Cell{firstGlyph, static_cast<uint8_t>(second.colour << 4 | first.colour)};
  return Cell{secondGlyph, static_cast<uint8_t>(first.colour << 4 | second.colour)};
}

}  // namespace

uint8_t nearestPcColour(Rgb c) {
  uint8_t best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < kPcColours.size(); ++i) {
    const Rgb& p = kPcColours[i];
    const int dr = c.r - p.r, dg = c.g - p.g, db = c.b - p.b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<uint8_t>(i);
    }
  }
  return best;
}

CellArea pictureCells(int width, int height) {
  // In half cells, which are square: the picture's width against twice its rows.
  int cols = kCols;
  int rows = static_cast<int>((static_cast<long long>(kCols) * height + width) / (2LL * width));
  if (rows > kRows) {
    rows = kRows;
    cols = static_cast<int>((2LL * kRows * width + height / 2) / height);
  }
  rows = std::clamp(rows, 1, kRows);
  cols = std::clamp(cols, 1, kCols);
  return {(kRows - rows) / 2, (kCols - cols) / 2, rows, cols};
}

void drawSymbols(const std::vector<uint8_t>& indices, int width, int height,
                 const std::array<Rgb, 256>& palette, Screen& screen) {
  std::array<uint8_t, 256> pcColour;
  for (size_t i = 0; i < palette.size(); ++i) pcColour[i] = nearestPcColour(palette[i]);

  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) screen.put(r, c, Cell{kBlank, 0x00});

  const int background = pcColour[0];
  const CellArea area = pictureCells(width, height);
  for (int row = 0; row < area.rows; ++row) {
    const int y0 = static_cast<int>(static_cast<long long>(row) * height / area.rows);
    const int y1 = static_cast<int>(static_cast<long long>(row + 1) * height / area.rows);
    const int yMid = (y0 + y1 + 1) / 2;
    for (int col = 0; col < area.cols; ++col) {
      const int x0 = static_cast<int>(static_cast<long long>(col) * width / area.cols);
      const int x1 = static_cast<int>(static_cast<long long>(col + 1) * width / area.cols);
      const int xMid = (x0 + x1 + 1) / 2;
      Counts top{}, bottom{}, left{}, right{};
      for (int y = y0; y < std::max(y1, y0 + 1); ++y)
        for (int x = x0; x < std::max(x1, x0 + 1); ++x) {
          const int colour = pcColour[indices[static_cast<size_t>(y) * width + x]];
          ++(y < yMid ? top : bottom)[colour];
          ++(x < xMid ? left : right)[colour];
        }
      const Half t = majority(top, background), b = majority(bottom, background),
                 l = majority(left, background), rt = majority(right, background);
      const int topPixels = (yMid - y0) * (x1 - x0), bottomPixels = (y1 - yMid) * (x1 - x0);
      const int leftPixels = (xMid - x0) * (y1 - y0), rightPixels = (x1 - xMid) * (y1 - y0);
      // Top and bottom halves unless left and right show the cell better: half cells
      // are square, so rows of them draw most shapes.
      const Cell cell = l.wrong + rt.wrong < t.wrong + b.wrong
                            ? twoHalves(l, rt, leftPixels, rightPixels, false)
                            : twoHalves(t, b, topPixels, bottomPixels, true);
      screen.put(area.top + row, area.left + col, cell);
    }
  }
}

}  // namespace ql::pcx
