#include "kb/source_lines.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "kb/tables.h"

namespace ql::kb {

bool readSourceLines(const std::filesystem::path& path, std::vector<SourceLine>& lines,
                     std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot read";
    return false;
  }
  std::string text;
  int n = 0;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({++n, text});
  }
  return true;
}

bool blankOrComment(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  return first == std::string_view::npos || s[first] == '#';
}

std::string trimWhitespaceRight(std::string_view s) {
  const size_t end = s.find_last_not_of(" \t");
  return std::string(end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1));
}

std::string trimWhitespace(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return trimWhitespaceRight(s.substr(first));
}

std::vector<std::string> splitTabs(const std::string& s, size_t maxParts) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() + 1 < maxParts) {
    const size_t tab = s.find('\t', start);
    if (tab == std::string::npos) break;
    parts.push_back(s.substr(start, tab - start));
    start = tab + 1;
  }
  parts.push_back(s.substr(start));
  return parts;
}

bool isEntryNumber(std::string_view s) {
  return s.size() == static_cast<size_t>(kNumberWidth) &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string sourcePlace(const std::filesystem::path& file, int line) {
  return file.string() + ":" + std::to_string(line);
}

}  // namespace ql::kb
