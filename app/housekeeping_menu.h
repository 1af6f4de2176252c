// The HouseKeeping menu of the main menu: the colour setup screen, the sound switch,
// and the way back.
#pragma once

#include <string>
#include <string_view>

#include "app/app_context.h"

namespace ql {

// Runs the menu until Esc, Exit or the colour setup.  After the colour setup it puts
// the key "H" into the keyboard buffer, so the main menu reopens this menu at once in
// the new colours.  The sound switch flips at once and is stored in the configuration
// record under its record lock; when the lock is refused the new value holds for this
// run only.  The configuration table stays the selected work area once the switch
// was used.
void runHousekeepingMenu(AppContext& app);

// The colour setup screen as the menu starts it, with its help topic.
void runColourSetupScreen(AppContext& app);

// The menu text of the sound switch: " Sound " and the switch's value, 23 characters.
std::string soundItem(std::string_view stored);

}  // namespace ql
