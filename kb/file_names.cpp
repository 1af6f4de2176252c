#include "kb/file_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ql::kb {

namespace fs = std::filesystem;

namespace {

bool equalNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::vector<std::string> filesNamedNoCase(const std::string& dir, const std::string& name) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string entry = e.path().filename().string();
    if (equalNoCase(entry, name)) found.push_back(entry);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string findNoCase(const std::string& dir, const std::string& name) {
  const std::vector<std::string> found = filesNamedNoCase(dir, name);
  return found.empty() ? std::string() : (fs::path(dir) / found.front()).string();
}

}  // namespace ql::kb
