// The colour scheme the program starts with.
#pragma once

#include "colours/colour_scheme.h"
#include "db/database.h"
#include "platform/console.h"

namespace ql {

// The monochrome scheme, without shadows, on a display without colours or when the
// user asked for it (the /M switch); otherwise the scheme composed from the
// configuration record, which is opened and closed again in a free work area; the
// built-in scheme when the configuration table is missing or cannot be had.
ColourState startupColours(Console& console, db::Database& db, bool monochromeAsked);

}  // namespace ql
