#include "kb/index_rebuild.h"

#include "db/table_writer.h"
#include "kb/file_names.h"
#include "kb/tables.h"
#include "kb/word_index.h"
#include "toolkit/table_open.h"

namespace ql::kb {

namespace {

// Opens `table` exclusively, replaces its index files and closes it again;
// `beforeEach` is called before each index is built.
template <typename BeforeEach>
db::Status rebuildTable(Console& console, db::Database& db, const TableDef& table,
                        BeforeEach beforeEach) {
  ScopedTable held(db);
  const db::Status opened = openTableOrSayWhy(console, db, table.name, held.slot(),
                                              {Access::Exclusive, Waiting::AskUser});
  if (!opened.ok()) return opened;
  for (const IndexDef& index : table.indexes) {
    const db::Status st = db.dropIndexFile(index.name);
    if (!st.ok()) return st;
  }
  for (const IndexDef& index : table.indexes) {
    beforeEach();
    const db::Status st = db.createIndex(*held, index.name, index.keyExpr);
    if (!st.ok()) return st;
  }
  return db::Status::Ok();
}

}  // namespace

db::Status rebuildIndexes(Console& console, db::Database& db, bool showProgress,
                          std::ostream& progress) {
  db.closeAll();
  int number = 0;
  for (const TableDef* table : rebuildOrder()) {
    const db::Status st = rebuildTable(console, db, *table, [&] {
      ++number;
      if (showProgress)
        progress << "\ncreating index " << number << " of " << indexCount() << std::flush;
    });
    if (!st.ok()) return st;
  }
  return db::Status::Ok();
}

db::Status rebuildOwnIndex(Console& console, db::Database& db, const TableDef& table,
                           bool showProgress, std::ostream& progress,
                           std::string_view progressLine) {
  db.closeAll();
  return rebuildTable(console, db, table, [&] {
    if (showProgress) progress << '\n' << progressLine << std::flush;
  });
}

db::Status rebuildWordIndex(Console& console, db::Database& db, bool showProgress,
                            std::ostream& progress) {
  if (showProgress) progress << '\n' << kWordsProgressLine << std::flush;
  db.closeAll();
  Rows rows;
  db::Status st;
  for (std::string_view catalogue : {kb::Symptoms::kName, kb::Ailments::kName}) {
    db::WorkArea* table = nullptr;
    st = openTableOrSayWhy(console, db, catalogue, table, {Access::Shared, Waiting::AskUser});
    if (!st.ok()) break;
  }
  if (st.ok()) st = wordRowsOfTables(db, rows);
  db.closeAll();
  if (!st.ok()) return st;

  const TableDef& words = wordsTable();
  const std::string fileName = tableFileName(words);
  std::string path = findNoCase(db.directory(), fileName);
  if (!path.empty()) {
    // No other copy may read the word index while it is replaced.
    ScopedTable held(db);
    st = openTableOrSayWhy(console, db, words.name, held.slot(),
                           {Access::Exclusive, Waiting::AskUser});
    if (!st.ok()) return st;
  } else {
    path = db.directory() + "/" + fileName;
  }
  st = db::writeTable(path, words.fields, rows);
  if (!st.ok()) return st;
  ScopedTable held(db);
  st = openTableOrSayWhy(console, db, words.name, held.slot(),
                         {Access::Exclusive, Waiting::AskUser});
  for (const IndexDef& index : words.indexes)
    if (st.ok()) st = db.createIndex(*held, index.name, index.keyExpr);
  return st;
}

}  // namespace ql::kb
