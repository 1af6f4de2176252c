// Which ailments fit a set of signs, best first, and how well.  The score is a
// likelihood with a prior, written down for the owner in the help topic of the
// comparison:
//
//   score = 1/2 ln(cats per 10,000 with the ailment)
//         + for each sign chosen: ln(how often the ailment shows it)
//               almost always (code 1) 0.9, may or may not (2) 0.5, sometimes (3) 0.2,
//               not one of its signs 0.01
//         + for each sign it almost always shows that was not chosen: ln(0.6)
//
// The number of cats per 10,000 is the figure of a study where the knowledge base gives
// one, else the middle of its class: common 150, occasional 30, rare 3.  It weighs half
// (its square root): most are estimates by class, and how common an ailment is should
// break a near tie of the signs, not outvote them.  A sign the ailment only sometimes
// shows costs nothing when it is not reported: owners do not see everything.  Ties keep
// the order of the ailments' descriptions.  A ranking of signs is no diagnosis; the
// screens that show it say so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "kb/tiers.h"

namespace ql::kb {

// What the score of one ailment is made of.
struct FitEvidence {
  std::optional<double> per10000;      // a study's figure, where there is one
  std::optional<HowCommon> howCommon;  // else its class; rare when it has none
  // For each sign chosen, how often the ailment shows it: '1', '2', '3', or 0 when it is
  // not one of its signs.
  std::vector<char> codes;
  int usualSignsNotChosen = 0;  // signs of code 1 that were not chosen
};

double fitScore(const FitEvidence& evidence);

struct RankedAilment {
  uint32_t record = 0;  // in the ailments' table
  std::string number;
  std::string description;  // as stored (code page 437), trailing blanks cut
  double score = 0;
  // Its share of the likelihood of every ailment ranked (the shares add up to 1): how
  // likely it is among them, as far as the signs and the prior tell.
  double share = 0;
  size_t explains = 0;  // how many of the signs chosen it has
  std::string codes;    // their codes, strongest first ("112")
  // For each sign compared, in the order of Ranking::compared: its code with this
  // ailment, or '-' when it is not one of its signs ("1-2").
  std::string signCodes;
  // The first sign it almost always shows that was not chosen, to look for: its
  // description, or empty when it has none.
  std::string usuallyAlso;
  // Every sign it almost always shows that was not chosen, by number, in the links'
  // order (the first is usuallyAlso's): what a summary lists in full.
  std::vector<std::string> usualNotChosen;
  Tier tier = kTierWhenUnknown;  // how soon it needs a veterinarian once suspected
};

struct Ranking {
  size_t signsCompared = 0;             // the chosen signs the knowledge base still has
  std::vector<std::string> compared;    // those signs, by number, once each, in the order given
  std::vector<std::string> gone;        // chosen signs it no longer has (deleted meanwhile)
  std::vector<RankedAilment> ailments;  // every ailment with one of the signs, best first
};

// Ranks every ailment linked to at least one of `signs` (numbers of symptoms).  Needs
// the symptoms, ailments and links open under their aliases with their indexes; the
// tiers are read from their table when it is there (else every ailment counts as
// kTierWhenUnknown and rare).  Every table's order and record, and the selected work
// area, are as they were.  A link to an ailment the table does not have is passed
// over; a damaged index or table is reported as its Status, with `out` empty.
db::Status rankAilments(db::Database& db, const std::vector<std::string>& signs, Ranking& out);

}  // namespace ql::kb
