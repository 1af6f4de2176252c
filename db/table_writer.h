// Writing whole tables: the maintainer's tool and the tests create tables with it.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "db/file_system.h"

namespace ql::db {

// Writes a new dBASE III table at `path` (the .DBF; a .DBT beside it when a field is a
// memo) holding `rows`, each a value per field in field order (text for C, number for N,
// logical for L, date for D, text for M).  `deleted`, when given, marks rows deleted.
// Written to temporary files and renamed into place, so a crash leaves the old table,
// and a failure reported leaves every file as it was.
Status writeTable(FileSystem& fs, const std::string& path, const std::vector<FieldInfo>& fields,
                  const std::vector<std::vector<Value>>& rows,
                  const std::vector<bool>* deleted = nullptr);
// The same on the disk.
Status writeTable(const std::string& path, const std::vector<FieldInfo>& fields,
                  const std::vector<std::vector<Value>>& rows,
                  const std::vector<bool>* deleted = nullptr);

}  // namespace ql::db
