// The settings a knowledge base gets when it has none, or none that can be read: the
// defaults of the sources (sound on, the default colour scheme), as the configuration
// table's one record.
#pragma once

#include "db/database.h"
#include "kb/tables.h"

namespace ql::kb {

// The configuration table's record of the default settings, a value per field.
Rows defaultSettingsRows();

// Writes a new CONFIG.DBF holding the default settings into `db`'s directory (beside any
// old one, then renamed over it).
db::Status writeDefaultSettings(db::Database& db);

}  // namespace ql::kb
