// Small real tables for the browser tests: BROWSE.DBF with a key field KEY and a line
// field LINE, written into a scratch directory and opened in the current work area,
// indexed on KEY when asked.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/table_writer.h"
#include "platform/runtime.h"

namespace ql::testing_support {

class BrowseDir {
 public:
  BrowseDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quelor-browse-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~BrowseDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  BrowseDir(const BrowseDir&) = delete;
  BrowseDir& operator=(const BrowseDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct BrowseRow {
  std::string key;
  std::string line;
  bool deleted = false;
};

// Records K01.. with lines "Item 01"..
inline std::vector<BrowseRow> items(int n) {
  std::vector<BrowseRow> out;
  for (int i = 1; i <= n; ++i) {
    std::string nn = (i < 10 ? "0" : "") + std::to_string(i);
    out.push_back({"K" + nn, "Item " + nn, false});
  }
  return out;
}

// Replaces BROWSE.DBF in `dir` with `rows` and opens it in the current work area.
inline void openBrowseTable(Runtime& rt, const std::string& dir, const std::vector<BrowseRow>& rows,
                            bool indexed = true) {
  rt.db.closeCurrent();
  int keyWidth = 1;
  for (const auto& r : rows) keyWidth = std::max(keyWidth, static_cast<int>(r.key.size()));
  std::vector<db::FieldInfo> fields = {{"KEY", 'C', keyWidth, 0}, {"LINE", 'C', 40, 0}};
  std::vector<std::vector<Value>> values;
  std::vector<bool> deleted;
  for (const auto& r : rows) {
    values.push_back({Value(r.key), Value(r.line)});
    deleted.push_back(r.deleted);
  }
  ASSERT_TRUE(db::writeTable(dir + "/BROWSE.DBF", fields, values, &deleted).ok());
  db::Status s = rt.db.use("BROWSE", false);
  ASSERT_TRUE(s.ok()) << s.message();
  db::WorkArea* area = rt.db.currentArea();
  ASSERT_NE(area, nullptr);
  if (indexed) {
    s = rt.db.createIndex("BROWSE", "KEY");
    ASSERT_TRUE(s.ok()) << s.message();
    s = area->setIndexes({"BROWSE"});
    ASSERT_TRUE(s.ok()) << s.message();
  }
  area->goTop();
}

}  // namespace ql::testing_support
