#include "kb/word_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "kb/tables.h"
#include "kb/word_index.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

// A word whose index range is this many times longer than the shortest range found so
// far narrows the candidates too little to be worth reading; the descriptions are
// checked for it anyway.
constexpr size_t kWorthReading = 8;
constexpr size_t kAlwaysRead = 10000;
// Without the word index the descriptions are read this many records at a time.
constexpr uint32_t kScanBlock = 4096;

// Where each typed word stands in a description: the place (from 0, counted in words)
// of the first word that begins with it; nothing when one has none.
struct Placement {
  bool matches = false;
  int first = 0;  // the first typed word's place
  int total = 0;  // all places added up
  bool startsWithFirst() const { return first == 0; }
};

// The place of the first word of `text` that begins with `typed` (upper case); -1 when
// none does.  Reads the text in place: this runs once per candidate description.
int placeOf(std::string_view typed, std::string_view text) {
  int ordinal = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (!isWordChar(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && isWordChar(static_cast<unsigned char>(text[i]))) ++i;
    if (i - start >= typed.size()) {
      size_t k = 0;
      while (k < typed.size() && upperCaseLetter(text[start + k]) == typed[k]) ++k;
      if (k == typed.size()) return ordinal;
    }
    ++ordinal;
  }
  return -1;
}

Placement place(const std::vector<std::string>& typed, std::string_view description) {
  Placement p;
  for (size_t t = 0; t < typed.size(); ++t) {
    const int at = placeOf(typed[t], description);
    if (at < 0) return {};
    if (t == 0) p.first = at;
    p.total += at;
  }
  p.matches = true;
  return p;
}

// The catalogue records the word index lists for one typed word (its first 12
// characters), sorted, read from the index alone; `complete` false when there are more
// than `limit`.
db::Status indexedRecords(const db::WorkArea& index, char kind, const std::string& word,
                          size_t limit, std::vector<uint32_t>& out, bool& complete) {
  out.clear();
  complete = true;
  db::Status s =
      index.visitIndexRange(wordKeyPrefix(kind, word), [&](std::string_view key, uint32_t) {
        if (out.size() >= limit) {
          complete = false;
          return false;
        }
        if (const uint32_t n = recordOfWordKey(key)) out.push_back(n);
        return true;
      });
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return s;
}

