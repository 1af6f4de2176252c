#include "kb/tables.h"

#include "db/data_file.h"
#include "db/file_names.h"
#include "db/table_writer.h"
#include "kb/lexicon.h"
#include "kb/tier_table.h"
#include "kb/word_index.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

db::FieldInfo chr(std::string_view name, int width) { return {std::string(name), 'C', width, 0}; }
db::FieldInfo num(std::string_view name, int width) { return {std::string(name), 'N', width, 0}; }

std::vector<TableDef> makeTables() {
  // Colour fields hold one pair of at most 6 characters; 10 leaves room for any pair
  // another tool may have stored.
  std::vector<db::FieldInfo> config = {chr(Config::kSound, 3)};
  for (std::string_view f : Config::kColours) config.push_back(chr(f, 10));
  return {
      {Config::kName, config, {}, TableOrigin::Settings},
      {Ailments::kName,
       {chr(Ailments::kNumber, kNumberWidth), chr(Ailments::kDesc, kDescWidth)},
       {Ailments::kByDesc.index, Ailments::kByNumber.index}},
      {Symptoms::kName,
       {chr(Symptoms::kNumber, kNumberWidth), chr(Symptoms::kDesc, kDescWidth)},
       {Symptoms::kByDesc.index, Symptoms::kByNumber.index}},
      // The number fields have the widths of the catalogues' so that a link's number
      // is a whole key of the catalogue, and are character so that "a_no+occurs" joins.
      {Links::kName,
       {chr(Links::kAilment, kNumberWidth), chr(Links::kSymptom, kNumberWidth),
        chr(Links::kOccurs, 1)},
       {Links::kByAilment.index, Links::kBySymptom.index}},
      {HelpText::kName,
       {chr(HelpText::kKey, 10),
        {std::string(HelpText::kText), 'M', 10, 0},
        chr(HelpText::kProcedure, 10),
        chr(HelpText::kTitle, 40),
        chr(HelpText::kColour, 20),
        num(HelpText::kTop, 2),
        num(HelpText::kLeft, 2),
        num(HelpText::kBottom, 2),
        num(HelpText::kRight, 2),
        num(HelpText::kBorder, 1),
        num(HelpText::kTone, 5)},
       {HelpText::kByKey.index}},
  };
}

}  // namespace

std::string tableFileName(const TableDef& table) { return nameKey(table.name) + ".DBF"; }

db::Status writeTableOf(db::Database& db, const TableDef& t, const Rows& rows) {
  const std::string file = tableFileName(t);
  db::Status st =
      db::writeTable(db.fileSystem(), db::joinPath(db.directory(), file), t.fields, rows);
  // One spelling: another would be found beside the new file.
  if (st.ok()) st = db::removeCaseVariants(db.fileSystem(), db.directory(), file, file);
  return st;
}

std::vector<std::string> indexNames(const TableDef& table) {
  std::vector<std::string> names;
  for (const IndexDef& index : table.indexes) names.emplace_back(index.name);
  return names;
}

const std::vector<TableDef>& tables() {
  static const std::vector<TableDef> all = makeTables();
  return all;
}

const std::vector<const TableDef*>& rebuildOrder() {
  static const std::vector<const TableDef*> order = {
      findTable(Symptoms::kName), findTable(Ailments::kName), findTable(Links::kName),
      findTable(HelpText::kName)};
  return order;
}

int indexCount() {
  int n = 0;
  for (const TableDef* t : rebuildOrder()) n += static_cast<int>(t->indexes.size());
  return n;
}

const TableDef& wordsTable() {
  static const TableDef words = {
      Words::kName,
      {chr(Words::kKind, 1), chr(Words::kWord, Words::kWordWidth),
       chr(Words::kNumber, kNumberWidth), num(Words::kRecord, Words::kRecordWidth)},
      {Words::kByWord.index},
      TableOrigin::Derived,
      {Symptoms::kName, Ailments::kName},
      remakeWordTable};
  return words;
}

const TableDef& urgentTable() {
  // The number has the symptoms' width, so a flag's number is a whole key of SNO.
  static const TableDef urgent = {Urgent::kName,
                                  {chr(Urgent::kSymptom, kNumberWidth)},
                                  {Urgent::kBySymptom.index},
                                  TableOrigin::Derived,
                                  {Tiers::kName},
                                  remakeEmergencyFlags};
  return urgent;
}

const TableDef& tiersTable() {
  static const TableDef tiers = {
      Tiers::kName,
      {chr(Tiers::kKind, 1), chr(Tiers::kNumber, kNumberWidth), chr(Tiers::kTier, 5),
       chr(Tiers::kHowCommon, 10), db::FieldInfo{std::string(Tiers::kPer10000), 'N', 8, 2}},
      {Tiers::kByEntry.index}};
  return tiers;
}

db::Status openShared(db::Database& db, const TableDef& table) {
  db::WorkArea* opened = nullptr;
  db::Status st = db.open(table.name, /*shared=*/true, opened);
  if (st.ok()) st = opened->setIndexes(indexNames(table));
  if (!st.ok() && opened != nullptr) db.close(*opened);
  return st;
}

const TableDef& lexiconTable() {
  static const TableDef lexicon = {
      OwnerLexicon::kName,
      {chr(OwnerLexicon::kPhrase, kPhraseWidth), chr(OwnerLexicon::kTarget, kTargetWidth)},
      {OwnerLexicon::kByPhrase.index}};
  return lexicon;
}

const std::vector<const TableDef*>& everyTable() {
  static const std::vector<const TableDef*> all = [] {
    std::vector<const TableDef*> out;
    for (const TableDef& t : tables()) out.push_back(&t);
    out.push_back(&tiersTable());
    out.push_back(&lexiconTable());
    out.push_back(&urgentTable());
    out.push_back(&wordsTable());
    return out;
  }();
  return all;
}

const TableDef* findTable(std::string_view name) {
  const std::string wanted = nameKey(name);
  for (const TableDef& t : tables()) {
    if (nameKey(t.name) == wanted) return &t;
  }
  if (nameKey(urgentTable().name) == wanted) return &urgentTable();
  if (nameKey(wordsTable().name) == wanted) return &wordsTable();
  if (nameKey(tiersTable().name) == wanted) return &tiersTable();
  if (nameKey(lexiconTable().name) == wanted) return &lexiconTable();
  return nullptr;
}

}  // namespace ql::kb
