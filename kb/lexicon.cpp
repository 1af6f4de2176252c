#include "kb/lexicon.h"

#include <map>

#include "kb/kb_check.h"
#include "kb/normaliser.h"
#include "kb/schema.h"
#include "kb/tables.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

bool isFiller(std::string_view target) { return withoutBlanksAround(target) == kFillerTarget; }

}  // namespace

std::vector<std::string> alternativesOf(std::string_view target) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= target.size()) {
    size_t bar = target.find(kAlternativeSeparator, from);
    if (bar == std::string_view::npos) bar = target.size();
    out.emplace_back(withoutBlanksAround(target.substr(from, bar - from)));
    from = bar + 1;
  }
  return out;
}

LexiconEntry comparableEntry(const LexiconText& text) {
  LexiconEntry e;
  e.text = text;
  e.phrase = comparableWords(text.phrase);
  if (isFiller(text.target)) return e;
  for (const std::string& alternative : alternativesOf(text.target)) {
    std::vector<std::string> words = comparableWords(alternative);
    if (!words.empty()) e.alternatives.push_back(std::move(words));
  }
  return e;
}

void Lexicon::add(const LexiconText& text) {
  LexiconEntry e = comparableEntry(text);
  if (e.phrase.empty()) return;
  if (!byPhrase_.emplace(joined(e.phrase), entries_.size()).second) return;
  longest_ = std::max(longest_, e.phrase.size());
  entries_.push_back(std::move(e));
}

const LexiconEntry* Lexicon::longestAt(const std::vector<std::string>& words, size_t at,
                                       size_t& length) const {
  length = 0;
  const size_t most = std::min(longest_, words.size() - std::min(at, words.size()));
  for (size_t n = most; n >= 1; --n) {
    std::vector<std::string> run(words.begin() + static_cast<std::ptrdiff_t>(at),
                                 words.begin() + static_cast<std::ptrdiff_t>(at + n));
    if (const auto it = byPhrase_.find(joined(run)); it != byPhrase_.end()) {
      length = n;
      return &entries_[it->second];
    }
  }
  return nullptr;
}

std::optional<LexiconFault> lexiconFault(const std::vector<LexiconText>& entries,
                                         const std::set<std::string>& known) {
  std::map<std::string, size_t> written;  // a phrase as written, folded
  std::map<std::string, size_t> byWords;  // a phrase's comparable words
  std::vector<LexiconEntry> comparable;
  for (size_t i = 0; i < entries.size(); ++i) {
    const LexiconText& t = entries[i];
    LexiconEntry e = comparableEntry(t);
    if (e.phrase.empty()) return LexiconFault{i, "the phrase has no word"};
    const std::string folded = joined(foldedWords(t.phrase));
    if (const auto [it, fresh] = written.emplace(folded, i); !fresh)
      return LexiconFault{i, "the phrase \"" + t.phrase + "\" is written twice (first as entry " +
                                 std::to_string(it->second + 1) + ")"};
    byWords.emplace(joined(e.phrase), i);
    if (!isFiller(t.target) && e.alternatives.empty())
      return LexiconFault{i, "the target has no word"};
    for (const auto& alternative : e.alternatives) {
      if (alternative == e.phrase) return LexiconFault{i, "\"" + t.phrase + "\" points at itself"};
      for (const std::string& w : alternative)
        if (!known.count(w))
          return LexiconFault{
              i, "the target word \"" + w + "\" (as compared) occurs in no description"};
    }
    comparable.push_back(std::move(e));
  }
  // A target that is itself a phrase is followed: coming back to where it began is a loop.
  for (size_t start = 0; start < comparable.size(); ++start) {
    std::vector<size_t> path = {start};
    std::vector<bool> seen(comparable.size(), false);
    seen[start] = true;
    while (!path.empty()) {
      const size_t at = path.back();
      path.pop_back();
      for (const auto& alternative : comparable[at].alternatives) {
        const auto next = byWords.find(joined(alternative));
        if (next == byWords.end()) continue;
        if (next->second == start)
          return LexiconFault{start, "\"" + entries[start].phrase +
                                         "\" leads back to itself through \"" + entries[at].phrase +
                                         "\": a loop"};
        if (!seen[next->second]) {
          seen[next->second] = true;
          path.push_back(next->second);
        }
      }
    }
  }
  return std::nullopt;
}

db::Status describedWords(db::Database& db, std::set<std::string>& out) {
  for (const CatalogueSchema* c : {&kSymptomCatalogue, &kAilmentCatalogue}) {
    db::WorkArea* area = db.byAlias(c->table);
    if (area == nullptr) return db::Status::Invalid(std::string(c->table) + ": not open");
    std::vector<uint32_t> all;
    for (uint32_t r = 1; r <= area->recCount(); ++r) all.push_back(r);
    const db::Status st = area->visitTexts(
        {c->desc}, all, [&](uint32_t, bool deleted, const std::vector<std::string_view>& texts) {
          if (deleted) return;
          for (std::string& w : comparableWords(texts[0])) out.insert(std::move(w));
        });
    if (!st.ok()) return st;
  }
  return db::Status::Ok();
}

db::Status readLexiconTable(db::Database& db, std::vector<LexiconText>& out) {
  out.clear();
  db::WorkArea* area = db.byAlias(OwnerLexicon::kName);
  if (area == nullptr) return db::Status::Invalid(tableFileName(lexiconTable()) + ": not open");
  if (area->fieldIndex(OwnerLexicon::kPhrase) < 0 || area->fieldIndex(OwnerLexicon::kTarget) < 0)
    return db::Status::Corruption(tableFileName(lexiconTable()) + ": its fields are not " +
                                  std::string(OwnerLexicon::kPhrase) + " and " +
                                  std::string(OwnerLexicon::kTarget));
  std::vector<uint32_t> all;
  for (uint32_t r = 1; r <= area->recCount(); ++r) all.push_back(r);
  return area->visitTexts({OwnerLexicon::kPhrase, OwnerLexicon::kTarget}, all,
                          [&](uint32_t, bool deleted, const std::vector<std::string_view>& texts) {
                            if (!deleted) out.push_back({trimRight(texts[0]), trimRight(texts[1])});
                          });
}

db::Status checkLexicon(db::Database& db) {
  std::vector<LexiconText> entries;
  std::set<std::string> known;
  db::Status st = readLexiconTable(db, entries);
  if (st.ok()) st = describedWords(db, known);
  if (!st.ok()) return st;
  if (const auto fault = lexiconFault(entries, known))
    return db::Status::Corruption(tableFileName(lexiconTable()) + ": entry " +
                                  std::to_string(fault->entry + 1) + ": " + fault->why);
  return db::Status::Ok();
}

Lexicon loadLexicon(db::Database& db, std::string& why) {
  why.clear();
  Lexicon lexicon;
  const std::string file = tableFileName(lexiconTable());
  if (!db.hasTable(lexiconTable().name)) {
    why = file + " is missing";
    return lexicon;
  }
  db::WorkArea* area = db.byAlias(OwnerLexicon::kName);
  const bool opened = area == nullptr;
  db::Status st = opened ? db.open(lexiconTable().name, /*shared=*/true, area) : db::Status::Ok();
  std::vector<LexiconText> entries;
  if (st.ok()) st = readLexiconTable(db, entries);
  if (opened && area != nullptr) db.close(*area);
  if (!st.ok()) {
    why = file + " cannot be read (" + st.message() + ")";
    return lexicon;
  }
  for (const LexiconText& e : entries) lexicon.add(e);
  return lexicon;
}

}  // namespace ql::kb
