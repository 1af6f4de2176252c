// The title sources are plain text files; both readers take them apart the same way.
#pragma once

#include <string_view>
#include <vector>

namespace ql::title {

// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace ql::title
