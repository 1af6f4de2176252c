#include "kb/tier_table.h"

#include "kb/schema.h"
#include "kb/tables.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

db::Status damaged(const db::WorkArea& table, const std::string& what) {
  return db::Status::Corruption(tableFileName(tiersTable()) + ": record " +
                                std::to_string(table.recno()) + ": " + what);
}

}  // namespace

TierLookup::TierLookup(db::Database& db) : db_(db) {
  status_ = db.open(tiersTable().name, /*shared=*/true, table_);
  if (status_.ok()) status_ = table_->setIndexes(indexNames(tiersTable()));
  if (!status_.ok() && table_ != nullptr) {
    db.close(*table_);
    table_ = nullptr;
  }
}

TierLookup::~TierLookup() {
  if (table_ != nullptr) db_.close(*table_);
}

bool TierLookup::find(char kind, std::string_view number) {
  if (table_ == nullptr || !status_.ok()) return false;
  const std::string key = std::string(1, kind) + std::string(withoutBlanksAround(number));
  if (const db::Status st = table_->seek(key, /*soft=*/false); !st.ok()) {
    status_ = st;
    return false;
  }
  return table_->found() && !table_->eof();
}

Tier TierLookup::ofSign(std::string_view number) {
  if (!find(Tiers::kSignKind, number)) return kTierWhenUnknown;
  const std::optional<Tier> tier = tierNamed(table_->field(Tiers::kTier).str());
  if (!tier) {
    status_ = damaged(*table_, "the tier is not now, today, soon or watch");
    return kTierWhenUnknown;
  }
  return *tier;
}

AilmentFacts TierLookup::ofAilment(std::string_view number) {
  if (!find(Tiers::kAilmentKind, number)) return {};
  const std::optional<Tier> tier = tierNamed(table_->field(Tiers::kTier).str());
  if (!tier) {
    status_ = damaged(*table_, "the tier is not now, today, soon or watch");
    return {};
  }
  AilmentFacts facts{*tier, std::nullopt, std::nullopt};
  const std::string common = trimRight(table_->field(Tiers::kHowCommon).str());
  if (!common.empty()) {
    facts.howCommon = howCommonNamed(common);
    if (!facts.howCommon) {
      status_ = damaged(*table_, "how common is not common, occasional or rare");
      return {};
    }
  }
  // A blank figure reads as 0: no study gives one.
  if (const double per10000 = table_->field(Tiers::kPer10000).num(); per10000 > 0)
    facts.per10000 = per10000;
  return facts;
}

db::Status remakeEmergencyFlags(db::Database& db, const TableDef& flags) {
  Rows out;
  db::WorkArea* tiers = db.byAlias(Tiers::kName);
  if (tiers == nullptr) return db::Status::Invalid(tableFileName(tiersTable()) + ": not open");
  tiers->setOrder(db::kRecordOrder);
  db::Status st;
  // In record order, so the flags keep the order of the signs' tiers as built.
  for (st = tiers->goTop(); st.ok() && !tiers->eof(); st = tiers->skip(1)) {
    if (trimRight(tiers->field(Tiers::kKind).str()) != std::string(1, Tiers::kSignKind)) continue;
    const std::optional<Tier> tier = tierNamed(tiers->field(Tiers::kTier).str());
    if (!tier) {
      st = damaged(*tiers, "the tier is not now, today, soon or watch");
      break;
    }
    if (*tier == Tier::Now)
      out.push_back({Value(std::string(withoutBlanksAround(tiers->field(Tiers::kNumber).str())))});
  }
  return st.ok() ? writeTableOf(db, flags, out) : st;
}

}  // namespace ql::kb
