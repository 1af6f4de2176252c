// What the build settled about the installed programs: their version, and where the
// installed knowledge base lies as seen from the directory of the programs.
#pragma once

#include <string_view>

namespace ql::build_info {

// The version of the project ("1.0.0").
std::string_view version();

// The installed knowledge base relative to the programs' directory ("../share/quelor").
std::string_view dataFromBin();

}  // namespace ql::build_info
