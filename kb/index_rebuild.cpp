#include "kb/index_rebuild.h"

#include "db/data_file.h"
#include "db/file_names.h"
#include "db/table_writer.h"
#include "kb/tables.h"
#include "kb/word_index.h"
#include "toolkit/table_open.h"

namespace ql::kb {

db::Status rebuildTableIndexes(Console& console, db::Database& db, const TableDef& table,
                               const std::function<void(const IndexDef&)>& beforeEach) {
  ScopedTable held(db);
  const db::Status opened = openTableOrSayWhy(console, db, table.name, held.slot(),
                                              {Access::Exclusive, Waiting::AskUser});
  if (!opened.ok()) return opened;
  // Each index is written beside the old one and renamed over it: until the new one is
  // in place the old one stays, so an interrupted rebuild leaves every index whole.
  for (const IndexDef& index : table.indexes) {
    beforeEach(index);
    const db::Status st = db.createIndex(*held, index.name, index.keyExpr);
    if (!st.ok()) return st;
  }
  return db::Status::Ok();
}

db::Status rebuildIndexes(Console& console, db::Database& db, bool showProgress,
                          std::ostream& progress) {
  db.closeAll();
  int number = 0;
  for (const TableDef* table : rebuildOrder()) {
    const db::Status st = rebuildTableIndexes(console, db, *table, [&](const IndexDef&) {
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
  return rebuildTableIndexes(console, db, table, [&](const IndexDef&) {
    if (showProgress) progress << '\n' << progressLine << std::flush;
  });
}

db::Status rebuildWordIndex(Console& console, db::Database& db, bool showProgress,
                            std::ostream& progress) {
  if (showProgress) progress << '\n' << kWordsProgressLine << std::flush;
  db.closeAll();
  const TableDef& words = wordsTable();
  Rows rows;
  db::Status st;
  for (std::string_view catalogue : words.madeFrom) {
    db::WorkArea* table = nullptr;
    st = openTableOrSayWhy(console, db, catalogue, table, {Access::Shared, Waiting::AskUser});
    if (!st.ok()) break;
  }
  if (st.ok()) st = words.deriveRows(db, rows);
  db.closeAll();
  if (!st.ok()) return st;

  // No other copy may read the word index while it is replaced.  The old table is held,
  // not opened: a damaged one is replaced all the same.
  std::unique_ptr<db::DataFile> held;
  st = holdTableOrSayWhy(console, db, words.name, held);
  if (!st.ok() && st.code() != db::Status::Code::NotFound) return st;
  const std::string file = tableFileName(words);
  st = db::writeTable(db.fileSystem(), db::joinPath(db.directory(), file), words.fields, rows);
  if (st.ok()) st = db::removeCaseVariants(db.fileSystem(), db.directory(), file, file);
  held.reset();
  if (!st.ok()) return st;
  return rebuildTableIndexes(console, db, words, [](const IndexDef&) {});
}

}  // namespace ql::kb
