#include "kb/summary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ql::kb {

namespace {

// Names tried after the first before giving up: summaries written within one minute.
constexpr int kMostTaken = 99;

bool isFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs: the folder, "" when the file
// names none.
std::string namedInUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return {};
      value = home + value.substr(5);
    }
    // Only an absolute path means a folder.
    return !value.empty() && value[0] == '/' ? value : std::string();
  }
  return {};
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> processEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string documentsFolder(const EnvironmentLookup& env) {
  if (std::optional<std::string> dir = env("XDG_DOCUMENTS_DIR"); dir && !dir->empty()) return *dir;
  const std::string home = env("HOME").value_or("");
  std::string config = env("XDG_CONFIG_HOME").value_or("");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    const std::string named = namedInUserDirs(config + "/user-dirs.dirs", home);
    if (isFolder(named)) return named;
  }
  return home;
}

SummaryFile writeSummaryFile(const std::string& folder, const std::tm& written,
                             std::string_view text) {
  SummaryFile out;
  if (folder.empty()) {
    out.error = "no documents or home folder is known";
    return out;
  }
  char stem[64];
  std::snprintf(stem, sizeof stem, "quelor-%04d-%02d-%02d-%02d%02d", written.tm_year + 1900,
                written.tm_mon + 1, written.tm_mday, written.tm_hour, written.tm_min);
  const std::string base = (std::filesystem::path(folder) / stem).string();
  for (int n = 1; n <= kMostTaken + 1; ++n) {
    const std::string path = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
    // O_EXCL: a file of that name, even one made a moment ago by another copy of the
    // program, is never written over.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      out.error = std::strerror(errno);
      return out;
    }
    const bool whole = writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed) {
      out.error = std::strerror(whole ? errno : writeErrno);
      ::unlink(path.c_str());
      return out;
    }
    out.path = path;
    return out;
  }
  out.error = "every name for this minute is taken";
  return out;
}

}  // namespace ql::kb
