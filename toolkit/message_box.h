// A message in a window, word-wrapped to its interior: a yes/no question answered by
// one key, or a notice left on the screen for the caller to close.
//
// The text may hold line breaks ("\r\n"); a text beginning with one leaves the first
// interior line blank.  What does not fit the interior is not shown.  Keys typed ahead
// are discarded before the text is shown, so they cannot answer a question the user has
// not seen.  The colour setting, the cursor state and position are the same afterwards.
#pragma once

#include <string_view>

#include "platform/console.h"
#include "toolkit/window.h"

namespace ql {

// A line break inside message texts.
inline constexpr const char* kLineBreak = "\r\n";

// Waits for one key and closes the window (with the window's animation; the tone
// sounds only when it opens): true only for "Y" or "y".
bool askYesNo(Console& console, Rect frame, std::string_view text, const WindowOptions& look);

// Waits for any key and closes the window (with the window's animation).
void tellUser(Console& console, Rect frame, std::string_view text, const WindowOptions& look);

// The window stays on the screen until the caller closes the returned window (or it
// goes out of scope).
Window showNotice(Console& console, Rect frame, std::string_view text, const WindowOptions& look);

}  // namespace ql
