// Colour string helpers: take a colour setting ("B/BG,W/B") or a colour pair ("GR+/B")
// apart, on the text only (the letters are not checked).  Each cuts at the first "/"
// or "," of the whole value.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime.h"

namespace ql {

// Before the first "/"; the whole of `k` when it has none.  "B/BG,W/B" -> "B".
std::string FGCOLOR_(Runtime& rt, std::string_view k);
// After the first "/" up to the next ","; "" when `k` has no "/".  "B/BG,W/B" -> "BG".
std::string BGCOLOR_(Runtime& rt, std::string_view k);
// Before the first ","; the whole of `k` when it has none.  "BG/N,N/BG" -> "BG/N".
std::string STDCOLOR_(Runtime& rt, std::string_view k);
// After the first "," up to the next ","; when `k` has no ",", the single pair
// inverted: BGCOLOR_(k) + "/" + FGCOLOR_(k).  "B/BG,W/B" -> "W/B", "B/W" -> "W/B".
std::string ENHCOLOR_(Runtime& rt, std::string_view k);

}  // namespace ql
