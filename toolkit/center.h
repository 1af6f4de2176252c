// CENTER_: a text centred in a width by blanks on both sides.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// Puts integer((length - len(text)) / 2) blanks before and after `text`: the result
// is `length` long when the difference is even, one shorter when it is odd.  A text
// longer than `length` comes back unchanged (nothing is cut).  `length` is numeric,
// default 80.
std::string CENTER_(Runtime& rt, std::string_view text, const Value& length = Value());

}  // namespace ql
