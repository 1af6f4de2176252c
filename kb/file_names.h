// File names of the knowledge base are matched without regard to letter case, as the
// tables were made on a system that ignored it.
#pragma once

#include <string>
#include <vector>

namespace ql::kb {

// Every entry of `dir` whose name equals `name` apart from letter case.
std::vector<std::string> filesNamedNoCase(const std::string& dir, const std::string& name);
// The first of them as a full path, or "" when none.
std::string findNoCase(const std::string& dir, const std::string& name);

}  // namespace ql::kb
