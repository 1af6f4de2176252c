// The frame styles of windows: the eight characters of the outline, the pieces that
// bracket a title in the top line, and the divider a list window draws above its
// footer.  One table for every window of the program.
#pragma once

#include <array>

#include "platform/screen.h"

namespace ql {

enum class Frame {
  None,
  Single,
  Double,
  DoubleSides,      // single top and bottom, double sides
  DoubleTopBottom,  // double top and bottom, single sides
  Solid,
  LightShade,
  MediumShade,
  DarkShade,
};

struct FrameStyle {
  FrameChars outline;           // top-left, top, top-right, right, bottom-right, bottom, ...
  char titleLeft;               // written before a title in the top line
  char titleRight;              // and after it
  std::array<char, 3> divider;  // left end, middle, right end
};

// The style of a frame; nullptr for Frame::None.
const FrameStyle* frameStyle(Frame frame);

// A frame stored as a number (a help topic's BORDER field): 1 to 8 in the order of
// the enum after None; anything else is no frame.
Frame frameFromNumber(double number);

}  // namespace ql
