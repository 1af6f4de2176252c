// Finding entries by any of their words: every entry of a catalogue whose description
// has, for each word typed, a word that begins with it (letter case aside), best first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"
#include "views/catalogue.h"

namespace ql {

struct WordMatch {
  uint32_t record = 0;      // in the catalogue's table
  std::string number;       // the entry's number
  std::string description;  // as stored, trailing blanks cut
};

// The words of a typed text, in upper case: runs of letters and digits.  Blanks and
// punctuation only separate them.
std::vector<std::string> typedWords(std::string_view text);

// Every live entry of `side` whose description has a word beginning with each of
// `words`, ordered best first: descriptions that begin with the first word, then by
// where the words stand in them (the first word's place, then all of them together),
// then alphabetically.  Uses the word index when it is open (alias WORDS) to find the
// candidates, from the index alone, and reads only the candidates' descriptions from
// the table, so an answer never holds a deleted or changed entry even when the index is
// out of date on a description another tool changed (such an entry is then only
// missed).  Without the word index, or with one that cannot be read, every description
// is read.  No work area moves.
std::vector<WordMatch> findByWords(db::Database& db, const Catalogue& side,
                                   const std::vector<std::string>& words);

}  // namespace ql
