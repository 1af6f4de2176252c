// The entry field for one text variable: edited in place at a row and column, exactly
// as wide as the variable, in the entry-field colour (the enhanced pair of the colour
// setting in effect when the field is placed).
//
// Keys while editing: typing overwrites (Ins toggles inserting); Left, Right, Home, End,
// Ctrl-Left and Ctrl-Right move; Backspace and Del delete, the field keeping its length
// with blanks at the end; Ctrl-Y blanks from the cursor to the end; Ctrl-U undoes every
// change.  Enter, PgUp, PgDn and Ctrl-W (Ctrl-End) end the edit and keep it; Esc ends it
// and leaves the variable as it was; Up and Down end it (keeping the edit) when the
// run time's "arrows end the entry" setting is on.  With the "confirm" setting on,
// typing past the end stays in the field (each further character replaces the last
// one); with it off, filling the last position ends the edit.  F1 is served as a hot
// key, with the field's name (upper case) as the entry field being edited.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime.h"
#include "platform/screen.h"

namespace ql {

// Displays `text` as a placed, not yet edited field (in the enhanced pair).
void showField(Screen& screen, int row, int col, std::string_view text);

// Edits `var` and returns the key that ended the edit (also rt.lastKey()).
// The cursor is put at the edit position; turning it on and off is the caller's.
int readField(Runtime& rt, int row, int col, std::string& var, std::string_view name);

}  // namespace ql
