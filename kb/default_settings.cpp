#include "kb/default_settings.h"

#include "db/data_file.h"
#include "db/file_names.h"
#include "db/table_writer.h"
#include "kb/source_reader.h"

namespace ql::kb {

Rows defaultSettingsRows() {
  const TableDef& settings = *findTable(Config::kName);
  std::vector<Value> row;
  for (const db::FieldInfo& f : settings.fields) row.emplace_back(defaultConfig().at(f.name));
  return {row};
}

db::Status writeDefaultSettings(db::Database& db) {
  const TableDef& settings = *findTable(Config::kName);
  const std::string file = tableFileName(settings);
  db::Status st = db::writeTable(db.fileSystem(), db::joinPath(db.directory(), file),
                                 settings.fields, defaultSettingsRows());
  // One spelling: another would be found beside the new file.
  if (st.ok()) st = db::removeCaseVariants(db.fileSystem(), db.directory(), file, file);
  return st;
}

}  // namespace ql::kb
