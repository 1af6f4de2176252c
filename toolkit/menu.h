// A vertical menu in a framed window.  The user moves a highlight bar with the arrow
// keys, PgUp and PgDn (to the first or last selectable item, or back), chooses with
// Enter, or at once with an item's hot letter (either letter case; the first item
// with that letter wins); Esc gives up.  Items that cannot be chosen are skipped by
// the bar and their hot letters do nothing.  F1 asks the console for help.  A click on
// an item moves the bar there and a double click chooses it; a click anywhere else does
// nothing.  An optional message line elsewhere on the screen shows a text for the item
// under the bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "toolkit/window.h"

namespace ql {

struct MenuItem {
  std::string text;
  int hotLetter = 0;  // position of the hot letter in the text, from 1; 0: none
  bool selectable = true;
};

// One text per item, shown in a line of its own while the bar is on that item.
struct MenuMessages {
  std::vector<std::string> texts;
  int row = 23;
  int left = 1;
  std::optional<int> right;  // default: left + longest text - 1, at most column 79
  bool centre = false;
  ColourSetting colour;  // none given: the menu's colour
};

// A key beside the items: it ends the menu as choosing an item does, with `answer`
// (a number above the items'), for something the menu offers without drawing it.
struct MenuKey {
  int key = 0;  // a letter counts in either case
  int answer = 0;
};

struct MenuOptions {
  // Normal pair, bar pair, and optionally the pair of items that cannot be chosen, as a
  // setting's unselected pair without border and background pairs ("B/BG,W/B,,,N/BG").
  // None given: the colour setting in effect.
  ColourSetting colour;
  ColourSetting hotColour;  // the hot letters; only its foreground counts
  Frame frame = Frame::Single;
  Animation animation = Animation::None;
  bool shadow = false;
  Tone tone = kSilent;
  std::string title;
  // True: the window closes when the menu ends.  False: it stays on the screen, the
  // last item under the bar marked in the enhanced pair of the colour (on Esc too).
  bool closeWhenDone = true;
  // The item under the bar at start, from 1 (out of range: 1; one that cannot be
  // chosen: the next one that can).
  int startItem = 1;
  std::optional<MenuMessages> messages;
  std::vector<MenuKey> keysBeside;  // an item's hot letter wins over one of these
};

// Item i (from 1) is written at row frame.top + i, column frame.left + 2; the caller
// sizes the window so every item fits (the list does not scroll).  Returns the chosen
// item's number, a key beside the items' answer, or 0 on Esc (and at once, drawing nothing, when no
// item can be chosen).  The colour setting and the cursor state are put back.
int runMenu(Console& console, Rect frame, const std::vector<MenuItem>& items,
            const MenuOptions& options = {});

}  // namespace ql
