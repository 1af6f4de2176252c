#include "kb/default_settings.h"

#include "kb/source_reader.h"

namespace ql::kb {

Rows defaultSettingsRows() {
  const TableDef& settings = *findTable(Config::kName);
  std::vector<Value> row;
  for (const db::FieldInfo& f : settings.fields) row.emplace_back(defaultConfig().at(f.name));
  return {row};
}

db::Status writeDefaultSettings(db::Database& db) {
  return writeTableOf(db, *findTable(Config::kName), defaultSettingsRows());
}

}  // namespace ql::kb
