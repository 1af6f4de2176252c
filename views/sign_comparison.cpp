#include "views/sign_comparison.h"

#include <algorithm>
#include <map>

#include "platform/text.h"
#include "toolkit/restore_guards.h"
#include "views/catalogue.h"

namespace ql {

namespace {

// The orders of the number indexes (SNO, ANO) and of the links by symptom (XSO).
constexpr int kNumberOrder = 2;
constexpr int kLinksBySymptom = 2;

bool standsOn(db::WorkArea& area, const std::string& key) {
  return area.seek(key, false).ok() && area.found() && !area.eof();
}

}  // namespace

Comparison compareSigns(db::Database& db, const SignMarks& marks) {
  Comparison out;
  db::WorkArea* symptoms = db.byAlias(symptomSide().alias);
  db::WorkArea* ailments = db.byAlias(ailmentSide().alias);
  db::WorkArea* links = db.byAlias(kLinksTable);
  if (symptoms == nullptr || ailments == nullptr || links == nullptr) return out;

  WorkAreaGuard selected(db);
  RecordGuard keepSymptom(*symptoms);
  RecordGuard keepAilment(*ailments);
  RecordGuard keepLink(*links);
  symptoms->setOrder(kNumberOrder);
  ailments->setOrder(kNumberOrder);
  links->setOrder(kLinksBySymptom);

  // Each ailment's codes, by its number.
  std::map<std::string, std::string> codesOf;
  for (const std::string& sign : marks.numbers()) {
    if (!standsOn(*symptoms, sign)) {
      out.gone.push_back(sign);
      continue;
    }
    ++out.signsCompared;
    // Every link whose key begins with the sign's number (the whole field).
    const std::string key = symptoms->field(symptomSide().number).str();
    if (!links->seek(key, false).ok()) continue;
    std::map<std::string, char> strongest;  // a sign linked twice counts once, strongest
    while (!links->eof() && links->field("S_NO").str() == key) {
      const std::string ailment = trimRight(links->field("A_NO").str());
      const std::string occurs = links->field(kOccursField).str();
      const char code = occurs.empty() ? ' ' : occurs[0];
      auto [it, fresh] = strongest.emplace(ailment, code);
      if (!fresh && code < it->second) it->second = code;
      if (!links->skip(1).ok()) break;
    }
    for (const auto& [ailment, code] : strongest) codesOf[ailment] += code;
  }

  for (auto& [number, codes] : codesOf) {
    // A link to an ailment the table does not have is no ailment to show.
    if (!standsOn(*ailments, number)) continue;
    std::sort(codes.begin(), codes.end());
    out.ailments.push_back(
        {ailments->recno(), number, trimRight(ailments->field(ailmentSide().desc).str()), codes});
  }
  std::sort(out.ailments.begin(), out.ailments.end(), [](const AilmentFit& a, const AilmentFit& b) {
    if (a.codes.size() != b.codes.size()) return a.codes.size() > b.codes.size();
    if (a.codes != b.codes) return a.codes < b.codes;
    return upperCase(a.description) < upperCase(b.description);
  });
  return out;
}

}  // namespace ql
