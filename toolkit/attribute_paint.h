// Repainting the colours of a rectangle of the screen without touching its characters:
// window shadows, the menu bar, hot letters, colour samples.
//
// Rows run from `top` down to `bottom`, but the top row is always painted (a bottom
// above the top paints the top row alone); cells beyond the screen are skipped.
// Coordinates are taken as bytes (0-255), as the screen helpers have always taken them.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace ql {

// Every cell of the rectangle takes the attribute of `pair`.
void paintPair(Screen& screen, Rect area, ColourPair pair);

// Every foreground of the rectangle made bright (attribute 80 is left alone).
void brighten(Screen& screen, Rect area);
// Every foreground dimmed, except 80 and the bright-on-same-colour attributes
// 08 19 2A 3B 4C 5D 6E 7F, which dimming would make invisible.
void dim(Screen& screen, Rect area);

// The drop shadow of a window: the column right of it and the row below it, shifted
// two columns right, in dark grey on black.
void paintShadow(Screen& screen, Rect window);

}  // namespace ql
