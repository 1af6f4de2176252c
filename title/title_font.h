// The small bitmap font with which the title picture writes its texts: 5 pixels wide and
// 8 high (7 above the baseline, 1 for descenders), printable ASCII only.
#pragma once

#include <array>

namespace ql::title {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 8;
// Pixels from the start of one character to the start of the next, before scaling.
constexpr int kGlyphAdvance = kGlyphWidth + 1;

// One row per string, '#' for a set pixel and '.' for a clear one.
using GlyphRows = std::array<const char*, kGlyphHeight>;

// The glyph of `c`, or nullptr when the font has none (the caller reports it).
const GlyphRows* findGlyph(char c);

}  // namespace ql::title
