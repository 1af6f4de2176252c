#include "kb/table_health.h"

#include <algorithm>

#include "db/file_names.h"

namespace ql::kb {

bool hasMemo(const TableDef& t) {
  return std::any_of(t.fields.begin(), t.fields.end(),
                     [](const db::FieldInfo& f) { return f.type == 'M'; });
}

std::string faultOfOpenTable(db::WorkArea& area, const TableDef& t) {
  for (const db::FieldInfo& f : t.fields) {
    const int i = area.fieldIndex(f.name);
    if (i < 0) return "it has no field " + f.name;
    if (area.fields()[static_cast<size_t>(i)].type != f.type)
      return "its field " + f.name + " is not of type " + std::string(1, f.type);
  }
  if (t.origin == TableOrigin::Settings && area.recCount() == 0) return "it holds no record";
  if (!hasMemo(t)) return "";
  area.setOrder(db::kRecordOrder);
  for (uint32_t r = 1; r <= area.recCount(); ++r) {
    db::Status st = area.goTo(r);
    for (const db::FieldInfo& f : t.fields) {
      if (f.type != 'M' || !st.ok()) continue;
      Value text;
      st = area.fieldValue(f.name, text);
    }
    if (!st.ok()) return st.message();
  }
  return "";
}

std::string tableFault(db::Database& db, const TableDef& t) {
  std::string file;
  db::Status st = db::findNoCase(db.fileSystem(), db.directory(), tableFileName(t), file);
  if (!st.ok()) return st.message();
  if (file.empty()) return tableFileName(t) + " is missing";
  db::WorkArea* table = nullptr;
  st = db.open(t.name, /*shared=*/true, table);
  if (!st.ok()) return st.message();
  std::string fault = faultOfOpenTable(*table, t);
  if (!fault.empty()) fault = tableFileName(t) + ": " + fault;
  db.close(*table);
  return fault;
}

}  // namespace ql::kb
