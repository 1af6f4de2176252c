// Start-up of the colour scheme: creates the seven colour settings and MONO and fills
// them once, from the configuration record, or with the monochrome scheme (a display
// without colours, or the /M argument), or with the built-in scheme when the
// configuration table cannot be had.
#pragma once

#include "platform/runtime.h"

namespace ql {

// Always true.  Reads the public CMDLINE; opens and closes the configuration table by
// itself in a free work area, then selects the work area that was current.
bool INITKOLOR(Runtime& rt);

}  // namespace ql
