// The text sources of the knowledge base are tab-separated lines with comments; every
// reader takes them apart the same way and names a fault by file and line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ql::kb {

struct SourceLine {
  int number;
  std::string text;  // without the line end
};

// Every line of `path` (LF or CR LF ends); false with `error` naming the file when it
// cannot be read.
bool readSourceLines(const std::filesystem::path& path, std::vector<SourceLine>& lines,
                     std::string& error);

// A line of blanks only, or one whose first non-blank character is '#'.
bool blankOrComment(std::string_view s);

// Blanks and tabs cut from the right, or from both ends.
std::string trimWhitespaceRight(std::string_view s);
std::string trimWhitespace(std::string_view s);

// The columns of a line split at tabs, at most `maxParts` (the last keeps any further
// tabs).
std::vector<std::string> splitTabs(const std::string& s, size_t maxParts);

// A catalogue number as the sources write it: exactly four digits.
bool isEntryNumber(std::string_view s);

// "data/xref.tsv:12", the place a fault is reported at.
std::string sourcePlace(const std::filesystem::path& file, int line);

}  // namespace ql::kb
