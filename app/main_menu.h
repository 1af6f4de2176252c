// The main menu over the tiled background: Symptoms, Ailments, HouseKeeping, Program
// Info and Exit; Esc asks whether to leave.
#pragma once

#include <vector>

#include "app/app_context.h"
#include "toolkit/menu.h"

namespace ql {

enum class MainMenuUse {
  Menu,          // every item
  ColourSample,  // the sample of the colour setup, which leaves out Program Info
};

// The main menu's items, for the menu itself and for its colour sample.
std::vector<MenuItem> mainMenuItems(MainMenuUse use = MainMenuUse::Menu);

// Runs the main menu until the user leaves.
void runMainMenu(AppContext& app);

}  // namespace ql
