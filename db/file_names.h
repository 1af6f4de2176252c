// Names found in a directory without regard to letter case: tables and indexes written
// by tools on other systems come in any spelling.
#pragma once

#include <string>
#include <string_view>

#include "db/file_system.h"

namespace ql::db {

// The entry of `dir` whose name equals `name` without regard to letter case: the exact
// upper-case spelling when it exists, otherwise the first in sorted order; "" when none.
Status findNoCase(FileSystem& fs, const std::string& dir, std::string_view name,
                  std::string& found);
// Removes every entry of `dir` spelled like `name` in any letter case except `keep`.
Status removeCaseVariants(FileSystem& fs, const std::string& dir, std::string_view name,
                          std::string_view keep);

}  // namespace ql::db
