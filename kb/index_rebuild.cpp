#include "kb/index_rebuild.h"

#include "db/data_file.h"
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

db::Status remakeDerivedTable(Console& console, db::Database& db, const TableDef& table) {
  db.closeAll();
  // No other copy may read the table while it is replaced.  The old one is held, not
  // opened: a damaged one is replaced all the same.
  std::unique_ptr<db::DataFile> held;
  db::Status st = holdTableOrSayWhy(console, db, table.name, held);
  if (!st.ok() && st.code() != db::Status::Code::NotFound) return st;
  st = db::Status::Ok();
  for (std::string_view from : table.madeFrom) {
    db::WorkArea* source = nullptr;
    st = openTableOrSayWhy(console, db, from, source, {Access::Shared, Waiting::AskUser});
    if (!st.ok()) break;
  }
  if (st.ok()) st = table.remake(db, table);
  db.closeAll();
  return st;
}

db::Status rebuildWordIndex(Console& console, db::Database& db, bool showProgress,
                            std::ostream& progress) {
  if (showProgress) progress << '\n' << kWordsProgressLine << std::flush;
  // The remake writes WORDS.NTX with the table, from the keys as the records are made.
  return remakeDerivedTable(console, db, wordsTable());
}

}  // namespace ql::kb
