// The maintainer's check of a knowledge-base directory: every index against its table,
// and the rules the content must keep.  Each function answers Ok when all holds, else
// the first fault found (Corruption, or why a table could not be read), as a sentence
// naming the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"

namespace ql::kb {

// Opens the five tables, the emergency flags, the word index and the tiers (shared) in `dir` and
// runs both checks.
[[nodiscard]] db::Status checkKnowledgeBase(const std::string& dir);

// Walks every index file of the tables open in `db` (the flags' too) in key order: the key
// expression is the defined one, keys never decrease, each key is the expression of its record, and
// every live record appears exactly once (a deleted one at most once).
[[nodiscard]] db::Status checkIndexes(db::Database& db);

// The content rules, over live records only: descriptions of at most 60 characters,
// unique numbers, no two symptoms (or ailments) worded alike apart from letter case,
// links naming existing symptoms and ailments with a code 1, 2 or 3 and no link made
// twice, at least 6 symptoms per ailment and one ailment per symptom, every emergency
// flag naming an existing symptom once, every help topic a screen names, and every
// help text fitting its window.
[[nodiscard]] db::Status checkContent(db::Database& db);

// The tiers: every sign and ailment has one, every ailment says how common it is, every
// ailment whose tier is "now" has a sign whose tier is "now" or "today", and the
// emergency flags are exactly the signs whose tier is "now".  Needs the catalogues,
// links, flags and tiers open under their aliases.
[[nodiscard]] db::Status checkTiers(db::Database& db);

// The owner lexicon: every phrase once, no entry pointing at itself or leading back to
// itself, and every target word a word of some description (as the normaliser compares
// them).  Needs the catalogues and the lexicon open under their aliases.
[[nodiscard]] db::Status checkLexicon(db::Database& db);

// The help topics the screens name.
const std::vector<std::string_view>& requiredHelpTopics();

// Whether a help text fits its window (Invalid saying why when it does not): its lines,
// split at the hard line breaks, must each fit the window's inner width (at most the 78
// columns the help display lays text out in) and be no more than its inner height.
// Border 0 uses the whole rectangle.
[[nodiscard]] db::Status checkHelpFits(std::string_view text, int top, int left, int bottom,
                                       int right, int border);

// A check's fault sentence as its answer: Ok for "".
inline db::Status faultStatus(std::string fault) {
  return fault.empty() ? db::Status::Ok() : db::Status::Corruption(std::move(fault));
}

}  // namespace ql::kb
