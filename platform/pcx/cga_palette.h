// The 16 colours of the PC's CGA adapter and text screen, and the colours a CGA
// 320 x 200 picture's four pixel values stand for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pcx/pcx_format.h"

namespace ql::pcx {

// Colour number 0-15 (bit 0 blue, bit 1 green, bit 2 red, bit 3 intensity) to RGB, as
// the IBM colour monitor shows them (6 is brown, not dark yellow).
extern const std::array<Rgb, 16> kPcColours;

// The colour numbers of pixel values 0-3 of a 2-bit picture, read from header bytes
// 16 and 19: the background is the upper nibble of byte 16; byte 19 picks the set for
// values 1-3 with bit 7 (set: colour burst off, the adapter's mode-5 set), bit 6 (the
// cyan/magenta/grey palette instead of green/red/brown) and bit 5 (bright).
std::array<uint8_t, 4> cgaColourNumbers(uint8_t byte16, uint8_t byte19);

// Palette indices as opaque RGBA pixels (4 bytes each), the form chafa draws from.
std::vector<uint8_t> rgbaPixels(const std::vector<uint8_t>& indices,
                                const std::array<Rgb, 256>& palette);

}  // namespace ql::pcx
