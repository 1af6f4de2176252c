#include "platform/curses_colours.h"

#include <array>

#include "platform/curses_api.h"

namespace ql::curses {
namespace {

constexpr std::array<int, 8> kPcToCurses = {0, 4, 2, 6, 1, 5, 3, 7};

// Brightness order of the PC's eight base colours (black, blue, red, magenta, brown,
// green, cyan, white), which decides reverse video on a terminal without colours.
constexpr std::array<int, 8> kBrightnessRank = {0, 1, 5, 6, 2, 3, 4, 7};

int sixteenPair(int fg, int bg) { return 1 + bg * 16 + fg; }

// Pair 0 cannot be redefined and is light grey on black (assume_default_colors), so
// numbering by (7 - fg) puts exactly that combination on pair 0 and the rest on 1-63.
int eightPair(int cursesFg, int cursesBg) { return (7 - cursesFg) * 8 + cursesBg; }

}  // namespace

ColourDepth chooseColourDepth(bool hasColours, int colours, int colourPairs) {
  if (!hasColours) return ColourDepth::Mono;
  if (colours >= 16 && colourPairs > 128) return ColourDepth::Sixteen;
  if (colours >= 8 && colourPairs >= 64) return ColourDepth::Eight;
  return ColourDepth::Mono;
}

int cursesColour(int pc) { return kPcToCurses[pc & 7] + ((pc & 8) ? 8 : 0); }

CellLook cellLook(uint8_t attr, ColourDepth depth) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  CellLook look;
  look.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::Sixteen:
      look.pair = sixteenPair(fg, bg);
      break;
    case ColourDepth::Eight:
      look.pair = eightPair(cursesColour(fg & 7), cursesColour(bg));
      look.bold = (fg & 8) != 0;
      break;
    case ColourDepth::Mono:
      look.bold = (fg & 8) != 0;
      look.reverse = kBrightnessRank[bg] > kBrightnessRank[fg & 7];
      break;
  }
  return look;
}

std::vector<PairColours> pairTable(ColourDepth depth) {
  std::vector<PairColours> pairs;
  if (depth == ColourDepth::Sixteen) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        pairs.push_back({sixteenPair(fg, bg), cursesColour(fg), cursesColour(bg)});
  } else if (depth == ColourDepth::Eight) {
    for (int cf = 0; cf < 8; ++cf)
      for (int cb = 0; cb < 8; ++cb)
        if (eightPair(cf, cb) != 0) pairs.push_back({eightPair(cf, cb), cf, cb});
  }
  return pairs;
}

void setUpColours(ColourDepth depth) {
  if (depth == ColourDepth::Mono) return;
  start_color();
  if (depth == ColourDepth::Eight) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (const PairColours& p : pairTable(depth))
    init_pair(static_cast<short>(p.pair), static_cast<short>(p.fg), static_cast<short>(p.bg));
}

}  // namespace ql::curses
