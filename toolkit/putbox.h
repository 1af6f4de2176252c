// PUTBOX_: opens a window.  It saves the screen area the window will cover, clears it
// in the window's colour (at once, or growing from the centre), draws the frame and a
// centred title, sounds a tone, paints a drop shadow and leaves the colour and the
// cursor ready for writing inside.  The box handle it returns carries the coordinates
// and the saved screen; POPBOX_ (popbox.h) takes it back.  Windows nest: close them in
// the reverse order of opening.
//
// Box handle layout:
//   positions 1-2  top row of the saved area, two digits with a leading zero
//             3-4  left column
//             5-6  bottom row
//             7-8  right column
//             9-   the saved image as Screen::save returns it (character and
//                  attribute of every cell, row by row)
// The saved area is the window, or the window plus one row and column when a shadow
// is drawn, kept within the screen (a window reaching off the screen saves its part
// on it).
#pragma once

#include <string>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// The corners are the window's outer corners; the frame lies on them.  Options,
// each resolved with DEFAULT_ (a wrong type takes the default):
//   kolor      colour setting (default: the current one; "" means the current one)
//   border     0 no frame, 1 single, 2 double, 3 double sides, 4 double top and
//              bottom, 5 solid, 6 light shade, 7 medium shade, 8 dark shade
//              (default 1; any other value: no frame)
//   exploding  0 at once, 1 grows with pauses, 2 grows with shorter pauses (default 0)
//   shadowed   logical (default false); drawn only when br < 24 and rc < 79
//   tone       tone option (tone.h), default 0
//   title      text (default ""), cut to the interior width - 2, centred in the top
//              line between the style's connectors
// On return the current colour setting is `kolor` and the cursor is at (tr+1, lc+1).
std::string PUTBOX_(Runtime& rt, int tr, int lc, int br, int rc, const Value& kolor = Value(),
                    const Value& border = Value(), const Value& exploding = Value(),
                    const Value& shadowed = Value(), const Value& tone = Value(),
                    const Value& title = Value());

// The growing animation of PUTBOX_: clears ever larger rectangles around the window's
// centre in the current colour, showing each one (a short pause per step in modes 1
// and 2, mode 1 the slower; the whole stays well under 150 ms), then the whole
// rectangle.
void XPLODE(Runtime& rt, int tr, int lc, int br, int rc, int exploding);

}  // namespace ql
