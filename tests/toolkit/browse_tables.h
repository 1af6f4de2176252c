// Small real tables for the record list tests: BROWSE.DBF with a key field KEY and a
// line field LINE, written into the database's directory and opened in the current
// work area, indexed on KEY when asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/table_writer.h"

namespace ql::testing_support {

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

// The line of a record as a list shows it: trailing blanks cut ("" at end-of-file).
inline std::string trimmedLine(const db::WorkArea* area) {
  if (area == nullptr || area->eof()) return "";
  std::string s = area->field("LINE").str();
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Replaces BROWSE.DBF with `rows` and opens it exclusively in the current work area,
// on its first record.
inline void openBrowseTable(db::Database& db, const std::vector<BrowseRow>& rows,
                            bool indexed = true) {
  db.closeCurrent();
  int keyWidth = 1;
  for (const auto& r : rows) keyWidth = std::max(keyWidth, static_cast<int>(r.key.size()));
  std::vector<db::FieldInfo> fields = {{"KEY", 'C', keyWidth, 0}, {"LINE", 'C', 40, 0}};
  std::vector<std::vector<Value>> values;
  std::vector<bool> deleted;
  for (const auto& r : rows) {
    values.push_back({Value(r.key), Value(r.line)});
    deleted.push_back(r.deleted);
  }
  ASSERT_TRUE(db::writeTable(db.directory() + "/BROWSE.DBF", fields, values, &deleted).ok());
  db::Status s = db.use("BROWSE", false);
  ASSERT_TRUE(s.ok()) << s.message();
  db::WorkArea* area = db.currentArea();
  ASSERT_NE(area, nullptr);
  if (indexed) {
    s = db.createIndex("BROWSE", "KEY");
    ASSERT_TRUE(s.ok()) << s.message();
    s = area->setIndexes({"BROWSE"});
    ASSERT_TRUE(s.ok()) << s.message();
  }
  s = area->goTop();
  ASSERT_TRUE(s.ok()) << s.message();
}

// The record number of the row with key `key` in `rows` (as openBrowseTable writes
// them); 0 when there is none.
inline uint32_t recnoOf(const std::vector<BrowseRow>& rows, const std::string& key) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].key == key) return static_cast<uint32_t>(i + 1);
  return 0;
}

}  // namespace ql::testing_support
