// The words of the descriptions, as the word search finds them: a word is a run of
// letters and digits (code page 437's accented letters, 0x80 and up, count as
// letters), compared in upper case.  The word index holds every word of every symptom
// and ailment, so a search looks up the entries that have a word beginning with what
// was typed instead of reading every description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "db/value.h"
#include "kb/kb_source.h"
#include "kb/schema.h"

namespace ql::kb {

struct WordAt {
  size_t position = 0;  // where the word starts in the text
  std::string word;     // upper case, whole
};

bool isWordChar(unsigned char c);
// Every word of `text`, in order.
std::vector<WordAt> wordsIn(std::string_view text);

// The words a description is listed under in the word index, each once, in the order
// they first occur: what a search compares typed words with.
std::vector<std::string> wordsToIndex(std::string_view description);
// The same into `out`, whose strings are reused: for writing the index of a big catalogue.
void wordsToIndex(std::string_view description, std::vector<std::string>& out);

// The catalogues' kinds in the word index.
inline constexpr char kSymptomWords = kSymptomCatalogue.wordKind;
inline constexpr char kAilmentWords = kAilmentCatalogue.wordKind;

using Rows = std::vector<std::vector<Value>>;

// The word index's records for the catalogues as the sources give them (the tables are
// written in source order, so an entry's record number is its place in its list).
Rows wordRows(const KbSource& kb);

// The same for the catalogues as their tables hold them now (deleted records have no
// words): symptoms and ailments must be open under their aliases.
db::Status wordRowsOfTables(db::Database& db, Rows& out);

struct TableDef;
// Writes the word index's table `words` and its index anew into `db`'s directory from
// the catalogues open there (tables.h, TableDef::remake), record by record: the memory
// it takes does not grow with the catalogues (word_table.cpp).
db::Status remakeWordTable(db::Database& db, const TableDef& words);

}  // namespace ql::kb
