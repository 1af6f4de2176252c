// Which entries of a catalogue have a word: from the word index when it is open and
// sound, else from every description read once.  The word search asks this alone, so
// its answer is the same either way.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "kb/schema.h"

namespace ql::kb {

class WordPostings {
 public:
  virtual ~WordPostings() = default;
  // The records (sorted, each once) of the entries having the comparable word `word`, or,
  // with `beginning`, a word that begins with it.
  [[nodiscard]] virtual db::Status records(const std::string& word, bool beginning,
                                           std::vector<uint32_t>& out) = 0;
  // The distinct comparable words beginning with `letter`.
  [[nodiscard]] virtual db::Status wordsBeginning(char letter, std::vector<std::string>& out) = 0;
  // How many records the catalogue has.
  virtual uint32_t entries() const = 0;
};

enum class PostingsFrom {
  IndexWhenOpen,    // the word index (alias WORDS) when it is open, else the descriptions
  TheDescriptions,  // every description, read now (when the index could not be read)
};

// Postings for `catalogue` (open under its alias in `db`).  A catalogue that cannot be
// read is reported.
[[nodiscard]] db::Status openPostings(db::Database& db, const CatalogueSchema& catalogue,
                                      PostingsFrom from, std::unique_ptr<WordPostings>& out);

}  // namespace ql::kb
