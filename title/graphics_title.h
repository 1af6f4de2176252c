// The graphics title: one picture file shown in graphics mode until a key.
#pragma once

#include <string_view>

#include "db/status.h"
#include "platform/console.h"
#include "platform/pcx/picture_kit.h"

namespace ql {

// Shows `pictureFile` for display type `displayType` and waits for a key: `waitSeconds`
// at most, 0 without limit, negative (the program's -1) not at all.  With `backToText`
// the screen returns to text mode after the wait.  `keyCame` says whether a key ended
// the wait (false too when none was read).  A picture that cannot be shown is answered
// with what the picture kit said (the file cannot be opened or read, it is no picture,
// the display type or mode is not known, or the terminal has no graphics); the text
// screen is then back, unchanged.
//
// The kit is this call's own, so the text screen is back when it returns, whatever
// `backToText` says; to stay in graphics mode after the wait, pass a kit of your own below
// and leave with kit.setMode(pcx::kModeText).  This call's kit has no graphics mode on a
// terminal without a pixel protocol (pcx::WithoutPixels::Refuse): the picture is then
// not shown.
[[nodiscard]] db::Status showGraphicsTitle(Console& console, std::string_view pictureFile,
                                           int displayType, double waitSeconds, bool backToText,
                                           bool& keyCame);
[[nodiscard]] db::Status showGraphicsTitle(Console& console, pcx::PictureKit& kit,
                                           std::string_view pictureFile, int displayType,
                                           double waitSeconds, bool backToText, bool& keyCame);

}  // namespace ql
