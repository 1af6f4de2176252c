// SPEED_: classifies the machine for the window animations.
#pragma once

#include "platform/runtime.h"

namespace ql {

// Times an empty counted loop of 500 steps against a quarter of a second: 1
// (SLOWXPLODE, a fast machine: animations pause between frames) when it took less,
// 2 (FASTXPLODE) otherwise.  An interval across midnight reads negative and gives 1.
int SPEED_(Runtime& rt);

}  // namespace ql
