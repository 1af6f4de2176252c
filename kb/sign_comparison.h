// The ailments that fit a set of signs: every ailment linked to at least one of them,
// ranked by how well it fits.  A ranking of signs is no diagnosis; the screen that
// shows it says so in its help.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/database.h"

namespace ql::kb {

struct AilmentFit {
  uint32_t record = 0;  // in the ailments' table
  std::string number;
  std::string description;
  std::string codes;  // the occurrence code of each sign it has, strongest ("1") first
};

struct Comparison {
  size_t signsCompared = 0;          // the signs the knowledge base still has
  std::vector<std::string> gone;     // signs it no longer has (deleted meanwhile)
  std::vector<AilmentFit> ailments;  // best fit first
};

// Ranks the ailments linked to `signs` (symptom numbers): more of the signs first; among
// equals, the stronger codes first (1 before 2 before 3, code by code); then
// alphabetically.  A link to an ailment the table does not have is passed over.  Needs
// the symptoms, ailments and links open under their aliases with their indexes; every
// table's order, record and relations are as they were.
// A table that is not open or cannot be read is reported, with `out` as far as it got.
[[nodiscard]] db::Status compareSigns(db::Database& db, const std::vector<std::string>& signs,
                                      Comparison& out);

}  // namespace ql::kb