// The candidates from the word index: the records that have a word beginning with
// each typed word, as far as the index narrows them.  Words are read longest first (a
// longer word tends to be rarer); a word whose range is far longer than the candidates
// found so far is left to the reading of the descriptions.
db::Status candidatesFromIndex(const db::WorkArea& index, char kind,
                               const std::vector<std::string>& words,
                               std::vector<uint32_t>& candidates, bool& narrowed) {
  std::vector<std::string> byLength = words;
  std::stable_sort(byLength.begin(), byLength.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  narrowed = false;
  std::vector<uint32_t> records, both;
  for (const std::string& word : byLength) {
    const size_t limit =
        narrowed ? std::max(kWorthReading * candidates.size(), kAlwaysRead) : SIZE_MAX;
    bool complete = true;
    db::Status s = indexedRecords(index, kind, word, limit, records, complete);
    if (!s.ok()) return s;
    if (!complete) continue;
    if (!narrowed) {
      candidates.swap(records);
      narrowed = true;
    } else {
      both.clear();
      std::set_intersection(candidates.begin(), candidates.end(), records.begin(), records.end(),
                            std::back_inserter(both));
      candidates.swap(both);
    }
    if (candidates.empty()) break;
  }
  return db::Status::Ok();
}

uint64_t packed(const Placement& p) {
  return (p.startsWithFirst() ? 0 : uint64_t{1} << 63) | uint64_t(uint32_t(p.first)) << 32 |
         uint32_t(p.total);
}

// Compares as the descriptions in upper case would, byte by byte as unsigned.
int compareUpper(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(upperCaseLetter(a[i]));
    const auto y = static_cast<unsigned char>(upperCaseLetter(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

// Gathers the matches as the table is read.
class WordMatchCollector {
 public:
  explicit WordMatchCollector(size_t expected) {
    out_.matches_.reserve(expected);
    out_.ranks_.reserve(expected);
  }
  void add(uint64_t placement, uint32_t record, std::string_view number,
           std::string_view description) {
    WordMatches::Rank r{placement, static_cast<uint32_t>(out_.matches_.size()),
                        static_cast<uint32_t>(description.size())};
    for (size_t i = 0; i < std::min(WordMatches::kHeld, description.size()); ++i)
      r.upper[i] = upperCaseLetter(description[i]);
    out_.ranks_.push_back(r);
    out_.matches_.push_back({record, std::string(number), std::string(description)});
  }
  WordMatches done() {
    out_.orderFrom(0, WordMatches::kOrderedAtOnce);
    return std::move(out_);
  }

 private:
  WordMatches out_;
};

bool WordMatches::before(const Rank& a, const Rank& b) const {
  if (a.placement != b.placement) return a.placement < b.placement;
  const size_t held = std::min({kHeld, size_t{a.length}, size_t{b.length}});
  int order = std::memcmp(a.upper.data(), b.upper.data(), held);
  if (order == 0) {
    order = std::max(a.length, b.length) <= kHeld
                ? (a.length < b.length   ? -1
                   : a.length > b.length ? 1
                                         : 0)
                : compareUpper(matches_[a.match].description, matches_[b.match].description);
  }
  return order != 0 ? order < 0 : matches_[a.match].record < matches_[b.match].record;
}

// Puts the best `count` of the ranks from `first` on in order in front of the others.
void WordMatches::orderFrom(size_t first, size_t count) {
  const auto cmp = [this](const Rank& a, const Rank& b) { return before(a, b); };
  const auto from = ranks_.begin() + static_cast<std::ptrdiff_t>(first);
  const size_t until = std::min(ranks_.size(), first + count);
  std::partial_sort(from, ranks_.begin() + static_cast<std::ptrdiff_t>(until), ranks_.end(), cmp);
  ordered_ = until;
}

const WordMatch& WordMatches::operator[](size_t i) {
  if (i >= ordered_) orderFrom(ordered_, ranks_.size());
  return matches_[ranks_[i].match];
}

std::vector<std::string> typedWords(std::string_view text) {
  std::vector<std::string> words;
  for (const WordAt& w : wordsIn(text)) words.push_back(w.word);
  return words;
}

db::Status findByWords(db::Database& db, const CatalogueSchema& catalogue,
                       const std::vector<std::string>& words, WordMatches& out) {
  out = {};
  if (words.empty()) return db::Status::Ok();
  const db::WorkArea* table = db.byAlias(catalogue.table);
  if (table == nullptr) return db::Status::Invalid(std::string(catalogue.table) + ": not open");
  const uint32_t count = table->recCount();

  std::vector<uint32_t> candidates;
  bool narrowed = false;
  if (db::WorkArea* index = db.byAlias(Words::kName); index != nullptr && index->indexCount() > 0) {
    index->setOrder(Words::kByWord.order());
    // An index that cannot be read only costs speed: every description is read instead.
    if (!candidatesFromIndex(*index, catalogue.wordKind, words, candidates, narrowed).ok())
      narrowed = false;
  }

  WordMatchCollector found(narrowed ? candidates.size() : 0);
  const db::TextsVisitor keep = [&](uint32_t recno, bool deleted,
                                    const std::vector<std::string_view>& texts) {
    // A record another program deleted is no match.
    if (deleted) return;
    const Placement p = place(words, texts[0]);
    if (p.matches)
      found.add(packed(p), recno, withoutTrailingBlanks(texts[1]), withoutTrailingBlanks(texts[0]));
  };
  const std::vector<std::string_view> fieldNames = {catalogue.desc, catalogue.number};
  if (narrowed) {
    // The index may point past the end of a table another tool shortened.
    candidates.erase(std::upper_bound(candidates.begin(), candidates.end(), count),
                     candidates.end());
    const db::Status st = table->visitTexts(fieldNames, candidates, keep);
    if (!st.ok()) return st;
  } else {
    for (uint32_t first = 1; first <= count; first += kScanBlock) {
      candidates.clear();
      for (uint32_t rec = first; rec <= count && rec - first < kScanBlock; ++rec)
        candidates.push_back(rec);
      const db::Status st = table->visitTexts(fieldNames, candidates, keep);
      if (!st.ok()) return st;
    }
  }
  out = found.done();
  return db::Status::Ok();
}

}  // namespace ql::kb
