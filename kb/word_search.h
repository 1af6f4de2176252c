// Finding entries by an owner's words: the signs (or ailments) that share the most of
// what the words mean, best first.  The words go through the normaliser and the owner
// lexicon ("throwing up" means "vomiting", "my" and "cat" mean nothing); a rare word of
// the knowledge base weighs more than a common one; a word being typed matches the words
// it begins; and a word of five letters or more that the knowledge base does not hold is
// read as the known word one edit away (two from nine letters on), and said so.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "kb/lexicon.h"
#include "kb/schema.h"
#include "kb/word_postings.h"

namespace ql::kb {

// What one part of the typed text was taken to mean.
struct QueryTerm {
  enum class How {
    Word,       // a word of the knowledge base
    Lexicon,    // an owner's word or phrase of the lexicon
    Beginning,  // the beginning of words of the knowledge base (a word being typed)
    Corrected,  // not known: read as a known word one or two edits away
    Unknown,    // not known, nor near one: it counts for nothing
  };
  How how = How::Word;
  std::string typed;    // as typed, folded ("diarhea", "throwing up")
  std::string meaning;  // what it was read as, for the user ("diarrhea", "vomiting")
  // The comparable words of each thing it may mean; a description has the term when it
  // has the words of one of them (with a Beginning, a word beginning with them).
  std::vector<std::vector<std::string>> alternatives;
  double weight = 0;  // how much having it counts: rarer words count more
};

struct WordMatch {
  uint32_t record = 0;        // in the catalogue's table
  std::string number;         // the entry's number
  std::string description;    // as stored, trailing blanks cut
  double score = 0;           // the weights of the terms it has, added up
  double share = 0;           // score over what all terms together weigh, 0 to 1
  std::vector<size_t> terms;  // the terms it has, by their place in the answer's terms
};

struct WordSearchAnswer {
  std::vector<QueryTerm> terms;    // in the order typed; fillers left out
  std::vector<WordMatch> matches;  // best first, at most kMostMatches
  size_t candidates = 0;           // entries having any term (matches holds the best)
  // "showing results for: diarrhea" when a word was corrected; empty otherwise.
  std::string correctionNote() const;
  // The typed words that count for nothing ("zzzz"), blank-separated.
  std::string unknownWords() const;
  static constexpr size_t kMostMatches = 1000;
};

// Running sums per record over a whole catalogue, cleared only where they were touched:
// a search over a million records costs its matches, not the catalogue's size.
class RecordSums {
 public:
  // Ready for a catalogue of `entries` records, every sum 0.
  void reset(uint32_t entries) {
    clear();
    if (value_.size() != entries + size_t{1}) value_.assign(entries + size_t{1}, 0.0F);
  }
  void raise(uint32_t rec, float v) {
    if (value_[rec] == 0) touched_.push_back(rec);
    value_[rec] = std::max(value_[rec], v);
  }
  void add(uint32_t rec, float v) {
    if (value_[rec] == 0) touched_.push_back(rec);
    value_[rec] += v;
  }
  float operator[](uint32_t rec) const { return value_[rec]; }
  const std::vector<uint32_t>& touched() const { return touched_; }
  void clear() {
    for (uint32_t r : touched_) value_[r] = 0;
    touched_.clear();
  }

 private:
  std::vector<float> value_;
  std::vector<uint32_t> touched_;
};

// The word search of one knowledge base: holds the lexicon, read once.
class WordSearch {
 public:
  // Reads the lexicon from `db`'s directory.  Without it (missing, damaged) the search
  // goes on with the normaliser alone and lexiconTrouble() says why.
  explicit WordSearch(db::Database& db);

  // The entries of `catalogue` (open under its alias; the word index WORDS used when it
  // is open) for `text` (code page 437), best first: most weight of terms, then the
  // entry whose words the terms cover most, then alphabetically.  Uses the index to find
  // the candidates and reads only the best candidates' descriptions, so an answer never
  // holds a deleted or changed entry.  Without the word index, or with one that cannot
  // be read, every description is read.  No work area but the word index's moves.
  [[nodiscard]] db::Status find(const CatalogueSchema& catalogue, std::string_view text,
                                WordSearchAnswer& out);

  const std::string& lexiconTrouble() const { return lexiconTrouble_; }
  const Lexicon& lexicon() const { return lexicon_; }

 private:
  [[nodiscard]] db::Status findWith(const CatalogueSchema& catalogue, std::string_view text,
                                    PostingsFrom from, WordSearchAnswer& out);
  void showCorrectedWords(WordSearchAnswer& answer) const;

  db::Database& db_;
  std::string lexiconTrouble_;
  Lexicon lexicon_;
  std::set<std::string> fillers_;  // the lexicon's words that carry no weight
  struct {
    RecordSums total, term, alternative;
  } sums_;  // kept from search to search
};

// The Damerau-Levenshtein distance of two words (a swap of two letters side by side is
// one edit), or `limit` + 1 when it is larger than `limit`.
size_t editDistance(std::string_view a, std::string_view b, size_t limit);

}  // namespace ql::kb
