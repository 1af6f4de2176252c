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

// Fills every cell of `screen` with the picture of `indices` (width x height, row by
// row) in `palette`'s colours, scaled to the whole screen.  Each cell gets a CP437
// block, half block, shade, line or blank, with a foreground of the 16 PC colours and
// a background of the first 8.
// REQUIRES: indices.size() == width * height, width and height > 0.
void drawSymbols(const std::vector<uint8_t>& indices, int width, int height,
                 const std::array<Rgb, 256>& palette, Screen& screen);

}  // namespace ql::pcx
