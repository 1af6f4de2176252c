// How a PC text attribute (foreground 0-15, background 0-7, blink) is shown by curses.
// Terminals differ: with 16 or more colours every (foreground, background) gets a pair;
// with 8, bright foregrounds become bold over 64 pairs; without colours, attributes
// become plain, reverse or bold text.
#pragma once

#include <cstdint>
#include <vector>

namespace ql::curses {

enum class ColourDepth { Mono, Eight, Sixteen };

ColourDepth chooseColourDepth(bool hasColours, int colours, int colourPairs);

// Curses' number of a PC colour (0-15).  The orders differ: PC 1 is blue and 4 red,
// curses 1 is red and 4 blue.  Bright colours are the curses colour + 8.
int cursesColour(int pc);

struct CellLook {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};
CellLook cellLook(uint8_t attr, ColourDepth depth);

// The pairs a depth uses, with curses foreground and background colours.
struct PairColours {
  int pair, fg, bg;
};
std::vector<PairColours> pairTable(ColourDepth depth);

// Starts colour on the current curses screen and defines the depth's pairs.
// REQUIRES: a current curses screen.
void setUpColours(ColourDepth depth);

}  // namespace ql::curses
