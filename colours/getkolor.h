// GETKOLOR: the colour setup screen.  The user picks the colour of each of the ten
// screen elements with a live sample, or takes the default or the monochrome scheme,
// and then saves the ten element colours into the configuration record or abandons
// the changes.  Every change is in effect at once (the seven colour settings are
// recomposed and the screen repainted); the table is written only by Save.
#pragma once

#include "platform/runtime.h"

namespace ql {

// Needs the configuration table open under the alias CONFIG (without it the result is
// false at once and nothing changes) and the public colour variables TILECO .. HELPCO
// and MONO.  On a display without colours only a refusal box is shown and the result
// is false; otherwise true.  Ways out:
//   N) Save Changes      settings from the working copies; the ten fields replaced
//                        under the record lock (a refused lock leaves the table as it
//                        was, the colours stay in effect)
//   O) Abandon Changes   settings from the stored colours, MONO as at entry
//   Esc, answered Y      settings from the stored colours, MONO as it stands
// When the screen is left with MONO true, window shadows are switched off (SHADOW).
// The work area and the colour setting are put back.
bool GETKOLOR(Runtime& rt);

}  // namespace ql
