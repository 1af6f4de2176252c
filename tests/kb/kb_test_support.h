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
#include "tests/support/temp_dir.h"

namespace ql::kb::test {

namespace fs = std::filesystem;

inline std::string samplePath() { return std::string(QUELOR_SOURCE_DIR) + "/tests/kb/sample"; }

using ScratchDir = testing_support::TempDir;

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
  db::Status st = readSources(src, kb);
  if (st.ok()) st = buildKnowledgeBase(kb, dir, BuildOptions{});
  return st.message();
}

}  // namespace ql::kb::test
