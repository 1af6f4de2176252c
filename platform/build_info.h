// What the build settled about the installed programs: their version, and where the
// installed knowledge base lies as seen from the directory of the programs.
#pragma once

#include <string>
#include <string_view>

namespace ql::build_info {

// The version of the project ("1.0.0").
std::string_view version();

// The installed knowledge base relative to the programs' directory ("../share/quelor").
std::string_view dataFromBin();

// The installed knowledge base as seen from the program at `exePath`: `fromBin` taken
// from the program's directory, made plain ("/usr/bin/quelor" -> "/usr/share/quelor");
// "" without a path.
std::string installedDirectory(const std::string& exePath, std::string_view fromBin);

// The same for the program running now (found through /proc/self/exe); "" when its
// place is unknown.
std::string installedDirectoryHere();

}  // namespace ql::build_info
