#include "platform/pcx/block_glyphs.h"

#include <array>

#include "platform/cp437.h"

namespace ql::pcx {

namespace {

// Ink in the quarters of a cell, in eighths of the quarter: top-left, top-right,
// bottom-left, bottom-right.
using Ink = std::array<int, 4>;

constexpr char32_t kBlockFirst = 0x2580;
// U+2580 to U+259F in order.
constexpr std::array<Ink, 32> kBlockInk = {{
    {8, 8, 0, 0},  // upper half
    {0, 0, 2, 2},  // lower eighths: 1/8 .. 7/8
    {0, 0, 4, 4}, {0, 0, 6, 6}, {0, 0, 8, 8}, {2, 2, 8, 8}, {4, 4, 8, 8},
    {6, 6, 8, 8}, {8, 8, 8, 8},  // full block
    {8, 6, 8, 6},                // left eighths: 7/8 .. 1/8
    {8, 4, 8, 4}, {8, 2, 8, 2}, {8, 0, 8, 0}, {6, 0, 6, 0}, {4, 0, 4, 0},
    {2, 0, 2, 0}, {0, 8, 0, 8},                // right half
    {2, 2, 2, 2},                              // light, medium, dark shade
    {4, 4, 4, 4}, {6, 6, 6, 6}, {2, 2, 0, 0},  // upper eighth
    {0, 2, 0, 2},                              // right eighth
    {0, 0, 8, 0},                              // quadrants
    {0, 0, 0, 8}, {8, 0, 0, 0}, {8, 0, 8, 8}, {8, 0, 0, 8}, {8, 8, 8, 0},
    {8, 8, 0, 8}, {0, 8, 0, 0}, {0, 8, 8, 0}, {0, 8, 8, 8},
}};

struct Candidate {
  uint8_t glyph;
  Ink ink;
};
// Blank first, so that a thin sliver (an eighth) is dropped rather than shaded.
constexpr std::array<Candidate, 9> kCandidates = {{
    {0x20, {0, 0, 0, 0}},
    {0xDB, {8, 8, 8, 8}},
    {0xDF, {8, 8, 0, 0}},
    {0xDC, {0, 0, 8, 8}},
    {0xDD, {8, 0, 8, 0}},
    {0xDE, {0, 8, 0, 8}},
    {0xB0, {2, 2, 2, 2}},
    {0xB1, {4, 4, 4, 4}},
    {0xB2, {6, 6, 6, 6}},
}};

}  // namespace

uint8_t cp437Glyph(char32_t cp) {
  if (int b = cp437::fromUnicode(cp); b >= 0) return static_cast<uint8_t>(b);
  if (cp < kBlockFirst || cp >= kBlockFirst + kBlockInk.size()) return 0x20;
  const Ink& ink = kBlockInk[cp - kBlockFirst];
  uint8_t best = 0x20;
  int bestError = 1 << 30;
  for (const Candidate& c : kCandidates) {
    int error = 0;
    for (size_t q = 0; q < 4; ++q) error += (ink[q] - c.ink[q]) * (ink[q] - c.ink[q]);
    if (error < bestError) {
      bestError = error;
      best = c.glyph;
    }
  }
  return best;
}

}  // namespace ql::pcx
