// The five knowledge-base tables and their seven index files, as data: the field
// layout every table is written with, and its indexes in the order they are opened
// (which gives each its number as an order, schema.h).  The
// maintainer's tool writes the tables from these, the index rebuild and the table
// opener of the program walk them, and the checker verifies against them.  The table
// of emergency flags stands apart from the five, so that what the program opens at
// start-up and the seven indexes of the rebuild stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "db/value.h"
#include "kb/schema.h"

namespace ql::kb {

// Where a table's records come from, which says how a damaged one is made good.
enum class TableOrigin {
  Settings,  // the user's own settings: kept, or the default settings when damaged
  Shipped,   // delivered with the knowledge base: restored from the installed one
  Derived,   // made from other tables of the directory: made again from them
};

using Rows = std::vector<std::vector<Value>>;

struct TableDef {
  std::string_view name;  // file name without extension, lower case; alias in upper case
  std::vector<db::FieldInfo> fields;
  std::vector<IndexDef> indexes;  // in opening order: the first controls the order
  TableOrigin origin = TableOrigin::Shipped;
  // A derived table: the tables it is made from, and what writes it anew into `db`'s
  // directory from them (they are open in `db` under their aliases meanwhile), beside
  // the old one and renamed over it.  Its indexes are built afterwards, unless it writes
  // them itself (the word index does).
  std::vector<std::string_view> madeFrom = {};
  db::Status (*remake)(db::Database& db, const TableDef& table) = nullptr;
};

// Writes table `t` holding `rows` into `db`'s directory through its file system: beside
// the old one, then renamed over it, any other spelling of its name removed.
db::Status writeTableOf(db::Database& db, const TableDef& t, const Rows& rows);

// Opens `table` of `db`'s directory shared, with its indexes, under its alias; one whose
// indexes cannot be had is closed again.
[[nodiscard]] db::Status openShared(db::Database& db, const TableDef& table);

// The table's file name: "SYMPTOMS.DBF".
std::string tableFileName(const TableDef& table);
// The names of its index files in opening order, as a work area takes them.
std::vector<std::string> indexNames(const TableDef& table);

// Every table, in the order the program opens them: config, ailments, symptoms, xref,
// helptext.
const std::vector<TableDef>& tables();

// The tables whose indexes the rebuild makes, in rebuild order: symptoms, ailments,
// xref, helptext.  Their indexes in this order are numbered 1 to 7 in progress lines.
const std::vector<const TableDef*>& rebuildOrder();
int indexCount();  // 7

// The emergency flags: one record per symptom that on its own means "see a
// veterinarian now", table "urgent" (URGENT.DBF) with the one field S_NO, the width of
// the symptoms' number, and the index URGENT.NTX on "s_no".  Not one of tables().
const TableDef& urgentTable();

// The word index: one record per word of every symptom and ailment description, table
// "words" (WORDS.DBF) with KIND ("S" or "A"), WORD (the word in upper case, cut to 12
// characters), NO (the entry's number) and REC (its record number in its table), and
// the index WORDS.NTX on "kind+word+str(rec,8)": a search reads the record numbers from
// the index alone.  Derived from the two catalogues: built with the knowledge base and
// again by the index rebuild.  Not one of tables().
const TableDef& wordsTable();

// How soon and how common: one record per sign (KIND "S") and per ailment (KIND "A"),
// table "tiers" (TIERS.DBF) with NO (the entry's number), TIER ("now", "today", "soon",
// "watch"), COMMON (an ailment's "common", "occasional" or "rare"; blank for a sign) and
// PER10K (cats per 10,000 seen by a veterinarian where a study gives a figure; blank
// otherwise), and the index TIERS.NTX on "kind+no".  Built from the sources; not one of
// tables().
const TableDef& tiersTable();

// The owner lexicon (lexicon.h): one record per entry, table "lexicon" (LEXICON.DBF)
// with PHRASE (how owners say it, 40 characters) and TARGET (the knowledge base's words
// for it, 60), and the index LEXICON.NTX on "upper(phrase)".  Built from the sources;
// not one of tables().
const TableDef& lexiconTable();

// Every table of a knowledge base, in the order the repair makes them good: the five,
// the tiers, and then the tables derived from them after the tables they come from.
const std::vector<const TableDef*>& everyTable();

// The definition of a table by name, any letter case, the five, the flags and the
// word index and the tiers; nullptr when unknown.
const TableDef* findTable(std::string_view name);

// Widths the content is validated against.
constexpr int kNumberWidth = 4;
constexpr int kDescWidth = 60;
constexpr int kWordWidth = Words::kWordWidth;

}  // namespace ql::kb
