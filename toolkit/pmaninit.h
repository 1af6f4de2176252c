// PMANINIT_: the shared vocabulary of the window toolkit.  It creates, once at
// start-up, the public constants that screens pass as option values, and this header
// gives C++ callers the same values as constants:
//
//   PUTBOX_(rt, 9, 6, 13, 72, msgco, BORDER_4, FASTXPLODE, shadowOpt(rt), NOTONE, " Find ")
//
// SHADOW and EXPLODE are not constants here: the monochrome scheme switches shadows
// off at run time and EXPLODE depends on the machine, so callers read them through
// shadowOpt() and explodeOpt().
#pragma once

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// Browser exit-procedure answers.
constexpr int TERMINATE = 0;
constexpr int RESUME = 1;
constexpr int REPAINT = 2;

// Tone options (1 to 3 are presets; any other number is a frequency in hertz).
constexpr int NOTONE = 0;
constexpr int LOTONE = 1;
constexpr int MIDTONE = 2;
constexpr int HITONE = 3;

// Window animation options.
constexpr int NOEXPLODE = 0;
constexpr int SLOWXPLODE = 1;
constexpr int FASTXPLODE = 2;

constexpr bool NOSHADOW = false;
constexpr const char* NOTITLE = "";
constexpr bool CLOSEBOX = true;
constexpr bool NOCLOSEBOX = false;
constexpr bool RESIZE = true;
constexpr bool NORESIZE = false;
constexpr bool CALLFUNC = true;
constexpr bool NOCALLFUNC = false;
constexpr bool ASKUSER = true;
constexpr bool NOASKUSER = false;

// A line break inside message-box texts.
constexpr const char* CR = "\r\n";

// Frame styles: 0 no frame, 1 to 8 the styles of PUTBOX_.
constexpr int BORDER_0 = 0;
constexpr int BORDER_1 = 1;
constexpr int BORDER_2 = 2;
constexpr int BORDER_3 = 3;
constexpr int BORDER_4 = 4;
constexpr int BORDER_5 = 5;
constexpr int BORDER_6 = 6;
constexpr int BORDER_7 = 7;
constexpr int BORDER_8 = 8;

// Declares and assigns the public constants, in this order: HELPKEY ("?"), CR,
// REPAINT, RESUME, TERMINATE, NOTONE, LOTONE, MIDTONE, HITONE, EXPLODE (SPEED_()),
// NOEXPLODE, SLOWXPLODE, FASTXPLODE, SHADOW (true), NOSHADOW, NOTITLE, CLOSEBOX,
// NOCLOSEBOX, RESIZE, NORESIZE, CALLFUNC, NOCALLFUNC, ASKUSER, NOASKUSER,
// BORDER_0 .. BORDER_8.  Called once by start-up.
void PMANINIT_(Runtime& rt);

// The current values of the public SHADOW and EXPLODE (undefined before PMANINIT_,
// which every option then reads as its default).
Value shadowOpt(Runtime& rt);
Value explodeOpt(Runtime& rt);

}  // namespace ql
