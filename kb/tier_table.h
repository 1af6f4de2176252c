// The tiers as the program reads them: how soon each sign and ailment needs a
// veterinarian, and how common each ailment is, looked up in the table of tiers
// (TIERS.DBF by its index), one entry at a time, so that a knowledge base of any size
// costs a seek per sign or ailment asked about.
#pragma once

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

// Holds the table of tiers open, shared, in a work area of its own for as long as it
// lives.  Without the table (a knowledge base made
// before the tiers) every sign and ailment counts as kTierWhenUnknown, and status()
// says why.
class TierLookup {
 public:
  explicit TierLookup(db::Database& db);
  ~TierLookup();
  TierLookup(const TierLookup&) = delete;
  TierLookup& operator=(const TierLookup&) = delete;

  // Ok, or why no tier could be read: the table is missing (NotFound) or damaged.
  const db::Status& status() const { return status_; }

  // A sign or ailment the table leaves out counts as kTierWhenUnknown; a record with a
  // tier the program does not know makes status() a Corruption.
  Tier ofSign(std::string_view number);
  AilmentFacts ofAilment(std::string_view number);

 private:
  bool find(char kind, std::string_view number);
  db::Database& db_;
  db::WorkArea* table_ = nullptr;
  db::Status status_;
};

struct TableDef;
// Writes the table of emergency flags `flags` anew into `db`'s directory from the tiers
// open there (tables.h, TableDef::remake): a record (the sign's number) for every sign
// whose tier is "now", in the tiers' record order.  A record of the tiers that cannot be
// read, or a tier the program does not know, gives its Status and nothing is written.
db::Status remakeEmergencyFlags(db::Database& db, const TableDef& flags);

}  // namespace ql::kb
