#include "kb/word_index.h"

#include <algorithm>

#include "kb/normaliser.h"
#include "kb/tables.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

void addRows(char kind, const std::string& no, std::string_view desc, uint32_t rec, Rows& out) {
  for (const std::string& word : wordsToIndex(desc)) {
    out.push_back({Value(std::string(1, kind)), Value(word.substr(0, kWordWidth)), Value(no),
                   Value(static_cast<double>(rec))});
  }
}

db::Status addTableRows(db::Database& db, const CatalogueSchema& catalogue, Rows& out) {
  db::WorkArea* area = db.byAlias(catalogue.table);
  if (area == nullptr) return db::Status::Invalid(std::string(catalogue.table) + ": not open");
  area->setOrder(db::kRecordOrder);
  for (uint32_t rec = 1; rec <= area->recCount(); ++rec) {
    db::Status st = area->goTo(rec);
    if (!st.ok()) return st;
    if (area->deleted()) continue;
    addRows(catalogue.wordKind, trimRight(area->field(catalogue.number).str()),
            area->field(catalogue.desc).str(), rec, out);
  }
  return db::Status::Ok();
}

}  // namespace

bool isWordChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

std::vector<WordAt> wordsIn(std::string_view text) {
  std::vector<WordAt> words;
  size_t i = 0;
  while (i < text.size()) {
    if (!isWordChar(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && isWordChar(static_cast<unsigned char>(text[i]))) ++i;
    words.push_back({start, upperCase(text.substr(start, i - start))});
  }
  return words;
}

std::vector<std::string> wordsToIndex(std::string_view description) {
  return indexWords(description);
}

void wordsToIndex(std::string_view description, std::vector<std::string>& out) {
  indexWords(description, out);
}

Rows wordRows(const KbSource& kb) {
  Rows rows;
  for (size_t i = 0; i < kb.symptoms.size(); ++i)
    addRows(kSymptomWords, kb.symptoms[i].no, kb.symptoms[i].desc, static_cast<uint32_t>(i + 1),
            rows);
  for (size_t i = 0; i < kb.ailments.size(); ++i)
    addRows(kAilmentWords, kb.ailments[i].no, kb.ailments[i].desc, static_cast<uint32_t>(i + 1),
            rows);
  return rows;
}

db::Status wordRowsOfTables(db::Database& db, Rows& out) {
  out.clear();
  db::Status st = addTableRows(db, kSymptomCatalogue, out);
  if (st.ok()) st = addTableRows(db, kAilmentCatalogue, out);
  return st;
}

}  // namespace ql::kb
