#include "kb/sign_comparison.h"

#include <algorithm>
#include <map>

#include "kb/schema.h"
#include "platform/text.h"
#include "toolkit/restore_guards.h"

namespace ql::kb {

namespace {

// Seeks `key` exactly; `on` tells whether the area stands on it.
db::Status seekExactly(db::WorkArea& area, const std::string& key, bool& on) {
  const db::Status st = area.seek(key, false);
  on = st.ok() && area.found() && !area.eof();
  return st;
}

db::Status notOpen(std::string_view table) {
  return db::Status::Invalid(std::string(table) + ": the table is not open");
}

}  // namespace

db::Status compareSigns(db::Database& db, const std::vector<std::string>& signs, Comparison& out) {
  out = {};
  db::WorkArea* symptoms = db.byAlias(Symptoms::kName);
  db::WorkArea* ailments = db.byAlias(Ailments::kName);
  db::WorkArea* links = db.byAlias(Links::kName);
  if (symptoms == nullptr) return notOpen(Symptoms::kName);
  if (ailments == nullptr) return notOpen(Ailments::kName);
  if (links == nullptr) return notOpen(Links::kName);

  RecordGuard keepSymptom(*symptoms);
  RecordGuard keepAilment(*ailments);
  RecordGuard keepLink(*links);
  symptoms->setOrder(Symptoms::kByNumber.order());
  ailments->setOrder(Ailments::kByNumber.order());
  links->setOrder(Links::kBySymptom.order());

  // Each ailment's codes, by its number.
  std::map<std::string, std::string> codesOf;
  for (const std::string& sign : signs) {
    bool there = false;
    db::Status st = seekExactly(*symptoms, sign, there);
    if (!st.ok()) return st;
    if (!there) {
      out.gone.push_back(sign);
      continue;
    }
    ++out.signsCompared;
    // Every link whose key begins with the sign's number (the whole field).
    const std::string key = symptoms->field(Symptoms::kNumber).str();
    st = links->seek(key, false);
    if (!st.ok()) return st;
    std::map<std::string, char> strongest;  // a sign linked twice counts once, strongest
    while (!links->eof() && links->field(Links::kSymptom).str() == key) {
      const std::string ailment = trimRight(links->field(Links::kAilment).str());
      const std::string occurs = links->field(Links::kOccurs).str();
      const char code = occurs.empty() ? ' ' : occurs[0];
      auto [it, fresh] = strongest.emplace(ailment, code);
      if (!fresh && code < it->second) it->second = code;
      st = links->skip(1);
      if (!st.ok()) return st;
    }
    for (const auto& [ailment, code] : strongest) codesOf[ailment] += code;
  }

  for (auto& [number, codes] : codesOf) {
    bool there = false;
    const db::Status st = seekExactly(*ailments, number, there);
    if (!st.ok()) return st;
    // A link to an ailment the table does not have is no ailment to show.
    if (!there) continue;
    std::sort(codes.begin(), codes.end());
    out.ailments.push_back(
        {ailments->recno(), number, trimRight(ailments->field(Ailments::kDesc).str()), codes});
  }
  std::sort(out.ailments.begin(), out.ailments.end(), [](const AilmentFit& a, const AilmentFit& b) {
    if (a.codes.size() != b.codes.size()) return a.codes.size() > b.codes.size();
    if (a.codes != b.codes) return a.codes < b.codes;
    return upperCase(a.description) < upperCase(b.description);
  });
  return db::Status::Ok();
}

}  // namespace ql::kb
