// The five knowledge-base tables and their seven index files, as data: the field
// layout every table is written with, and the key expression of every index.  The
// maintainer's tool writes the tables from these, the index rebuild and the table
// opener of the program walk them, and the checker verifies against them.
#pragma once

#include <string_view>
#include <vector>

#include "platform/db/database.h"

namespace ql::kb {

struct IndexDef {
  std::string_view name;     // file name without extension, upper case ("SDESC")
  std::string_view keyExpr;  // as stored in the index header ("upper(s_desc)")
};

struct TableDef {
  std::string_view name;  // file name without extension, lower case; alias in upper case
  std::vector<db::FieldInfo> fields;
  std::vector<IndexDef> indexes;  // in opening order: the first controls the order
};

// Every table, in the order the program opens them: config, ailments, symptoms, xref,
// helptext.
const std::vector<TableDef>& tables();

// The tables whose indexes the rebuild makes, in rebuild order: symptoms, ailments,
// xref, helptext.  Their indexes in this order are numbered 1 to 7 in progress lines.
const std::vector<const TableDef*>& rebuildOrder();
int indexCount();  // 7

// The definition of a table by name, any letter case; nullptr when unknown.
const TableDef* findTable(std::string_view name);

// Widths the content is validated against.
constexpr int kNumberWidth = 4;
constexpr int kDescWidth = 60;

}  // namespace ql::kb
