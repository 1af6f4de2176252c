// Taking a colour setting ("B/BG,W/B": standard pair, enhanced pair, ...) or a colour
// pair ("GR+/B") apart, on the text alone (the letters are not checked).  Each cuts at
// the first "/" or "," of the whole text.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// Before the first "/"; the whole text when it has none.  "B/BG,W/B" -> "B".
std::string foregroundOf(std::string_view setting);
// After the first "/" up to the next ","; "" without a "/".  "B/BG,W/B" -> "BG".
std::string backgroundOf(std::string_view setting);
// Before the first ","; the whole text when it has none.  "BG/N,N/BG" -> "BG/N".
std::string standardPairOf(std::string_view setting);
// After the first "," up to the next ","; without a ",", the single pair inverted:
// "B/W" -> "W/B".  "B/BG,W/B" -> "W/B".
std::string enhancedPairOf(std::string_view setting);
// The pair with foreground and background swapped: "BG/N" -> "N/BG".
std::string invertedPair(std::string_view pair);

}  // namespace ql
