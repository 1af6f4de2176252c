// The graphics title: one picture file shown in graphics mode until a key.
#pragma once

#include <string_view>

#include "platform/console.h"
#include "platform/pcx/picture_kit.h"

namespace ql {

// Shows `pcximage` for display type `pcxtype` and waits for a key: `wait` seconds at most,
// 0 without limit, negative (the program's -1) not at all.  With `textmode` the screen
// returns to text mode after the wait.  Returns 1 when a key came, 0 when none did (and
// when no key was read), -1 when the picture cannot be shown; the text screen is then
// back, unchanged.
//
// The kit is this call's own, so the text screen is back when it returns, whatever
// `textmode` says; to stay in graphics mode after the wait, pass a kit of your own below
// and leave with kit.setMode(pcx::kModeText).  This call's kit has no graphics mode on a
// terminal without a pixel protocol (pcx::WithoutPixels::Refuse): the picture is then
// not shown and the result is -1.
int showGraphicsTitle(Console& console, std::string_view pcximage, int pcxtype, double wait,
                      bool textmode);
int showGraphicsTitle(Console& console, pcx::PictureKit& kit, std::string_view pcximage,
                      int pcxtype, double wait, bool textmode);

}  // namespace ql
