// The signs one phrase of an owner's may mean, best first, each with how much of the
// phrase it has: what "Describe the problem" offers for each phrase.  It asks the word
// search of the lists' "/" key, so that a phrase finds here what it finds there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "kb/word_search.h"

namespace ql::kb {

struct SignCandidate {
  uint32_t record = 0;      // in the symptoms' table
  std::string number;       // trailing blanks cut
  std::string description;  // as stored (code page 437), trailing blanks cut
  double score = 0;         // the share of the phrase it has, 0 to 1
};

class SignFinder {
 public:
  // Asks `search`, which must outlive the finder: the program's one, its lexicon read
  // once, so that a phrase finds here what it finds with "/".
  explicit SignFinder(WordSearch& search) : search_(search) {}

  // At most `most` candidates for `phrase` (code page 437), best first; none when no
  // sign has any of what its words mean.  No work area moves.  A table that cannot be read is
  // reported, `out` then empty.
  [[nodiscard]] db::Status find(std::string_view phrase, size_t most,
                                std::vector<SignCandidate>& out);

 private:
  WordSearch& search_;
};

}  // namespace ql::kb
