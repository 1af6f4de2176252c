// Text for JSON output: a JSON string of code page 437 text, as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace ql::kb {

// The quoted, escaped JSON string of `cp437Text`.
std::string jsonString(std::string_view cp437Text);

}  // namespace ql::kb
