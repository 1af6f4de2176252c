// Whether a table of the knowledge base can be used as it is: opening it shows a damaged
// header or a missing memo file; what opening does not show is found here.
#pragma once

#include <string>

#include "db/database.h"
#include "kb/tables.h"

namespace ql::kb {

// Whether the table has a memo field (and so a memo file beside it).
bool hasMemo(const TableDef& t);

// What is wrong with the open table `area`, defined by `t`, that opening it did not show:
// a field the program reads missing or of another type, a memo it cannot read, no record
// where the settings need one.  "" when nothing is.  The area moves.
std::string faultOfOpenTable(db::WorkArea& area, const TableDef& t);

// Opens table `t` of `db`'s directory shared in a free work area, judges it and closes it
// again: "" when it can be used, otherwise why
// not, naming the file ("CONFIG.DBF: version byte 0x72 is not a dBASE III table").
std::string tableFault(db::Database& db, const TableDef& t);

}  // namespace ql::kb
