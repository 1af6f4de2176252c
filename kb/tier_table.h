// The tiers as the program reads them: how soon each sign and ailment needs a
// veterinarian, and how common each ailment is, from the table of tiers (TIERS.DBF).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.h"
#include "kb/tiers.h"

namespace ql::kb {

struct AilmentFacts {
  Tier tier = kTierWhenUnknown;
  std::optional<HowCommon> howCommon;  // none when the table gives none
  std::optional<double> per10000;      // cats per 10,000 seen, where a study gives one
};

class KnownTiers {
 public:
  // A sign or ailment the table leaves out counts as kTierWhenUnknown.
  Tier ofSign(std::string_view number) const;
  bool hasSign(std::string_view number) const;
  AilmentFacts ofAilment(std::string_view number) const;
  bool hasAilment(std::string_view number) const;
  bool empty() const { return signs_.empty() && ailments_.empty(); }

  void setSign(std::string number, Tier tier);
  void setAilment(std::string number, AilmentFacts facts);

 private:
  std::map<std::string, Tier, std::less<>> signs_;
  std::map<std::string, AilmentFacts, std::less<>> ailments_;
};

// Reads the whole table of tiers, opening and closing it in a free work area.  NotFound when the
// directory has no such table (a knowledge base made before the tiers); a table that cannot be
// read, or a record with a tier or class the program does not know, gives its Status and `out`
// stays empty.
db::Status readTiers(db::Database& db, KnownTiers& out);

// The emergency flags as the tiers give them: a row (the sign's number) for every sign
// whose tier is "now", in the tiers' record order.  Needs the tiers open under their
// alias; a record that cannot be read gives its Status and no row.
db::Status emergencyRowsOfTiers(db::Database& db, std::vector<std::vector<Value>>& out);

}  // namespace ql::kb
