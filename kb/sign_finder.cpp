#include "kb/sign_finder.h"

#include <algorithm>
#include <map>

#include "kb/schema.h"
#include "kb/word_search.h"

namespace ql::kb {

namespace {

// Words after this many are not looked for: a paste of a whole story into one phrase.
constexpr size_t kMostWords = 64;
// Shorter words ("a", "of", "he") find too much to tell one sign from another.
constexpr size_t kShortestAlone = 3;

}  // namespace

db::Status SignFinder::find(std::string_view phrase, size_t most, std::vector<SignCandidate>& out) {
  out.clear();
  std::vector<std::string> words = typedWords(phrase);
  if (words.size() > kMostWords) words.resize(kMostWords);
  if (words.empty() || most == 0) return db::Status::Ok();

  WordMatches all;
  db::Status st = findByWords(db_, kSymptomCatalogue, words, all);
  if (!st.ok()) return st;
  if (!all.empty()) {
    for (size_t i = 0; i < all.size() && out.size() < most; ++i)
      out.push_back({all[i].record, all[i].number, all[i].description, 1.0});
    return db::Status::Ok();
  }

  // No sign has every word: those with the most of them, each word asked alone.
  struct Tally {
    SignCandidate sign;
    size_t words = 0;
    size_t firstSeen = 0;
  };
  std::map<std::string, Tally> tally;
  std::vector<std::string> asked;
  for (const std::string& word : words) {
    if (word.size() < kShortestAlone || std::find(asked.begin(), asked.end(), word) != asked.end())
      continue;
    asked.push_back(word);
    WordMatches one;
    st = findByWords(db_, kSymptomCatalogue, {word}, one);
    if (!st.ok()) {
      out.clear();
      return st;
    }
    for (size_t i = 0; i < one.size(); ++i) {
      const WordMatch& m = one[i];
      auto [it, fresh] = tally.try_emplace(m.number);
      if (fresh) it->second = {{m.record, m.number, m.description, 0}, 0, tally.size()};
      ++it->second.words;
    }
  }
  std::vector<Tally> ranked;
  for (auto& [number, t] : tally) ranked.push_back(std::move(t));
  std::sort(ranked.begin(), ranked.end(), [](const Tally& a, const Tally& b) {
    return a.words != b.words ? a.words > b.words : a.firstSeen < b.firstSeen;
  });
  for (Tally& t : ranked) {
    if (out.size() >= most) break;
    t.sign.score = static_cast<double>(t.words) / static_cast<double>(words.size());
    out.push_back(std::move(t.sign));
  }
  return db::Status::Ok();
}

}  // namespace ql::kb
