#include "kb/query_terms.h"

#include <algorithm>

#include "kb/normaliser.h"

namespace ql::kb {

namespace {

std::string joined(const std::vector<std::string>& words, size_t from, size_t count) {
  std::string out;
  for (size_t i = from; i < from + count; ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

// The target as a user reads it: "genital, penis or vulva".
std::string readable(std::string_view target) {
  std::vector<std::string> parts;
  for (std::string& part : alternativesOf(target))
    if (!part.empty()) parts.push_back(std::move(part));
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i)
    out += (i == 0 ? "" : i + 1 == parts.size() ? " or " : ", ") + parts[i];
  return out;
}

struct Nearest {
  std::string word;                     // the known comparable word
  const LexiconEntry* entry = nullptr;  // or the lexicon's phrase of one word
  size_t distance = SIZE_MAX;
  size_t entries = 0;  // how many entries have it: the commoner of two as near wins
};

db::Status nearestKnown(const std::string& word, size_t typedLength, const Lexicon& lexicon,
                        WordPostings& postings, Nearest& best) {
  const size_t limit = typedLength >= kTwoEditsFrom ? 2 : 1;
  std::vector<std::string> known;
  db::Status st = postings.wordsBeginning(word[0], known);
  if (!st.ok()) return st;
  std::vector<uint32_t> records;
  for (const std::string& candidate : known) {
    const size_t d = editDistance(word, candidate, limit);
    if (d > limit || d > best.distance) continue;
    st = postings.records(candidate, /*beginning=*/false, records);
    if (!st.ok()) return st;
    if (d < best.distance || records.size() > best.entries ||
        (records.size() == best.entries && candidate < best.word))
      best = {candidate, nullptr, d, records.size()};
  }
  for (const LexiconEntry& e : lexicon.entries()) {
    if (e.phrase.size() != 1 || e.filler()) continue;
    const size_t d = editDistance(word, e.phrase[0], limit);
    if (d <= limit && d < best.distance) best = {e.phrase[0], &e, d, 0};
  }
  return db::Status::Ok();
}

QueryTerm lexiconTerm(const LexiconEntry& e, std::string typed) {
  QueryTerm t;
  t.how = QueryTerm::How::Lexicon;
  t.typed = std::move(typed);
  t.meaning = readable(e.text.target);
  t.alternatives = e.alternatives;
  return t;
}

}  // namespace

db::Status readQuery(std::string_view text, const Lexicon& lexicon, WordPostings& postings,
                     std::vector<QueryTerm>& out) {
  out.clear();
  std::vector<std::string> folded = foldedWords(text);
  if (folded.size() > kMostQueryWords) folded.resize(kMostQueryWords);
  std::vector<std::string> words;
  for (const std::string& f : folded) words.push_back(comparableWord(f));

  std::vector<uint32_t> records;
  for (size_t i = 0; i < words.size();) {
    size_t length = 0;
    if (const LexiconEntry* e = lexicon.longestAt(words, i, length)) {
      if (!e->filler()) out.push_back(lexiconTerm(*e, joined(folded, i, length)));
      i += length;
      continue;
    }
    QueryTerm t;
    t.typed = folded[i];
    t.meaning = folded[i];
    db::Status st = postings.records(words[i], /*beginning=*/false, records);
    if (!st.ok()) return st;
    if (!records.empty()) {
      t.how = QueryTerm::How::Word;
      t.alternatives = {{words[i]}};
      out.push_back(std::move(t));
      ++i;
      continue;
    }
    const std::string spelled = usSpelling(folded[i]);
    if (spelled.size() >= kShortestBeginning) {
      st = postings.records(spelled, /*beginning=*/true, records);
      if (!st.ok()) return st;
      if (!records.empty()) {
        t.how = QueryTerm::How::Beginning;
        t.alternatives = {{spelled}};
        out.push_back(std::move(t));
        ++i;
        continue;
      }
    }
    t.how = QueryTerm::How::Unknown;
    if (folded[i].size() >= kCorrectedFrom) {
      Nearest best;
      st = nearestKnown(words[i], folded[i].size(), lexicon, postings, best);
      if (!st.ok()) return st;
      if (best.entry != nullptr) {
        t = lexiconTerm(*best.entry, folded[i]);
        t.how = QueryTerm::How::Corrected;
        t.meaning = best.entry->text.phrase;
      } else if (!best.word.empty()) {
        t.how = QueryTerm::How::Corrected;
        t.meaning = best.word;  // the stem until a description shows the word itself
        t.alternatives = {{best.word}};
      }
    }
    out.push_back(std::move(t));
    ++i;
  }
  return db::Status::Ok();
}

size_t editDistance(std::string_view a, std::string_view b, size_t limit) {
  const size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  // Three rows of the table: two back for a swap.
  std::vector<size_t> twoBack(m + 1), back(m + 1), row(m + 1);
  for (size_t j = 0; j <= m; ++j) back[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    row[0] = i;
    size_t least = row[0];
    for (size_t j = 1; j <= m; ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({back[j] + 1, row[j - 1] + 1, back[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], twoBack[j - 2] + 1);
      least = std::min(least, row[j]);
    }
    if (least > limit) return limit + 1;
    std::swap(twoBack, back);
    std::swap(back, row);
  }
  return std::min(back[m], limit + 1);
}

}  // namespace ql::kb
