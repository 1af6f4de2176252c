// How a sign shows in the symptom list and the views: a mark and an emergency sign
// after its description, and a colour of its own, so they stand out in the monochrome
// scheme too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "views/view_context.h"

namespace ql {

inline constexpr char kMarkSymbol = '\xFB';  // a check mark
inline constexpr char kEmergencySymbol = '!';

// What follows the description of the sign numbered `number`: a blank, the mark and the
// emergency sign, each a blank when it does not apply; "" when neither does, so
// unmarked ordinary signs look exactly as before.
std::string signSuffix(const ViewContext& view, std::string_view number);

// The colour of that sign's line while it is not highlighted: the emergency colour
// before the marked one; none for the window's own.
std::optional<ColourPair> signColour(const ViewContext& view, std::string_view number);

}  // namespace ql
