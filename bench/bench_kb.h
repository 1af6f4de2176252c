// What the benchmarks of the knowledge base's screens and queries share: the shipped
// sources and knowledge base, helpers to generate big tables from the shipped wordings,
// and a backend that times a screen until it waits for a key.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/database.h"
#include "kb/kb_tool.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "tests/support/temp_dir.h"

namespace ql::bench {

// The knowledge base's sources: data/ of this tree, or QUELOR_KB_SOURCES.  This header
// is reached through a link in the build tree, so its own path is resolved first.
inline std::filesystem::path sources() {
  const char* fromEnv = std::getenv("QUELOR_KB_SOURCES");
  if (fromEnv) return fromEnv;
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::canonical(__FILE__, ec);
  return (ec ? std::filesystem::path(__FILE__) : here).parent_path().parent_path() / "data";
}

// The shipped signs' wordings.
inline std::vector<std::string> shippedWordings() {
  std::vector<std::string> out;
  std::ifstream in(sources() / "symptoms.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) out.push_back(line.substr(tab + 1));
  }
  return out;
}

// `n` with leading zeros to `width` digits.
inline std::string number(uint32_t n, int width) {
  std::string s = std::to_string(n);
  return std::string(static_cast<size_t>(width) - std::min(s.size(), size_t(width)), '0') + s;
}

inline bool buildIndex(db::Database& db, const char* table, const char* index, const char* key) {
  db.selectFree();
  const bool ok = db.use(table, false).ok() && db.createIndex(index, key).ok();
  db.closeCurrent();
  return ok;
}

// The shipped knowledge base, built once.
struct Shipped {
  testing_support::TempDir dir;
  bool ok = false;
  Shipped() {
    std::istringstream in;
    std::ostringstream out, err;
    ok = kb::runKbTool({"build", sources().string(), dir.str() + "/kb"}, in, out, err) == 0;
  }
  static Shipped& get() {
    static Shipped s;
    return s;
  }
};

// Gives the generated knowledge base in `dir` the shipped owner lexicon, so that owners'
// words are read there as in the shipped one; false when it cannot.
inline bool withShippedLexicon(const std::string& dir) {
  Shipped& shipped = Shipped::get();
  std::error_code ec;
  for (const char* file : {"LEXICON.DBF", "LEXICON.NTX"}) {
    if (ec) break;
    std::filesystem::copy_file(shipped.dir.str() + "/kb/" + file, dir + "/" + file,
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  return shipped.ok && !ec;
}

// Until the first key wait: the time a screen takes to come up.
class FirstWait : public Backend {
 public:
  void present(const Screen&) override {}
  int readKey(int) override {
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    throw Shutdown{};
  }
  void discardInput() override {}
  void tone(int, int) override {}
  void pause(int) override {}
  bool colourCapable() const override { return true; }
  std::chrono::steady_clock::time_point started;
  double elapsed = 0;
};

}  // namespace ql::bench
