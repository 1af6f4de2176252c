// An owner's typed text read as the terms of a word search (word_search.h): the lexicon's
// phrases first, longest first, then the words of the knowledge base, then the beginnings
// of its words, then the words one or two edits away from a typo.
#pragma once

#include <string_view>
#include <vector>

#include "db/status.h"
#include "kb/lexicon.h"
#include "kb/word_postings.h"
#include "kb/word_search.h"

namespace ql::kb {

// Words after this many are not read: a paste of a whole story into one search.
inline constexpr size_t kMostQueryWords = 64;
// A word this long or longer that the knowledge base lacks is read as a typo of a known
// word one edit away; from kTwoEditsFrom letters on, two edits away.
inline constexpr size_t kCorrectedFrom = 5;
inline constexpr size_t kTwoEditsFrom = 9;
// A shorter word than this is never taken as the beginning of longer ones.
inline constexpr size_t kShortestBeginning = 3;

[[nodiscard]] db::Status readQuery(std::string_view text, const Lexicon& lexicon,
                                   WordPostings& postings, std::vector<QueryTerm>& out);

}  // namespace ql::kb
