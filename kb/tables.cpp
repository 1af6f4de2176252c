#include "kb/tables.h"

#include "platform/text.h"

namespace ql::kb {

namespace {

db::FieldInfo chr(const char* name, int width) { return {name, 'C', width, 0}; }
db::FieldInfo num(const char* name, int width) { return {name, 'N', width, 0}; }

std::vector<TableDef> makeTables() {
  // Colour fields hold one pair of at most 6 characters; 10 leaves room for any pair
  // another tool may have stored.
  std::vector<db::FieldInfo> config = {chr("CFG_SOUND", 3)};
  for (const char* f : {"UTILECO", "UMENUCO1", "UMENUCO2", "UMENUCO3", "USYMCO1", "USYMCO2",
                        "UAILCO1", "UAILCO2", "UMSGCO1", "UHELPCO1"}) {
    config.push_back(chr(f, 10));
  }
  return {
      {"config", config, {}},
      {"ailments",
       {chr("A_NO", kNumberWidth), chr("A_DESC", kDescWidth)},
       {{"ADESC", "upper(a_desc)"}, {"ANO", "a_no"}}},
      {"symptoms",
       {chr("S_NO", kNumberWidth), chr("S_DESC", kDescWidth)},
       {{"SDESC", "upper(s_desc)"}, {"SNO", "s_no"}}},
      // The number fields have the widths of the catalogues' so that a link's number
      // is a whole key of the catalogue, and are character so that "a_no+occurs" joins.
      {"xref",
       {chr("A_NO", kNumberWidth), chr("S_NO", kNumberWidth), chr("OCCURS", 1)},
       {{"XAO", "a_no+occurs"}, {"XSO", "s_no+occurs"}}},
      {"helptext",
       {chr("HELPKEY", 10),
        {"HELPTEXT", 'M', 10, 0},
        chr("HELPFUNC", 10),
        chr("TITLE", 40),
        chr("KOLOR", 20),
        num("TR", 2),
        num("LC", 2),
        num("BR", 2),
        num("RC", 2),
        num("BORDER", 1),
        num("TONE", 5)},
       {{"HELPTEXT", "upper(helpkey)"}}},
  };
}

}  // namespace

std::string tableFileName(const TableDef& table) { return nameKey(table.name) + ".DBF"; }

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
  static const std::vector<const TableDef*> order = {findTable("symptoms"), findTable("ailments"),
                                                     findTable("xref"), findTable("helptext")};
  return order;
}

int indexCount() {
  int n = 0;
  for (const TableDef* t : rebuildOrder()) n += static_cast<int>(t->indexes.size());
  return n;
}

const TableDef& wordsTable() {
  static const TableDef words = {
      "words",
      {chr("KIND", 1), chr("WORD", kWordWidth), chr("NO", kNumberWidth), num("REC", 8)},
      {{"WORDS", "kind+word+str(rec,8)"}}};
  return words;
}

const TableDef& urgentTable() {
  // The number has the symptoms' width, so a flag's number is a whole key of SNO.
  static const TableDef urgent = {"urgent", {chr("S_NO", kNumberWidth)}, {{"URGENT", "s_no"}}};
  return urgent;
}

const TableDef& tiersTable() {
  static const TableDef tiers = {"tiers",
                                 {chr("KIND", 1),
                                  chr("NO", kNumberWidth),
                                  chr("TIER", 5),
                                  chr("COMMON", 10),
                                  {"PER10K", 'N', 8, 2}},
                                 {{"TIERS", "kind+no"}}};
  return tiers;
}

const TableDef* findTable(std::string_view name) {
  const std::string wanted = nameKey(name);
  for (const TableDef& t : tables()) {
    if (nameKey(t.name) == wanted) return &t;
  }
  if (nameKey(urgentTable().name) == wanted) return &urgentTable();
  if (nameKey(wordsTable().name) == wanted) return &wordsTable();
  if (nameKey(tiersTable().name) == wanted) return &tiersTable();
  return nullptr;
}

}  // namespace ql::kb
