#include <map>
#include <set>

#include "kb/kb_check.h"
#include "kb/schema.h"
#include "kb/tables.h"
#include "kb/tiers.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

// The live records of an open table, each as the texts of `fields`.
struct Row {
  uint32_t recno;
  std::vector<std::string> texts;
};

std::string liveRows(db::Database& db, const TableDef& table,
                     const std::vector<std::string_view>& fields, std::vector<Row>& out) {
  const std::string file = tableFileName(table);
  db::WorkArea* area = db.byAlias(table.name);
  if (area == nullptr) return file + ": not open";
  for (std::string_view f : fields)
    if (area->fieldIndex(f) < 0) return file + ": has no field " + std::string(f);
  std::vector<uint32_t> all;
  for (uint32_t r = 1; r <= area->recCount(); ++r) all.push_back(r);
  const db::Status st = area->visitTexts(
      fields, all, [&](uint32_t recno, bool deleted, const std::vector<std::string_view>& texts) {
        if (deleted) return;
        Row row{recno, {}};
        for (std::string_view t : texts) row.texts.push_back(trimRight(t));
        out.push_back(std::move(row));
      });
  return st.ok() ? "" : file + ": " + st.message();
}

std::string at(const TableDef& table, const Row& row) {
  return tableFileName(table) + ": record " + std::to_string(row.recno) + ": ";
}

struct Catalogues {
  std::set<std::string> symptoms, ailments;
  std::map<std::string, std::vector<std::string>> signsOfAilment;
};

std::string readCatalogues(db::Database& db, Catalogues& out) {
  std::vector<Row> symptoms, ailments, links;
  std::string fault = liveRows(db, *findTable(Symptoms::kName), {Symptoms::kNumber}, symptoms);
  if (fault.empty())
    fault = liveRows(db, *findTable(Ailments::kName), {Ailments::kNumber}, ailments);
  if (fault.empty())
    fault = liveRows(db, *findTable(Links::kName), {Links::kAilment, Links::kSymptom}, links);
  for (const Row& r : symptoms) out.symptoms.insert(r.texts[0]);
  for (const Row& r : ailments) out.ailments.insert(r.texts[0]);
  for (const Row& r : links) out.signsOfAilment[r.texts[0]].push_back(r.texts[1]);
  return fault;
}

std::string tiersFault(db::Database& db) {
  Catalogues kb;
  std::vector<Row> tiers, flags;
  std::string fault = readCatalogues(db, kb);
  if (fault.empty())
    fault = liveRows(db, tiersTable(),
                     {Tiers::kKind, Tiers::kNumber, Tiers::kTier, Tiers::kHowCommon}, tiers);
  if (fault.empty()) fault = liveRows(db, urgentTable(), {Urgent::kSymptom}, flags);
  if (!fault.empty()) return fault;

  std::map<std::string, Tier> signTier, ailmentTier;
  for (const Row& r : tiers) {
    const std::string& kind = r.texts[0];
    const std::string& no = r.texts[1];
    const std::optional<Tier> tier = tierNamed(r.texts[2]);
    if (!tier)
      return at(tiersTable(), r) + "tier \"" + r.texts[2] + "\" is not now, today, soon or watch";
    const bool sign = kind == std::string(1, Tiers::kSignKind);
    if (!sign && kind != std::string(1, Tiers::kAilmentKind))
      return at(tiersTable(), r) + "kind \"" + kind + "\" is neither S nor A";
    const char* what = sign ? "symptom " : "ailment ";
    if (!(sign ? kb.symptoms : kb.ailments).count(no))
      return at(tiersTable(), r) + what + no + " does not exist";
    if (!(sign ? signTier : ailmentTier).emplace(no, *tier).second)
      return at(tiersTable(), r) + what + no + " has a second tier";
    if (!sign && !howCommonNamed(r.texts[3]))
      return at(tiersTable(), r) + "ailment " + no +
             ": how common it is must be common, occasional or rare";
  }
  for (const std::string& no : kb.symptoms)
    if (!signTier.count(no)) return "TIERS.DBF: symptom " + no + " has no tier";
  for (const std::string& no : kb.ailments)
    if (!ailmentTier.count(no)) return "TIERS.DBF: ailment " + no + " has no tier";

  // An ailment that needs a veterinarian now must show it in a sign the owner can see
  // is urgent, or the views would give no warning for it.
  for (const auto& [no, tier] : ailmentTier) {
    if (tier != Tier::Now) continue;
    bool warned = false;
    for (const std::string& sign : kb.signsOfAilment[no]) {
      const auto it = signTier.find(sign);
      warned = warned || (it != signTier.end() && !moreUrgent(Tier::Today, it->second));
    }
    if (!warned)
      return "TIERS.DBF: ailment " + no + " needs a veterinarian now but none of its signs " +
             "is now or today";
  }

  // The emergency flags are the signs whose tier is now.
  std::set<std::string> flagged, now;
  for (const Row& r : flags) flagged.insert(r.texts[0]);
  for (const auto& [no, tier] : signTier)
    if (tier == Tier::Now) now.insert(no);
  if (flagged != now)
    return "URGENT.DBF: the emergency flags are not the signs whose tier is now in TIERS.DBF; "
           "build the knowledge base again";
  return "";
}

}  // namespace

db::Status checkTiers(db::Database& db) { return faultStatus(tiersFault(db)); }

}  // namespace ql::kb
