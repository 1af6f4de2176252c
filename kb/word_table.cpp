// The word index written anew from the catalogues as their tables hold them: each
// record of WORDS.DBF goes to the table as soon as it is made and its key to a sort in
// bounded runs, so a catalogue of any size is indexed in the same memory.
#include <cstring>

#include "db/data_file.h"
#include "db/file_names.h"
#include "db/key_sorter.h"
#include "db/ntx_writer.h"
#include "db/table_writer.h"
#include "kb/tables.h"
#include "kb/word_index.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

// Records read from a catalogue in one visit.
constexpr uint32_t kRecordsPerVisit = 4096;

// WORDS.DBF's record as stored: KIND, WORD, NO, REC one after the other.
constexpr size_t kKindAt = 0, kWordAt = 1, kNumberAt = kWordAt + kWordWidth,
                 kRecordAt = kNumberAt + kNumberWidth,
                 kRecordLength = kRecordAt + Words::kRecordWidth;
// The key kind+word+str(rec,8): the record's first two fields and its last.
constexpr size_t kKeySize = kNumberAt + Words::kRecordWidth;

db::Status checkLayout(const TableDef& words) {
  const std::vector<db::FieldInfo>& f = words.fields;
  const bool asWritten = f.size() == 4 && f[0].type == 'C' && f[0].width == 1 && f[1].type == 'C' &&
                         f[1].width == kWordWidth && f[2].type == 'C' &&
                         f[2].width == kNumberWidth && f[3].type == 'N' &&
                         f[3].width == Words::kRecordWidth && f[3].decimals == 0 &&
                         words.indexes.size() == 1;
  return asWritten ? db::Status::Ok()
                   : db::Status::Invalid(tableFileName(words) + ": not the word index's layout");
}

class WordTableWriter {
 public:
  WordTableWriter(db::FileSystem& fs, const std::string& tablePath, const std::string& indexPath)
      : fs_(fs), table_(fs), keys_(fs, indexPath, kKeySize), tablePath_(tablePath) {}

  db::Status begin(const TableDef& words) { return table_.begin(tablePath_, words.fields); }

  // The records of one entry of a catalogue: one per word of its description.
  db::Status addEntry(char kind, std::string_view number, std::string_view desc, uint32_t rec) {
    if (rec > 99999999u)
      return db::Status::Invalid(tableName() + ": record number " + std::to_string(rec) +
                                 " does not fit in " + std::to_string(Words::kRecordWidth) +
                                 " characters");
    char record[kRecordLength];
    std::memset(record, ' ', sizeof record);
    record[kKindAt] = kind;
    number = withoutTrailingBlanks(number);
    std::memcpy(record + kNumberAt, number.data(),
                std::min(number.size(), static_cast<size_t>(kNumberWidth)));
    char* digit = record + kRecordLength;
    do {
      *--digit = static_cast<char>('0' + rec % 10);
      rec /= 10;
    } while (rec > 0);
    char key[kKeySize];
    wordsToIndex(desc, words_);
    for (const std::string& word : words_) {
      std::memset(record + kWordAt, ' ', kWordWidth);
      std::memcpy(record + kWordAt, word.data(), std::min(word.size(), size_t{kWordWidth}));
      db::Status st = table_.append(record);
      if (!st.ok()) return st;
      std::memcpy(key, record, kNumberAt);
      std::memcpy(key + kNumberAt, record + kRecordAt, Words::kRecordWidth);
      st = keys_.add(key, table_.count());
      if (!st.ok()) return st;
    }
    return db::Status::Ok();
  }

  // Both files finished before either goes into place, the table first.
  db::Status commit(const std::string& indexPath, std::string_view keyExpr) {
    db::Status st = table_.finish();
    if (!st.ok()) return st;
    db::NtxWriter index(fs_);
    st = index.begin(indexPath, keyExpr, static_cast<int>(kKeySize), keys_.count());
    if (st.ok())
      st = keys_.drain([&](const char* key, uint32_t recno) { return index.add(key, recno); });
    if (st.ok()) st = index.finish();
    if (st.ok()) st = table_.commit();
    if (st.ok()) st = index.commit();
    return st;
  }

 private:
  std::string tableName() const { return db::baseName(tablePath_); }

  db::FileSystem& fs_;
  db::RecordWriter table_;
  db::KeySorter keys_;
  std::string tablePath_;
  std::vector<std::string> words_;  // of the entry being added, kept for the next
};

db::Status addCatalogue(db::Database& db, const CatalogueSchema& catalogue, WordTableWriter& out) {
  db::WorkArea* area = db.byAlias(catalogue.table);
  if (area == nullptr) return db::Status::Invalid(std::string(catalogue.table) + ": not open");
  const uint32_t count = area->recCount();
  std::vector<uint32_t> recnos;
  db::Status st;
  for (uint32_t first = 1; first <= count && st.ok();) {
    const uint32_t n = std::min(kRecordsPerVisit, count - first + 1);
    recnos.resize(n);
    for (uint32_t i = 0; i < n; ++i) recnos[i] = first + i;
    db::Status visited = area->visitTexts(
        {catalogue.number, catalogue.desc}, recnos,
        [&](uint32_t rec, bool deleted, const std::vector<std::string_view>& texts) {
          // Deleted records have no words.
          if (st.ok() && !deleted) st = out.addEntry(catalogue.wordKind, texts[0], texts[1], rec);
        });
    if (!visited.ok()) return visited;
    first += n;
  }
  return st;
}

}  // namespace

db::Status remakeWordTable(db::Database& db, const TableDef& words) {
  db::Status st = checkLayout(words);
  if (!st.ok()) return st;
  db::FileSystem& fs = db.fileSystem();
  const std::string tableFile = tableFileName(words);
  const std::string indexFile = db::upperAscii(words.indexes.front().name) + ".NTX";
  const std::string indexPath = db::joinPath(db.directory(), indexFile);
  WordTableWriter out(fs, db::joinPath(db.directory(), tableFile), indexPath);
  st = out.begin(words);
  if (st.ok()) st = addCatalogue(db, kSymptomCatalogue, out);
  if (st.ok()) st = addCatalogue(db, kAilmentCatalogue, out);
  if (st.ok()) st = out.commit(indexPath, words.indexes.front().keyExpr);
  // One spelling of each: another would be found beside the new files.
  if (st.ok()) st = db::removeCaseVariants(fs, db.directory(), tableFile, tableFile);
  if (st.ok()) st = db::removeCaseVariants(fs, db.directory(), indexFile, indexFile);
  return st;
}

}  // namespace ql::kb
