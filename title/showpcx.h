// The graphics title: one picture file shown in graphics mode until a key.
#pragma once

#include <string_view>

#include "platform/pcx/picture_kit.h"
#include "platform/runtime.h"

namespace ql {

// Shows `pcximage` for display type `pcxtype` and waits for a key: `wait` seconds at most,
// 0 without limit, negative (the program's -1) not at all.  With `textmode` the screen
// returns to text mode after the wait.  Returns 1 when a key came, 0 when none did (and
// when no key was read), -1 when the picture cannot be shown; the text screen is then
// back, unchanged.
//
// The kit is this call's own, so the text screen is back when it returns, whatever
// `textmode` says; to stay in graphics mode after the wait, pass a kit of your own below
// and leave with kit.PCXSM(pcx::kModeText).
int SHOWPCX(Runtime& rt, std::string_view pcximage, int pcxtype, double wait, bool textmode);
int SHOWPCX(Runtime& rt, pcx::PictureKit& kit, std::string_view pcximage, int pcxtype, double wait,
            bool textmode);

}  // namespace ql
