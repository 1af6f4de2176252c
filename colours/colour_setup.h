// The colour setup screen: the user picks the colour of each of the ten screen
// elements with a live sample, or takes the default or the monochrome scheme, and then
// saves the ten element colours into the configuration record or abandons the changes.
// Every change is in effect at once (the scheme is recomposed and the screen
// repainted); the table is written only by Save.
#pragma once

#include <vector>

#include "colours/colour_scheme.h"
#include "db/database.h"
#include "platform/console.h"
#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace ql {

struct ColourSetupOptions {
  bool soundOn = false;  // the questions sound their tone
  // The main menu's items as the menu samples show them.
  std::vector<MenuItem> sampleMenu;
};

// Needs the configuration table open under the alias CONFIG (without it nothing
// changes and the result is false).  On a display without colours only a refusal box
// is shown and the result is false; otherwise true.  Ways out:
//   N) Save Changes      the scheme from the working copies; the ten fields replaced
//                        under the record lock (a refused lock leaves the table as it
//                        was, the colours stay in effect)
//   O) Abandon Changes   the scheme from the stored colours, monochrome as at entry
//   Esc, answered Y      the scheme from the stored colours, monochrome as it stands
// Leaving with the monochrome scheme switches window shadows off.  The colour setting
// is put back.
bool runColourSetup(Console& console, db::Database& db, ColourState& colours,
                    const ColourSetupOptions& options);

// Stores the ten element colours in the current record of `config`, the configuration
// table, under its record lock; false when they were not saved (the user gave up while
// another copy held the record, or after a failed write, or the table can only be read
// here: the user was told in a box of `look`).
bool saveElementColours(Console& console, db::Database& db, db::WorkArea& config,
                        const ElementColours& elements, const WindowOptions& look);

}  // namespace ql
