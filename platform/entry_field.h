// The entry field for one text variable: edited in place at a row and column, exactly
// as wide as the variable, in the entry-field colour (the enhanced pair of the colour
// setting in effect when the field is placed).
//
// Keys while editing: typing overwrites (Ins toggles inserting); Left, Right, Home, End,
// Ctrl-Left and Ctrl-Right move; Backspace and Del delete, the field keeping its length
// with blanks at the end; Ctrl-Y blanks from the cursor to the end; Ctrl-U undoes every
// change.  Enter, PgUp, PgDn and Ctrl-W (Ctrl-End) end the edit and keep it; Esc ends it
// and leaves the variable as it was; Up and Down end it (keeping the edit) when the
// options say so.  Typing past the end either stays in the field (each further
// character replaces the last one) or ends the edit.  F1 asks the console for help,
// naming the field (upper case), so a topic of the field's own can be shown.  A field
// may show fewer columns than the variable holds: the text then scrolls sideways so
// that the cursor stays in sight.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/screen.h"

namespace ql {

// Displays `text` as a placed, not yet edited field (in the enhanced pair).
void showField(Screen& screen, int row, int col, std::string_view text);

struct EntryFieldOptions {
  std::string name;           // the field's name, for its help topic
  bool arrowsEndEdit = true;  // Up and Down end the edit, keeping it
  bool stayAtEnd = true;      // typing past the end stays in the field
  // The columns the field takes on the screen; 0: as many as the variable is long.
  int shownWidth = 0;
};

// Edits `var` and returns the key that ended the edit (also console.lastKey()).
// The cursor is put at the edit position; turning it on and off is the caller's.
int readField(Console& console, int row, int col, std::string& var,
              const EntryFieldOptions& options = {});

}  // namespace ql
