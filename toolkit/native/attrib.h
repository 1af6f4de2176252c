// ATTRIB_: repaints the attribute bytes of a rectangle of the screen without touching
// the characters (window shadows, the menu bar, hot letters, colour samples).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// The attribute byte of one colour pair as ATTRIB_ reads it, starting from 0:
//   foreground, up to "/", "," or the end: W 7, R 4, B 1, G 2, any other character 0
//     (upper or lower case), "+" adds 8, "*" adds 128;
//   background, after a "/": 16 times each letter's value; "+" or "*" adds 128 and
//     ends the parse.
// "N+" -> 08, "W+/B" -> 1F, "GR+/BG" -> 3E, "N/W" -> 70.  Sums wrap as a byte.
uint8_t attribColourByte(std::string_view colour);

// `colour` is a text holding one colour pair, or a logical (intensity mode):
//   text:  every attribute becomes attribColourByte(colour);
//   true:  the foreground of every attribute is made bright (80 is left alone);
//   false: the foreground is dimmed, except 80 and the bright-on-same-colour
//          attributes 08 19 2A 3B 4C 5D 6E 7F, which dimming would make invisible.
// Any other type paints nothing.  Coordinates are taken as unsigned bytes; the rows
// top, then each following row while row <= bottom (so a bottom above top paints the
// top row alone), columns left..right.  Cells beyond the screen are skipped.
void ATTRIB_(Runtime& rt, int top, int left, int bottom, int right, const Value& colour);

}  // namespace ql
