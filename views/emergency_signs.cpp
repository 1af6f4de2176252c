#include "views/emergency_signs.h"

#include "kb/file_names.h"
#include "kb/tables.h"
#include "platform/text.h"
#include "toolkit/restore_guards.h"
#include "toolkit/table_open.h"

namespace ql {

bool EmergencySigns::contains(std::string_view number) const {
  return numbers_.count(trimRight(number)) > 0;
}

EmergencySigns loadEmergencySigns(Console& console, db::Database& db) {
  const kb::TableDef& table = kb::urgentTable();
  if (kb::findNoCase(db.directory(), kb::tableFileName(table)).empty()) return {};
  WorkAreaGuard area(db);
  db.selectFree();
  if (!openTable(console, db, table.name)) return {};
  db::WorkArea* flags = db.currentArea();
  std::set<std::string> numbers;
  // Read in record order: every live record is a flag; a record that cannot be read
  // ends the reading with the flags read so far.
  for (db::Status st = flags->goTop(); st.ok() && !flags->eof(); st = flags->skip(1))
    numbers.insert(trimRight(flags->field("S_NO").str()));
  db.closeCurrent();
  return EmergencySigns(std::move(numbers));
}

}  // namespace ql
