// MSGBOX_: a message in a window, word-wrapped to the interior, either as a yes/no
// question (one key: Y or y means yes) or left on the screen for the caller to close.
#pragma once

#include <string_view>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// pausebox true (ASKUSER): waits for one key, closes the window and returns a logical,
//   true only for "Y" or "y".  false (NOASKUSER): returns the box handle (a character
//   value) with the window left on the screen; close it with POPBOX_.
// text: may hold line breaks (CR); a text beginning with CR leaves the first interior
//   line blank.  What does not fit the interior is not shown.  Keys typed ahead are
//   discarded before the text is shown.
// Corners and options as PUTBOX_ (kolor default the current colour setting, border
//   1, exploding 0, shadowed false, tone 0 (sounded once, when the window opens),
//   title "").
// The colour setting, cursor state, scoreboard setting and cursor position are the
// same after the call as before it.
Value MSGBOX_(Runtime& rt, bool pausebox, std::string_view text, int tr, int lc, int br, int rc,
              const Value& kolor = Value(), const Value& border = Value(),
              const Value& exploding = Value(), const Value& shadowed = Value(),
              const Value& tone = Value(), const Value& title = Value());

}  // namespace ql
