#include "platform/build_info.h"

#include <filesystem>

// Both come from the build (cmake/install.cmake); a build without them still compiles,
// so a tool that compiles one file alone needs no special flags.
#ifndef QUELOR_VERSION
#define QUELOR_VERSION "0.0.0"
#endif
#ifndef QUELOR_DATA_FROM_BIN
#define QUELOR_DATA_FROM_BIN "../share/quelor"
#endif

namespace ql::build_info {

std::string_view version() { return QUELOR_VERSION; }

std::string_view dataFromBin() { return QUELOR_DATA_FROM_BIN; }

std::string installedDirectory(const std::string& exePath, std::string_view fromBin) {
  namespace fs = std::filesystem;
  if (exePath.empty()) return "";
  return (fs::path(exePath).parent_path() / fromBin).lexically_normal().string();
}

std::string installedDirectoryHere() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : installedDirectory(exe.string(), dataFromBin());
}

}  // namespace ql::build_info
