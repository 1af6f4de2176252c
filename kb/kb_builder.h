// Writing a knowledge base: the five tables and seven indexes, the table of emergency
// flags with its index, and the title files, from validated sources into a directory.
#pragma once

#include <string>
#include <vector>

#include "db/status.h"
#include "kb/kb_source.h"
#include "kb/tables.h"

namespace ql::kb {

struct BuildOptions {
  // An existing configuration table (the user's settings) is left as it is.
  bool keepConfig = false;
  // Sources of the title pictures; skipped when the directory does not exist.
  std::string titleDir;
};

// The records of table `t` from the sources, a value per field in field order.
std::vector<std::vector<Value>> tableRows(const TableDef& t, const KbSource& kb);

// Writes everything into a staging directory inside `dir` (created when missing) and
// then renames each file into place, so a failure leaves the old files; a table that
// another copy of the program has open is not replaced (nothing is written then).  With
// `keepConfig`, settings that cannot be read are kept beside as CONFIG.BAD and replaced,
// which is said in `said` when given.  InUse when another copy holds a table; IOError
// for a file that cannot be written.
[[nodiscard]] db::Status buildKnowledgeBase(const KbSource& kb, const std::string& dir,
                                            const BuildOptions& options,
                                            std::vector<std::string>* said = nullptr);

}  // namespace ql::kb
