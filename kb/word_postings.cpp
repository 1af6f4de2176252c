#include "kb/word_postings.h"

#include <algorithm>

#include "kb/normaliser.h"
#include "kb/tables.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

// Without the word index the descriptions are read this many records at a time.
constexpr uint32_t kScanBlock = 4096;

// The word index holds each word in upper case, padded to its width.
std::string exactKey(char kind, const std::string& word) {
  std::string key = wordKeyPrefix(kind, upperCase(word));
  key.resize(1 + Words::kWordWidth, ' ');
  return key;
}

class IndexPostings : public WordPostings {
 public:
  IndexPostings(db::WorkArea& index, char kind, uint32_t entries)
      : index_(index), kind_(kind), entries_(entries) {}

  db::Status records(const std::string& word, bool beginning, std::vector<uint32_t>& out) override {
    out.clear();
    const std::string prefix =
        beginning ? wordKeyPrefix(kind_, upperCase(word)) : exactKey(kind_, word);
    db::Status st = index_.visitIndexRange(prefix, [&](std::string_view key, uint32_t) {
      if (const uint32_t n = recordOfWordKey(key); n != 0 && n <= entries_) out.push_back(n);
      return true;
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return st;
  }

  db::Status wordsBeginning(char letter, std::vector<std::string>& out) override {
    out.clear();
    const std::string prefix = wordKeyPrefix(kind_, std::string(1, upperCaseLetter(letter)));
    // One seek per distinct word: past the last key of a word is its padded form with a
    // character above any record number's.
    db::Status st = index_.seek(prefix, /*soft=*/true);
    while (st.ok() && !index_.eof()) {
      const std::string key = index_.currentKey();
      if (key.compare(0, prefix.size(), prefix) != 0) break;
      const std::string word = lowerCase(trimRight(key.substr(1, Words::kWordWidth)));
      out.push_back(word);
      st = index_.seek(key.substr(0, 1 + Words::kWordWidth) + '~', /*soft=*/true);
    }
    return st;
  }

  uint32_t entries() const override { return entries_; }

 private:
  db::WorkArea& index_;
  char kind_;
  uint32_t entries_;
};

// Every description read once, its comparable words listed in memory.
class ReadPostings : public WordPostings {
 public:
  db::Status read(const db::WorkArea& table, const CatalogueSchema& catalogue) {
    entries_ = table.recCount();
    std::vector<uint32_t> block;
    for (uint32_t first = 1; first <= entries_; first += kScanBlock) {
      block.clear();
      for (uint32_t rec = first; rec <= entries_ && rec - first < kScanBlock; ++rec)
        block.push_back(rec);
      const db::Status st = table.visitTexts(
          {catalogue.desc}, block,
          [&](uint32_t recno, bool deleted, const std::vector<std::string_view>& texts) {
            if (deleted) return;
            for (const std::string& w : comparableWords(texts[0])) {
              std::vector<uint32_t>& recs = byWord_[w];
              if (recs.empty() || recs.back() != recno) recs.push_back(recno);
            }
          });
      if (!st.ok()) return st;
    }
    return db::Status::Ok();
  }

  db::Status records(const std::string& word, bool beginning, std::vector<uint32_t>& out) override {
    out.clear();
    for (auto it = byWord_.lower_bound(word);
         it != byWord_.end() && it->first.compare(0, word.size(), word) == 0; ++it) {
      if (!beginning && it->first != word) break;
      out.insert(out.end(), it->second.begin(), it->second.end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return db::Status::Ok();
  }

  db::Status wordsBeginning(char letter, std::vector<std::string>& out) override {
    out.clear();
    const std::string from(1, letter);
    for (auto it = byWord_.lower_bound(from); it != byWord_.end() && it->first[0] == letter; ++it)
      out.push_back(it->first);
    return db::Status::Ok();
  }

  uint32_t entries() const override { return entries_; }

 private:
  std::map<std::string, std::vector<uint32_t>> byWord_;
  uint32_t entries_ = 0;
};

}  // namespace

db::Status openPostings(db::Database& db, const CatalogueSchema& catalogue, PostingsFrom from,
                        std::unique_ptr<WordPostings>& out) {
  out.reset();
  const db::WorkArea* table = db.byAlias(catalogue.table);
  if (table == nullptr) return db::Status::Invalid(std::string(catalogue.table) + ": not open");
  db::WorkArea* index = db.byAlias(Words::kName);
  if (from == PostingsFrom::IndexWhenOpen && index != nullptr && index->indexCount() > 0) {
    index->setOrder(Words::kByWord.order());
    out = std::make_unique<IndexPostings>(*index, catalogue.wordKind, table->recCount());
    return db::Status::Ok();
  }
  auto read = std::make_unique<ReadPostings>();
  db::Status st = read->read(*table, catalogue);
  if (st.ok()) out = std::move(read);
  return st;
}

}  // namespace ql::kb
