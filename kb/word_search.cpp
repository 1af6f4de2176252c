#include "kb/word_search.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "kb/normaliser.h"
#include "kb/query_terms.h"
#include "kb/word_postings.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

// What having a word is worth: the rarer among the entries, the more it tells them apart.
double weightOf(size_t having, uint32_t entries) {
  return having == 0 ? 0 : std::log(1.0 + double(entries) / double(having));
}

struct Weighed {
  std::string word;
  bool beginning = false;
  double weight = 0;
};

// A term's alternatives with each word's weight.
struct WeighedTerm {
  std::vector<std::vector<Weighed>> alternatives;
};

bool has(const std::vector<std::string>& words, const Weighed& w) {
  for (const std::string& d : words)
    if (w.beginning ? d.compare(0, w.word.size(), w.word) == 0 : d == w.word) return true;
  return false;
}

// The score of a description, and how many of its words the terms cover.
double scoreOf(const std::vector<WeighedTerm>& terms, const std::vector<std::string>& words,
               std::vector<bool>& covered, std::vector<size_t>& had) {
  double score = 0;
  covered.assign(words.size(), false);
  had.clear();
  for (size_t i = 0; i < terms.size(); ++i) {
    const WeighedTerm& t = terms[i];
    double best = 0;
    for (const auto& alternative : t.alternatives) {
      double sum = 0;
      for (const Weighed& w : alternative)
        if (has(words, w)) sum += w.weight;
      best = std::max(best, sum);
    }
    score += best;
    if (best == 0) continue;
    had.push_back(i);
    for (const auto& alternative : t.alternatives)
      for (const Weighed& w : alternative)
        for (size_t i = 0; i < words.size(); ++i)
          if (w.beginning ? words[i].compare(0, w.word.size(), w.word) == 0 : words[i] == w.word)
            covered[i] = true;
  }
  return score;
}

std::vector<std::string> distinctWords(std::string_view description) {
  std::vector<std::string> out;
  for (std::string& w : comparableWords(description))
    if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(std::move(w));
  return out;
}

struct Found {
  WordMatch match;
  double coverage = 0;
  std::string upper;
};

}  // namespace

std::string WordSearchAnswer::correctionNote() const {
  std::string shown;
  for (const QueryTerm& t : terms) {
    if (t.how != QueryTerm::How::Corrected) continue;
    shown += (shown.empty() ? "" : ", ") + t.meaning;
  }
  return shown.empty() ? "" : "showing results for: " + shown;
}

std::string WordSearchAnswer::unknownWords() const {
  std::string out;
  for (const QueryTerm& t : terms)
    if (t.how == QueryTerm::How::Unknown) out += (out.empty() ? "" : " ") + t.typed;
  return out;
}

WordSearch::WordSearch(db::Database& db) : db_(db), lexicon_(loadLexicon(db, lexiconTrouble_)) {
  for (const LexiconEntry& e : lexicon_.entries())
    if (e.filler() && e.phrase.size() == 1) fillers_.insert(e.phrase[0]);
}

db::Status WordSearch::find(const CatalogueSchema& catalogue, std::string_view text,
                            WordSearchAnswer& out) {
  db::Status st = findWith(catalogue, text, PostingsFrom::IndexWhenOpen, out);
  // An index that cannot be read only costs speed: every description is read instead.
  if (!st.ok()) st = findWith(catalogue, text, PostingsFrom::TheDescriptions, out);
  if (!st.ok()) out = {};
  return st;
}

