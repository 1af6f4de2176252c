// Helpers shared by the knowledge-base tests: scratch directories, copies of the
// sample sources, and small file edits.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kb/kb_builder.h"
#include "kb/source_reader.h"

namespace ql::kb::test {

namespace fs = std::filesystem;

inline std::string samplePath() { return std::string(QUELOR_SOURCE_DIR) + "/tests/kb/sample"; }

// A fresh directory under the system's temporary directory, removed at the end.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "quelor-kb-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }
  std::string str(const std::string& sub = "") const {
    return sub.empty() ? path_.string() : (path_ / sub).string();
  }

 private:
  fs::path path_;
};

inline void copySample(const fs::path& to) {
  fs::copy(samplePath(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

inline void appendFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::app) << text;
}

// Builds the knowledge base of the sample sources into `dir`; "" or what went wrong.
inline std::string buildSample(const std::string& dir, const std::string& src = samplePath()) {
  KbSource kb;
  std::string error;
  if (!readSources(src, kb, error)) return error;
  return buildKnowledgeBase(kb, dir, BuildOptions{});
}

}  // namespace ql::kb::test
