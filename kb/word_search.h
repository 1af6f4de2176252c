// Finding entries by any of their words: every entry of a catalogue whose description
// has, for each word typed, a word that begins with it (letter case aside), best first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "kb/schema.h"

namespace ql::kb {

struct WordMatch {
  uint32_t record = 0;      // in the catalogue's table
  std::string number;       // the entry's number
  std::string description;  // as stored, trailing blanks cut
};

// The words of a typed text, in upper case: runs of letters and digits.  Blanks and
// punctuation only separate them.
std::vector<std::string> typedWords(std::string_view text);

// The answer of a word search, best first.  Putting many matches in order is most of a
// search's time, so the best few (more than a window shows) are put in order at once,
// and the rest when one of them is first asked for.
class WordMatches {
 public:
  size_t size() const { return ranks_.size(); }
  bool empty() const { return ranks_.empty(); }
  // The match in place `i` (from 0; less than size()).
  const WordMatch& operator[](size_t i);

  // How many are put in order at once.
  static constexpr size_t kOrderedAtOnce = 32;

 private:
  friend class WordMatchCollector;
  // A match's place: where the words stand, packed so that smaller is better, then its
  // description in upper case, then its record.  The upper-case text is held inside the
  // rank (as far as kHeld characters, a description's usual width) so that comparing
  // two ranks reads no memory elsewhere.
  static constexpr size_t kHeld = 60;
  struct Rank {
    uint64_t placement = 0;
    uint32_t match = 0;   // in matches_
    uint32_t length = 0;  // of the whole description
    std::array<char, kHeld> upper{};
  };
  bool before(const Rank& a, const Rank& b) const;
  void orderFrom(size_t first, size_t count);

  std::vector<WordMatch> matches_;  // as found
  std::vector<Rank> ranks_;         // best first up to ordered_
  size_t ordered_ = 0;
};

// Every live entry of `side` whose description has a word beginning with each of
// `words`, ordered best first: descriptions that begin with the first word, then by
// where the words stand in them (the first word's place, then all of them together),
// then alphabetically.  Uses the word index when it is open (alias WORDS) to find the
// candidates, from the index alone, and reads only the candidates' descriptions from
// the table, so an answer never holds a deleted or changed entry even when the index is
// out of date on a description another tool changed (such an entry is then only
// missed).  Without the word index, or with one that cannot be read, every description
// is read.  No work area moves.  A catalogue that is not open or cannot be read is
// reported, `out` then holding no match.
[[nodiscard]] db::Status findByWords(db::Database& db, const CatalogueSchema& catalogue,
                                     const std::vector<std::string>& words, WordMatches& out);

}  // namespace ql::kb