db::Status WordSearch::findWith(const CatalogueSchema& catalogue, std::string_view text,
                                PostingsFrom from, WordSearchAnswer& out) {
  out = {};
  std::unique_ptr<WordPostings> postings;
  db::Status st = openPostings(db_, catalogue, from, postings);
  if (st.ok()) st = readQuery(text, lexicon_, *postings, out.terms);
  if (!st.ok()) return st;
  const uint32_t entries = postings->entries();

  // Each term's best alternative per record, added up over the terms.
  sums_.total.reset(entries);
  sums_.term.reset(entries);
  sums_.alternative.reset(entries);
  RecordSums& total = sums_.total;
  RecordSums& term = sums_.term;
  RecordSums& alternative = sums_.alternative;
  std::vector<WeighedTerm> weighed;
  std::vector<uint32_t> records;
  for (QueryTerm& t : out.terms) {
    WeighedTerm wt;
    term.clear();
    for (const auto& words : t.alternatives) {
      std::vector<Weighed> ws;
      double most = 0;
      alternative.clear();
      for (const std::string& word : words) {
        const bool beginning = t.how == QueryTerm::How::Beginning;
        st = postings->records(word, beginning, records);
        if (!st.ok()) return st;
        const double weight = weightOf(records.size(), entries);
        ws.push_back({word, beginning, weight});
        most += weight;
        for (uint32_t r : records) alternative.add(r, static_cast<float>(weight));
      }
      for (uint32_t r : alternative.touched()) term.raise(r, alternative[r]);
      t.weight = std::max(t.weight, most);
      wt.alternatives.push_back(std::move(ws));
    }
    for (uint32_t r : term.touched()) total.add(r, term[r]);
    weighed.push_back(std::move(wt));
  }

  // The best candidates by the index's word alone; their descriptions read now say the rest.
  std::vector<uint32_t> best = total.touched();
  out.candidates = best.size();
  const auto before = [&](uint32_t a, uint32_t b) {
    return total[a] != total[b] ? total[a] > total[b] : a < b;
  };
  if (best.size() > WordSearchAnswer::kMostMatches) {
    std::nth_element(best.begin(), best.begin() + WordSearchAnswer::kMostMatches, best.end(),
                     before);
    best.resize(WordSearchAnswer::kMostMatches);
  }
  std::sort(best.begin(), best.end());

  std::vector<Found> found;
  const db::WorkArea* table = db_.byAlias(catalogue.table);
  std::vector<bool> covered;
  st = table->visitTexts(
      {catalogue.desc, catalogue.number}, best,
      [&](uint32_t recno, bool deleted, const std::vector<std::string_view>& texts) {
        // A record another program deleted or changed is no match.
        if (deleted) return;
        const std::string_view description = withoutTrailingBlanks(texts[0]);
        const std::vector<std::string> words = distinctWords(description);
        std::vector<size_t> had;
        const double score = scoreOf(weighed, words, covered, had);
        if (score <= 0) return;
        size_t counted = 0, hit = 0;
        for (size_t i = 0; i < words.size(); ++i) {
          if (fillers_.count(words[i])) continue;
          ++counted;
          hit += covered[i] ? 1 : 0;
        }
        Found f;
        f.match = {recno,
                   std::string(withoutTrailingBlanks(texts[1])),
                   std::string(description),
                   score,
                   0,
                   std::move(had)};
        f.coverage = counted == 0 ? 0 : double(hit) / double(counted);
        f.upper = upperCase(description);
        found.push_back(std::move(f));
      });
  if (!st.ok()) return st;
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.match.score != b.match.score) return a.match.score > b.match.score;
    if (a.coverage != b.coverage) return a.coverage > b.coverage;
    if (a.upper != b.upper) return a.upper < b.upper;
    return a.match.record < b.match.record;
  });
  double whole = 0;
  for (const QueryTerm& t : out.terms) whole += t.weight;
  for (Found& f : found) {
    f.match.share = whole > 0 ? std::min(1.0, f.match.score / whole) : 0;
    out.matches.push_back(std::move(f.match));
  }
  showCorrectedWords(out);
  return db::Status::Ok();
}

// A corrected word is shown as a description writes it ("seizure", not its stem "seizur").
void WordSearch::showCorrectedWords(WordSearchAnswer& answer) const {
  for (QueryTerm& t : answer.terms) {
    if (t.how != QueryTerm::How::Corrected || t.alternatives.size() != 1 ||
        t.alternatives[0].size() != 1 || t.meaning != t.alternatives[0][0])
      continue;
    for (const WordMatch& m : answer.matches) {
      bool shown = false;
      for (const std::string& f : foldedWords(m.description)) {
        if (comparableWord(f) == t.meaning) {
          t.meaning = f;
          shown = true;
          break;
        }
      }
      if (shown) break;
    }
  }
}

}  // namespace ql::kb
