// Text that goes out in a message, to a terminal or to be pasted into a shell: a path as
// one shell word, and control characters shown as what they are instead of being sent
// to the terminal, where some (0x9B, the 8-bit CSI) start commands of their own.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// `path` as one shell word: as it is when it needs no quoting, else in single quotes.
std::string shellWord(const std::string& path);

// The one command that repairs a damaged or missing file of the knowledge base in `dir`,
// ready to paste into a shell: "quelor-kb repair /home/me/.local/share/quelor".
std::string repairCommand(const std::string& dir);

// What a damaged or missing file says to the user: the reason in full, then the cure
// ("...; repair it with: quelor-kb repair DIR").
std::string withCure(const std::string& reason, const std::string& dir);

// `text` (UTF-8) with every control character written as <U+XXXX> (C0, DEL and the C1
// range U+0080 to U+009F), and every byte that is not part of valid UTF-8 as <0xXX>.
// Line breaks stay when `keepLineBreaks`.
std::string visibleControls(std::string_view text, bool keepLineBreaks = true);

}  // namespace ql
