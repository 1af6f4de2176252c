// VMENU_: a vertical menu in a framed window.  The user moves a highlight bar with the
// arrow keys, PgUp and PgDn (to the first or last selectable item, or back), chooses
// with Enter, or at once with an item's hot letter (either letter case; the lowest
// numbered item wins); Esc gives up.  Unselectable items are skipped by the bar and
// their hot letters do nothing.  F1 calls the procedure "HELP" (no arguments) when one
// is registered.  An optional message line elsewhere on the screen shows a text for
// the item under the bar.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// Item i (from 1) is items[i-1], written at row tr+i, column lc+2; selects[i-1] says
// whether it can be chosen (missing entries: no); hotkeys[i-1] is the position of its
// hot letter in the text, from 1 (missing or out of the text: no hot letter).  The
// caller sizes the window so every item fits; the list does not scroll.
//
// Options, each resolved with DEFAULT_:
//   kolor       colour setting: normal pair, bar pair, and optionally ",,," and the
//               pair of unselectable items (default: the current setting)
//   hotkolor    colour of the hot letters; only its foreground counts
//   border, exploding, shadowed, tone, title   as PUTBOX_ (1, 0, false, 0, "")
//   restore     true (CLOSEBOX, default): the window closes when the menu ends;
//               false (NOCLOSEBOX): it stays, with the last item marked in the
//               enhanced pair of kolor (on Esc as well)
//   startitem   the item under the bar at start (default 1; 0 means 1; an
//               unselectable one: the next selectable after it; beyond the items: 1)
//   msg         an Array of texts, one per item: turns the message line on
//   mr, mlc     message line row (23) and first column (1)
//   mrc         last column (default: mlc + longest message - 1, at most 79)
//   mcenter     centre each message in the line (false)
//   msgkolor    message line colour (kolor)
// Returns the chosen item's number, or 0 on Esc (and at once, drawing nothing, when no
// item can be chosen).  The colour setting and the cursor state are put back.
int VMENU_(Runtime& rt, int tr, int lc, int br, int rc, const std::vector<std::string>& items,
           const std::vector<bool>& selects, const std::vector<int>& hotkeys,
           const Value& kolor = Value(), const Value& hotkolor = Value(),
           const Value& border = Value(), const Value& exploding = Value(),
           const Value& shadowed = Value(), const Value& tone = Value(),
           const Value& title = Value(), const Value& restore = Value(),
           const Value& startitem = Value(), const Value& msg = Value(), const Value& mr = Value(),
           const Value& mlc = Value(), const Value& mrc = Value(), const Value& mcenter = Value(),
           const Value& msgkolor = Value());

}  // namespace ql
