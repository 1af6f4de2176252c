// TWIDDLE_: the next frame of a spinning busy indicator.
#pragma once

#include <string>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// Style 1 (the default) spins through the code page 437 characters 9, 7, 249, 250;
// any other style through "\", "-", "/", "|".  The frame counter is the public
// variable _DEE_ (1 to 4, created by the first call), shared by both styles:
// successive calls give frames 4, 3, 2, 1, 4, ...  Returns one character.
std::string TWIDDLE_(Runtime& rt, const Value& style = Value());

}  // namespace ql
