#include "kb/tier_table.h"

#include "kb/schema.h"
#include "kb/tables.h"
#include "platform/text.h"
#include "toolkit/restore_guards.h"

namespace ql::kb {

namespace {

std::string key(std::string_view number) { return std::string(withoutBlanksAround(number)); }

db::Status readRecord(const db::WorkArea& table, KnownTiers& out) {
  const std::string where =
      tableFileName(tiersTable()) + ": record " + std::to_string(table.recno()) + ": ";
  const std::string kind = trimRight(table.field(Tiers::kKind).str());
  const std::string number = key(table.field(Tiers::kNumber).str());
  const std::optional<Tier> tier = tierNamed(table.field(Tiers::kTier).str());
  if (!tier) return db::Status::Corruption(where + "the tier is not now, today, soon or watch");
  if (kind == std::string(1, Tiers::kSignKind)) {
    out.setSign(number, *tier);
    return db::Status::Ok();
  }
  if (kind != std::string(1, Tiers::kAilmentKind))
    return db::Status::Corruption(where + "the kind is neither S nor A");
  AilmentFacts facts{*tier, std::nullopt, std::nullopt};
  const std::string common = trimRight(table.field(Tiers::kHowCommon).str());
  if (!common.empty()) {
    facts.howCommon = howCommonNamed(common);
    if (!facts.howCommon)
      return db::Status::Corruption(where + "how common is not common, occasional or rare");
  }
  // A blank figure reads as 0: no study gives one.
  if (const double per10000 = table.field(Tiers::kPer10000).num(); per10000 > 0)
    facts.per10000 = per10000;
  out.setAilment(number, facts);
  return db::Status::Ok();
}

}  // namespace

Tier KnownTiers::ofSign(std::string_view number) const {
  const auto it = signs_.find(withoutBlanksAround(number));
  return it == signs_.end() ? kTierWhenUnknown : it->second;
}

bool KnownTiers::hasSign(std::string_view number) const {
  return signs_.count(withoutBlanksAround(number)) > 0;
}

AilmentFacts KnownTiers::ofAilment(std::string_view number) const {
  const auto it = ailments_.find(withoutBlanksAround(number));
  return it == ailments_.end() ? AilmentFacts{} : it->second;
}

bool KnownTiers::hasAilment(std::string_view number) const {
  return ailments_.count(withoutBlanksAround(number)) > 0;
}

void KnownTiers::setSign(std::string number, Tier tier) { signs_[key(number)] = tier; }

void KnownTiers::setAilment(std::string number, AilmentFacts facts) {
  ailments_[key(number)] = facts;
}

db::Status readTiers(db::Database& db, KnownTiers& out) {
  out = {};
  db::WorkArea* tiers = nullptr;
  db::Status st = db.open(tiersTable().name, /*shared=*/true, tiers);
  if (!st.ok()) return st;
  KnownTiers read;
  // In record order: the index is not needed to read every record.
  for (st = tiers->goTop(); st.ok() && !tiers->eof(); st = tiers->skip(1)) {
    st = readRecord(*tiers, read);
    if (!st.ok()) break;
  }
  db.close(*tiers);
  if (st.ok()) out = std::move(read);
  return st;
}

db::Status emergencyRowsOfTiers(db::Database& db, Rows& out) {
  out.clear();
  db::WorkArea* tiers = db.byAlias(Tiers::kName);
  if (tiers == nullptr) return db::Status::Invalid(tableFileName(tiersTable()) + ": not open");
  tiers->setOrder(0);
  KnownTiers read;
  db::Status st;
  // In record order, so the flags keep the order of the signs' tiers as built.
  for (st = tiers->goTop(); st.ok() && !tiers->eof(); st = tiers->skip(1)) {
    st = readRecord(*tiers, read);
    if (!st.ok()) break;
    const std::string number = key(tiers->field(Tiers::kNumber).str());
    if (trimRight(tiers->field(Tiers::kKind).str()) == std::string(1, Tiers::kSignKind) &&
        read.ofSign(number) == Tier::Now)
      out.push_back({Value(number)});
  }
  if (!st.ok()) out.clear();
  return st;
}

}  // namespace ql::kb
