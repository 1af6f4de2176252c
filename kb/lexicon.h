// The owner lexicon: how owners say it, and the knowledge base's own words for it.
// "throwing up" is "vomiting", "tummy" is "belly", "privates" is "genital", "penis" or
// "vulva", and "my", "cat" or "really" carry no weight at all.  Its entries are written
// in data/lexicon.tsv, built into LEXICON.DBF and read from there by every search.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/database.h"

namespace ql::kb {

// One entry as written: code page 437 text.
struct LexiconText {
  std::string phrase;  // at most kPhraseWidth characters
  std::string target;  // alternatives separated by " | "; "-" for a filler
};

inline constexpr int kPhraseWidth = 40;
inline constexpr int kTargetWidth = 60;
inline constexpr std::string_view kFillerTarget = "-";
inline constexpr std::string_view kAlternativeSeparator = "|";

// An entry made comparable (normaliser.h).
struct LexiconEntry {
  LexiconText text;                                    // as written
  std::vector<std::string> phrase;                     // its words
  std::vector<std::vector<std::string>> alternatives;  // the words of each; none for a filler
  bool filler() const { return alternatives.empty(); }
};

// A target's alternatives as written, blanks around each cut.
std::vector<std::string> alternativesOf(std::string_view target);

LexiconEntry comparableEntry(const LexiconText& text);

class Lexicon {
 public:
  // Adds an entry; one whose words another entry has already is left out (the first
  // written wins), as is one without words.
  void add(const LexiconText& text);
  size_t size() const { return entries_.size(); }
  const std::vector<LexiconEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  // The entry whose phrase is the longest run of `words` from `at` on; nothing when no
  // phrase begins there.  `length` is then how many words it takes.
  const LexiconEntry* longestAt(const std::vector<std::string>& words, size_t at,
                                size_t& length) const;

 private:
  std::vector<LexiconEntry> entries_;
  std::unordered_map<std::string, size_t> byPhrase_;  // words joined by blanks
  size_t longest_ = 0;                                // words of the longest phrase
};

// The first entry that breaks a rule, and why: a phrase without words, a phrase written
// twice, an entry whose target is its own phrase, a target word that occurs in no
// description (`known` holds the comparable words of every description), and a loop
// (a target that is itself a phrase leading back).
struct LexiconFault {
  size_t entry = 0;
  std::string why;
};
std::optional<LexiconFault> lexiconFault(const std::vector<LexiconText>& entries,
                                         const std::set<std::string>& known);

// The comparable words of every description of both catalogues, open under their aliases.
[[nodiscard]] db::Status describedWords(db::Database& db, std::set<std::string>& out);

// The lexicon table's live entries in record order.  Needs it open under its alias.
[[nodiscard]] db::Status readLexiconTable(db::Database& db, std::vector<LexiconText>& out);

// The lexicon a search uses, read from the directory of `db` (opened, read and closed
// again): empty when the table is missing or cannot be read, `why` then saying so for
// the user; `why` empty otherwise.
Lexicon loadLexicon(db::Database& db, std::string& why);

}  // namespace ql::kb
