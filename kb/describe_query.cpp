#include "kb/describe_query.h"

#include <algorithm>
#include <set>

#include "kb/key_ranges.h"
#include "kb/owner_phrases.h"
#include "kb/schema.h"
#include "kb/tier_table.h"
#include "platform/text.h"

namespace ql::kb {

namespace {
constexpr int kReadsWhileChanging = 3;
}  // namespace

void DescribedPhrase::step(int by) {
  if (candidates.empty()) return;
  // The choices are the candidates and "none of these" after them.
  const long choices = static_cast<long>(candidates.size()) + 1;
  const long at = static_cast<long>(std::min(chosen, candidates.size()));
  chosen = static_cast<size_t>(((at + by) % choices + choices) % choices);
}

db::Status readPhrase(SignFinder& finder, std::string text, DescribedPhrase& out) {
  out = {};
  out.text = std::move(text);
  const db::Status st = finder.find(out.text, kCandidatesPerPhrase, out.candidates);
  if (!st.ok()) out.candidates.clear();
  return st;
}

db::Status describe(SignFinder& finder, std::string_view text, Description& out) {
  out = {};
  out.words = std::string(withoutBlanksAround(text));
  const OwnerPhrases split = splitIntoPhrases(text);
  out.phrasesLeftOut = split.leftOut;
  for (const std::string& phrase : split.phrases) {
    DescribedPhrase read;
    const db::Status st = readPhrase(finder, phrase, read);
    if (!st.ok()) {
      out = {};
      return st;
    }
    out.phrases.push_back(std::move(read));
  }
  return db::Status::Ok();
}

std::vector<std::string> chosenSigns(const Description& description) {
  std::vector<std::string> signs;
  std::set<std::string> seen;
  for (const DescribedPhrase& p : description.phrases)
    if (const SignCandidate* sign = p.sign(); sign && seen.insert(sign->number).second)
      signs.push_back(sign->number);
  return signs;
}

db::Status signDescriptions(db::Database& db, const std::vector<std::string>& numbers,
                            std::vector<std::string>& out) {
  out.clear();
  db::WorkArea* symptoms = db.byAlias(Symptoms::kName);
  if (symptoms == nullptr) return db::Status::Invalid("SYMPTOMS.DBF is not open");
  for (const std::string& number : numbers) {
    const std::string no = trimRight(number);
    std::vector<uint32_t> records;
    db::Status st = recordsWithKeyPrefix(*symptoms, Symptoms::kByNumber, no, records);
    if (!st.ok()) return st;
    std::string found;
    bool there = false;
    st = symptoms->visitTexts({Symptoms::kNumber, Symptoms::kDesc}, records,
                              [&](uint32_t, bool deleted, const std::vector<std::string_view>& t) {
                                if (deleted || there || trimRight(t[0]) != no) return;
                                there = true;
                                found = trimRight(t[1]);
                              });
    if (!st.ok()) return st;
    if (there) out.push_back(std::move(found));
  }
  return db::Status::Ok();
}

db::Status whatItMayBe(db::Database& db, const std::vector<std::string>& signs, WhatItMayBe& out) {
  out = {};
  std::vector<std::string> descriptions;
  // A sign another program deletes between the ranking and the reading of the signs
  // would pair the wrong texts: the two are read again, a few times at most.
  for (int attempt = 0;; ++attempt) {
    db::Status st = rankAilments(db, signs, out.ranking);
    if (st.ok()) st = signDescriptions(db, out.ranking.compared, descriptions);
    if (!st.ok()) {
      out = {};
      return st;
    }
    if (descriptions.size() == out.ranking.compared.size()) break;
    if (attempt == kReadsWhileChanging) {
      out = {};
      return db::Status::InUse("the signs keep changing while they are read");
    }
  }
  TierLookup tiers(db);
  std::vector<SignTierOf> signTiers;
  for (size_t i = 0; i < descriptions.size(); ++i) {
    const Tier tier = tiers.ofSign(out.ranking.compared[i]);
    out.signs.push_back({out.ranking.compared[i], descriptions[i], tier});
    signTiers.push_back({descriptions[i], tier});
  }
  // A table of tiers that is missing leaves every sign at kTierWhenUnknown; a damaged
  // one is reported.
  if (!tiers.status().ok() && tiers.status().code() != db::Status::Code::NotFound) {
    const db::Status damaged = tiers.status();
    out = {};
    return damaged;
  }
  out.howSoon = adviseHowSoon(signTiers, out.ranking.ailments);
  return db::Status::Ok();
}

}  // namespace ql::kb
