#include "colours/colour_startup.h"

#include "kb/schema.h"
#include "toolkit/table_open.h"

namespace ql {

ColourState startupColours(Console& console, db::Database& db, bool monochromeAsked) {
  ColourState state;
  if (!console.colourCapable() || monochromeAsked) {
    state.scheme = builtinMonochromeScheme();
    state.monochrome = true;
    state.shadows = false;
    return state;
  }
  // Without settings (none could be written at start), the built-in scheme.
  if (!db.hasTable(kb::Config::kName)) {
    state.scheme = builtinColourScheme();
    return state;
  }
  db::WorkArea* config = openTable(console, db, kb::Config::kName);
  if (config == nullptr) {
    state.scheme = builtinColourScheme();
    return state;
  }
  // A table that cannot go to its record reads as blank colours, as at its end.
  const bool atRecord = config->goTop().ok();
  state.scheme = composeScheme(atRecord ? readElementColours(*config) : ElementColours{});
  db.close(*config);
  return state;
}

}  // namespace ql
