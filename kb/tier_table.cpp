#include "kb/tier_table.h"

#include "kb/schema.h"
#include "kb/tables.h"
#include "platform/text.h"
#include "toolkit/restore_guards.h"

namespace ql::kb {

namespace {

db::Status damaged(const db::WorkArea& table, const std::string& what) {
  return db::Status::Corruption(tableFileName(tiersTable()) + ": record " +
                                std::to_string(table.recno()) + ": " + what +
                                "; rebuild the knowledge base");
}

}  // namespace

TierLookup::TierLookup(db::Database& db) : db_(db) {
  WorkAreaGuard selected(db);
  area_ = db.selectFree();
  status_ = db.use(tiersTable().name, /*shared=*/true);
  if (status_.ok()) status_ = db.currentArea()->setIndexes(indexNames(tiersTable()));
  if (!status_.ok()) {
    db.closeCurrent();
    area_ = 0;
  }
}

TierLookup::~TierLookup() {
  if (area_ == 0) return;
  WorkAreaGuard selected(db_);
  db_.select(area_);
  db_.closeCurrent();
}

bool TierLookup::find(char kind, std::string_view number) {
  if (area_ == 0 || !status_.ok()) return false;
  db::WorkArea& table = *db_.area(area_);
  const std::string key = std::string(1, kind) + std::string(withoutBlanksAround(number));
  if (const db::Status st = table.seek(key, /*soft=*/false); !st.ok()) {
    status_ = st;
    return false;
  }
  return table.found() && !table.eof();
}

Tier TierLookup::ofSign(std::string_view number) {
  if (!find(Tiers::kSignKind, number)) return kTierWhenUnknown;
  const db::WorkArea& table = *db_.area(area_);
  const std::optional<Tier> tier = tierNamed(table.field(Tiers::kTier).str());
  if (!tier) {
    status_ = damaged(table, "the tier is not now, today, soon or watch");
    return kTierWhenUnknown;
  }
  return *tier;
}

AilmentFacts TierLookup::ofAilment(std::string_view number) {
  if (!find(Tiers::kAilmentKind, number)) return {};
  const db::WorkArea& table = *db_.area(area_);
  const std::optional<Tier> tier = tierNamed(table.field(Tiers::kTier).str());
  if (!tier) {
    status_ = damaged(table, "the tier is not now, today, soon or watch");
    return {};
  }
  AilmentFacts facts{*tier, std::nullopt, std::nullopt};
  const std::string common = trimRight(table.field(Tiers::kHowCommon).str());
  if (!common.empty()) {
    facts.howCommon = howCommonNamed(common);
    if (!facts.howCommon) {
      status_ = damaged(table, "how common is not common, occasional or rare");
      return {};
    }
  }
  // A blank figure reads as 0: no study gives one.
  if (const double per10000 = table.field(Tiers::kPer10000).num(); per10000 > 0)
    facts.per10000 = per10000;
  return facts;
}

}  // namespace ql::kb
