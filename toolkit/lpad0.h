// LPAD0_: a number text padded on the left with zeros ("07").
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime.h"

namespace ql {

// The rightmost `length` characters of ten zeros followed by `trimfld` without its
// leading blanks: LPAD0_(" 7", 2) is "07", LPAD0_("123", 2) is "23".  At most ten
// zeros are added; a length of 0 or less gives "".
std::string LPAD0_(Runtime& rt, std::string_view trimfld, int length);

}  // namespace ql
