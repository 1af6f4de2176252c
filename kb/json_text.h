// Text for JSON output: a JSON string of code page 437 text, as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace ql::kb {

// The quoted, escaped JSON string of `cp437Text`.
std::string jsonString(std::string_view cp437Text);

// A score as the tool prints it, in JSON and in plain text alike: three decimals.
std::string threeDecimals(double value);

}  // namespace ql::kb
