// "Describe the problem": an owner's own words read as signs, and what those signs may
// point to, for the screens and for quelor-kb ask alike:
//
//   text -> phrases (owner_phrases.h) -> the best signs of each (sign_finder.h)
//        -> the signs chosen -> the ailments ranked (ailment_ranking.h)
//        -> how soon to see a veterinarian (how_soon.h)
//
// Each phrase starts on its best sign; the owner may step to another candidate or to
// none of them, add a phrase or drop one, and ask again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "kb/ailment_ranking.h"
#include "kb/how_soon.h"
#include "kb/sign_finder.h"
#include "kb/tiers.h"

namespace ql::kb {

// How many signs a phrase offers to step through.
inline constexpr size_t kCandidatesPerPhrase = 5;

struct DescribedPhrase {
  std::string text;                       // code page 437
  std::vector<SignCandidate> candidates;  // best first
  // The candidate chosen, from 0; candidates.size() is "none of these".
  size_t chosen = 0;
  // The sign chosen; nullptr for none (none found, or none of these).
  const SignCandidate* sign() const {
    return chosen < candidates.size() ? &candidates[chosen] : nullptr;
  }
  // The next choice: the next candidate, after the last "none of these", then the first
  // again.  `by` -1 steps back.  A phrase that found nothing stays at none.
  void step(int by);
};

struct Description {
  std::string words;  // the owner's text as given (code page 437)
  std::vector<DescribedPhrase> phrases;
  size_t phrasesLeftOut = 0;  // after the most a description reads (owner_phrases.h)
};

// The candidates of one phrase, the best chosen.
[[nodiscard]] db::Status readPhrase(SignFinder& finder, std::string text, DescribedPhrase& out);
// The whole text cut into phrases, each read.  `out` is empty on a failure.
[[nodiscard]] db::Status describe(SignFinder& finder, std::string_view text, Description& out);

// The signs chosen, once each, in the order of the phrases.
std::vector<std::string> chosenSigns(const Description& description);

struct ChosenSign {
  std::string number;
  std::string description;  // code page 437
  Tier tier = kTierWhenUnknown;
};

struct WhatItMayBe {
  std::vector<ChosenSign> signs;   // the signs the knowledge base still has, in order
  Ranking ranking;                 // ranking.gone: the signs it no longer has
  std::optional<HowSoon> howSoon;  // none without a sign
};

// Ranks the ailments for `signs` (numbers) and advises how soon.  Needs the symptoms,
// ailments and links open under their aliases with their indexes; the tiers are read
// from their table (without it every sign and ailment counts as kTierWhenUnknown).  No
// work area moves.  A damaged table or index is reported, `out` then empty.
[[nodiscard]] db::Status whatItMayBe(db::Database& db, const std::vector<std::string>& signs,
                                     WhatItMayBe& out);

// The descriptions of the signs numbered `numbers`, in their order; a sign the
// knowledge base no longer has is left out.
[[nodiscard]] db::Status signDescriptions(db::Database& db, const std::vector<std::string>& numbers,
                                          std::vector<std::string>& out);

}  // namespace ql::kb
