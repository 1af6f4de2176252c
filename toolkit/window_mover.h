// The move-and-resize mode of a list window (Alt-M): the arrow keys move the window,
// PgUp grows it up and to the left, PgDn shrinks it from the top and the left, Home
// zooms it to the whole screen, End goes back from the zoom or to its first place;
// Enter or Esc ends the mode.  A move that cannot be made beeps.  The window is drawn
// empty, with the mode's labels, while it moves.
#pragma once

#include <functional>
#include <string>

#include "platform/console.h"

namespace ql {

// Where a list window stands and where it stood.
struct WindowPlace {
  Rect frame;       // now
  Rect first;       // when the list opened: End goes back there
  Rect beforeZoom;  // End after a zoom goes back there
  bool zoomed = false;
  int minInnerWidth = 0;  // the interior width when the list opened: a shrink keeps it
  int innerWidth() const { return frame.right - frame.left - 1; }
};

struct MoverLooks {
  ColourSetting colour;  // the window's colour setting
  bool shadow = false;
  bool heading = false;  // the list has a heading (two rows)
  // Draws the window's frame, divider and title for the place's current frame.
  std::function<void()> drawFrame;
};

// Runs the mode until Enter or Esc.  `screenUnder` is the whole screen as it was
// before the window opened: it shows around the window as it moves.
void moveAndResize(Console& console, WindowPlace& place, const std::string& screenUnder,
                   const MoverLooks& looks);

}  // namespace ql
