// POPBOX_: closes a window opened by PUTBOX_ (putbox.h) by putting its saved screen
// back, at once or shrinking towards the centre.
#pragma once

#include <string_view>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// `speed` (default 0) as PUTBOX_'s `exploding`; `tone` (default 0) sounds after the
// screen is back.  The final screen is exactly the one under the window when it
// opened.  The colour setting and the cursor are not changed.  A handle shorter than
// its eight coordinate digits restores nothing.
void POPBOX_(Runtime& rt, std::string_view scrn_data, const Value& speed = Value(),
             const Value& tone = Value());

}  // namespace ql
