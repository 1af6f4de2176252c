// Glyphs for a picture drawn in text cells: the code page 437 byte that shows a Unicode
// symbol best when the PC has no exact form of it.
#pragma once

#include <cstdint>

namespace ql::pcx {

// The CP437 byte of `cp`; otherwise, for the Unicode block elements (eighths, quadrants),
// the nearest of blank, full block, the four half blocks and the three shades by the ink
// in each quarter of the cell; anything else is a blank.
uint8_t cp437Glyph(char32_t cp);

}  // namespace ql::pcx
