#include "kb/ailment_ranking.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "kb/key_ranges.h"
#include "kb/schema.h"
#include "kb/tables.h"
#include "kb/tier_table.h"
#include "platform/text.h"
#include "toolkit/restore_guards.h"

namespace ql::kb {

namespace {

// How often an ailment shows a sign, by its code; a sign that is not one of its signs
// still turns up now and then (another problem, or one the knowledge base does not list).
constexpr double kAlmostAlways = 0.9, kMayOrMayNot = 0.5, kSometimes = 0.2, kNotItsSign = 0.01;
// Each sign it almost always shows that was not chosen: owners miss signs, so this costs
// far less than the sign's absence would in a veterinarian's examination.
constexpr double kUsualSignMissing = 0.6;
// Cats per 10,000 for an ailment known only by its class: the middle of the class.
constexpr double kCommon = 150, kOccasional = 30, kRare = 3;
// How much the prior weighs against the signs (see the header).
constexpr double kPriorWeight = 0.5;

double likelihood(char code) {
  switch (code) {
    case '1':
      return kAlmostAlways;
    case '2':
      return kMayOrMayNot;
    case '3':
      return kSometimes;
    default:
      return kNotItsSign;
  }
}

double prior(const FitEvidence& e) {
  if (e.per10000 && *e.per10000 > 0) return *e.per10000;
  switch (e.howCommon.value_or(HowCommon::Rare)) {
    case HowCommon::Common:
      return kCommon;
    case HowCommon::Occasional:
      return kOccasional;
    case HowCommon::Rare:
      break;
  }
  return kRare;
}

std::string key(std::string_view number) { return trimRight(number); }

// A catalogue or the links, open under its alias with its indexes.
db::WorkArea* openArea(db::Database& db, std::string_view table, db::Status& st) {
  db::WorkArea* area = db.byAlias(table);
  if (area == nullptr && st.ok()) st = db::Status::Invalid(nameKey(table) + ".DBF is not open");
  return area;
}

// The live records of `area` whose key in `index` begins with `prefix`, each with the
// texts of `fields`.
db::Status readRange(
    db::WorkArea& area, const IndexHandle& index, std::string_view prefix,
    const std::vector<std::string_view>& fields,
    const std::function<void(uint32_t, const std::vector<std::string_view>&)>& row) {
  std::vector<uint32_t> records;
  db::Status st = recordsWithKeyPrefix(area, index, prefix, records);
  if (!st.ok() || records.empty()) return st;
  return area.visitTexts(
      fields, records,
      [&](uint32_t recno, bool deleted, const std::vector<std::string_view>& texts) {
        if (!deleted) row(recno, texts);
      });
}

struct Candidate {
  std::map<size_t, char> codeOfSign;    // by the chosen sign's place: its strongest code
  std::vector<std::string> usualSigns;  // its signs of code 1, in the links' order
};

}  // namespace

double fitScore(const FitEvidence& e) {
  double score = kPriorWeight * std::log(prior(e));
  for (char code : e.codes) score += std::log(likelihood(code));
  score += e.usualSignsNotChosen * std::log(kUsualSignMissing);
  return score;
}

db::Status rankAilments(db::Database& db, const std::vector<std::string>& signs, Ranking& out) {
  out = {};
  db::Status st;
  db::WorkArea* symptoms = openArea(db, Symptoms::kName, st);
  db::WorkArea* ailments = openArea(db, Ailments::kName, st);
  db::WorkArea* links = openArea(db, Links::kName, st);
  if (!st.ok()) return st;

  // The chosen signs the knowledge base still has, once each.
  std::vector<std::string> chosen;
  std::set<std::string> seen;
  for (const std::string& sign : signs) {
    const std::string no = key(sign);
    if (!seen.insert(no).second) continue;
    bool live = false;
    st = readRange(
        *symptoms, Symptoms::kByNumber, no, {Symptoms::kNumber},
        [&](uint32_t, const std::vector<std::string_view>& t) { live = live || key(t[0]) == no; });
    if (!st.ok()) return st;
    (live ? chosen : out.gone).push_back(no);
  }
  out.signsCompared = chosen.size();
  out.compared = chosen;

  // Every ailment linked to one of them, with the strongest code of each link.
  std::map<std::string, Candidate> candidates;
  for (size_t i = 0; i < chosen.size(); ++i) {
    st = readRange(*links, Links::kBySymptom, chosen[i],
                   {Links::kSymptom, Links::kAilment, Links::kOccurs},
                   [&](uint32_t, const std::vector<std::string_view>& t) {
                     if (key(t[0]) != chosen[i]) return;
                     const char code = t[2].empty() ? ' ' : t[2][0];
                     auto [it, fresh] = candidates[key(t[1])].codeOfSign.emplace(i, code);
                     if (!fresh) it->second = std::min(it->second, code);
                   });
    if (!st.ok()) return st;
  }

  // The links' key by ailment is the whole number field, then the code: a knowledge base
  // with more ailments than four digits number has a wider field.
  size_t ailmentWidth = static_cast<size_t>(kNumberWidth);
  for (const db::FieldInfo& f : links->fields())
    if (nameKey(f.name) == nameKey(Links::kAilment)) ailmentWidth = static_cast<size_t>(f.width);

  TierLookup tiers(db);
  // Plain references, not a structured binding: clang 14 (the sanitizer build) does not
  // let the lambdas below capture one.
  for (auto& entry : candidates) {
    const std::string& number = entry.first;
    Candidate& candidate = entry.second;
    RankedAilment a;
    a.number = number;
    st = readRange(*ailments, Ailments::kByNumber, number, {Ailments::kNumber, Ailments::kDesc},
                   [&](uint32_t recno, const std::vector<std::string_view>& t) {
                     if (key(t[0]) != number || a.record != 0) return;
                     a.record = recno;
                     a.description = trimRight(t[1]);
                   });
    if (!st.ok()) return st;
    // A link to an ailment the table does not have is no ailment to show.
    if (a.record == 0) continue;

    // Its usual signs (code 1), to count those not chosen and name the first.
    std::string usualPrefix = number;
    usualPrefix.resize(ailmentWidth, ' ');
    usualPrefix += '1';
    std::set<std::string> usual;  // a sign linked twice with code 1 is one sign
    st = readRange(*links, Links::kByAilment, usualPrefix, {Links::kAilment, Links::kSymptom},
                   [&](uint32_t, const std::vector<std::string_view>& t) {
                     std::string sign = key(t[1]);
                     if (key(t[0]) != number || seen.count(sign) || !usual.insert(sign).second)
                       return;
                     a.usualNotChosen.push_back(std::move(sign));
                   });
    if (!st.ok()) return st;
    const int usualNotChosen = static_cast<int>(a.usualNotChosen.size());
    const std::string firstNotChosen = a.usualNotChosen.empty() ? "" : a.usualNotChosen.front();
    if (!firstNotChosen.empty()) {
      st = readRange(*symptoms, Symptoms::kByNumber, firstNotChosen,
                     {Symptoms::kNumber, Symptoms::kDesc},
                     [&](uint32_t, const std::vector<std::string_view>& t) {
                       if (key(t[0]) == firstNotChosen && a.usuallyAlso.empty())
                         a.usuallyAlso = trimRight(t[1]);
                     });
      if (!st.ok()) return st;
    }

    const AilmentFacts facts = tiers.ofAilment(number);
    FitEvidence evidence{facts.per10000, facts.howCommon, {}, usualNotChosen};
    for (size_t i = 0; i < chosen.size(); ++i) {
      const auto it = candidate.codeOfSign.find(i);
      evidence.codes.push_back(it == candidate.codeOfSign.end() ? 0 : it->second);
      a.signCodes += it == candidate.codeOfSign.end() ? '-' : it->second;
      if (it != candidate.codeOfSign.end()) a.codes += it->second;
    }
    std::sort(a.codes.begin(), a.codes.end());
    a.explains = a.codes.size();
    a.score = fitScore(evidence);
    a.tier = facts.tier;
    out.ailments.push_back(std::move(a));
  }
  // A table of tiers that is missing only costs the prior; a damaged one is reported.
  if (!tiers.status().ok() && tiers.status().code() != db::Status::Code::NotFound) {
    out = {};
    return tiers.status();
  }

  std::stable_sort(out.ailments.begin(), out.ailments.end(),
                   [](const RankedAilment& a, const RankedAilment& b) {
                     if (a.score != b.score) return a.score > b.score;
                     return upperCase(a.description) < upperCase(b.description);
                   });
  if (!out.ailments.empty()) {
    // Relative to the best, so that the exponentials cannot overflow.
    double total = 0;
    for (const RankedAilment& a : out.ailments) total += std::exp(a.score - out.ailments[0].score);
    for (RankedAilment& a : out.ailments)
      a.share = std::exp(a.score - out.ailments[0].score) / total;
  }
  return db::Status::Ok();
}

}  // namespace ql::kb
