// The character-type locale the terminal needs: box and shade glyphs are sent as UTF-8,
// which a "C" locale cannot encode (frames vanish, text stops at the first glyph).
#pragma once

namespace ql::terminal {

// Takes the user's character-type locale; when it is not UTF-8, switches the character
// type alone to C.UTF-8.  Only LC_CTYPE changes: number formatting stays the "C" one
// the rest of the program relies on.  True when a UTF-8 character type is in effect.
bool ensureUtf8Ctype();

}  // namespace ql::terminal
