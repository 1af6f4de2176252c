// The user's own copy of the installed knowledge base: made on the first run, refreshed
// when the installed one is newer, always keeping the user's settings (CONFIG.DBF).
// Files are written under temporary names and renamed into place, so a copy is never
// seen half written, and nothing is written through a symbolic link.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// Records in the copy which installed knowledge base it was last made from (the time of
// its newest file), so a newer one is noticed.
inline constexpr std::string_view kCopyStamp = ".installed";

// Makes or refreshes the copy in `copy` from `installed`.  Returns "" when `copy` is ready
// (also when nothing is installed but the copy holds a knowledge base); otherwise what
// went wrong and what to do about it.
std::string prepareUserCopy(const std::string& installed, const std::string& copy);

}  // namespace ql
