// Laying text out in a width.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// `text` with integer((width - length) / 2) blanks before and after it: `width` long
// when the difference is even, one shorter when it is odd.  A text longer than the
// width comes back unchanged (nothing is cut).
std::string centred(std::string_view text, int width = 80);

}  // namespace ql
