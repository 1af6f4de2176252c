// The graphics title: one picture file shown in graphics mode until a key.
#pragma once

#include <string_view>

#include "platform/console.h"
#include "platform/pcx/picture_kit.h"

namespace ql {

// Shows `pictureFile` for display type `displayType` and waits for a key: `waitSeconds`
// at most, 0 without limit, negative (the program's -1) not at all.  With `backToText`
// the screen returns to text mode after the wait.  Returns 1 when a key came, 0 when none did (and
// when no key was read), -1 when the picture cannot be shown; the text screen is then
// back, unchanged.
//
// The kit is this call's own, so the text screen is back when it returns, whatever
// `backToText` says; to stay in graphics mode after the wait, pass a kit of your own below
// and leave with kit.setMode(pcx::kModeText).  This call's kit has no graphics mode on a
// terminal without a pixel protocol (pcx::WithoutPixels::Refuse): the picture is then
// not shown and the result is -1.
int showGraphicsTitle(Console& console, std::string_view pictureFile, int displayType,
                      double waitSeconds, bool backToText);
int showGraphicsTitle(Console& console, pcx::PictureKit& kit, std::string_view pictureFile,
                      int displayType, double waitSeconds, bool backToText);

}  // namespace ql
