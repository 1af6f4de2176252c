// A picture drawn as coloured symbols into the 80 x 25 screen model, so it shows in
// any terminal (tmux included) and can be saved, restored and tested like text.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pcx/pcx_format.h"
#include "platform/screen.h"

namespace ql::pcx {

// The nearest of the 16 PC colours (by RGB distance).
uint8_t nearestPcColour(Rgb c);

// The cells a picture of width x height pixels takes: the most of the 80 x 25 screen
// with the picture's proportions, cells being twice as tall as wide (a 320 x 200
// picture takes all 80 x 25: 4 x 8 pixels a cell).
struct CellArea {
  int top, left, rows, cols;
};
CellArea pictureCells(int width, int height);

// Fills every cell of `screen`: the picture of `indices` (width x height, row by row) in
// `palette`'s colours, in the area pictureCells() gives, black around it.  Each cell is
// split in two halves, top and bottom or left and right, whichever shows the cell's
// pixels better, and each half gets the colour most of its pixels have: a blank, a full
// block or a half block, with a foreground of the 16 PC colours and a background of the
// first 8.  No line-drawing or shade symbols: the picture's shapes stay blocks that join
// from cell to cell, so lettering big enough for half cells stays readable.
// REQUIRES: indices.size() == width * height, width and height > 0.
void drawSymbols(const std::vector<uint8_t>& indices, int width, int height,
                 const std::array<Rgb, 256>& palette, Screen& screen);

}  // namespace ql::pcx
