// The tiled background behind the menus: medium-shade tiles in the standard pair of
// the background colour, and the program's name centred in the top row in its
// enhanced pair.  The colour setup draws it in miniature as the background's sample.
#pragma once

#include "platform/screen.h"

namespace ql {

// Paints `area` in the colour setting in effect.  Painted over the whole screen, its tile
// also fills whatever of a larger terminal lies around the screen.
void paintBackdrop(Screen& screen, Rect area = {0, 0, kRows - 1, kCols - 1});

}  // namespace ql
