#include <algorithm>
#include <cctype>
#include <map>

#include "db/file_names.h"
#include "kb/kb_check.h"
#include "kb/ntx_walk.h"
#include "kb/tables.h"
#include "platform/cp437.h"

namespace ql::kb {

namespace {

// Key expressions compare without regard to letter case or blanks.
std::string normalExpr(std::string_view e) {
  std::string out;
  for (char c : e) {
    if (c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

std::string checkIndex(db::Database& db, db::WorkArea& table, const IndexDef& def) {
  const std::string file = std::string(def.name) + ".NTX";
  std::string found;
  const db::Status listed = db::findNoCase(db.fileSystem(), db.directory(), file, found);
  if (!listed.ok()) return file + ": " + listed.message();
  if (found.empty()) return file + ": missing";
  NtxContents ntx;
  const db::Status walked = walkNtx(db.fileSystem(), db.directory() + "/" + found, ntx);
  if (!walked.ok()) return file + ": " + walked.message();
  if (normalExpr(ntx.keyExpr) != normalExpr(def.keyExpr)) {
    return file + ": key expression is \"" + ntx.keyExpr + "\", expected \"" +
           std::string(def.keyExpr) + "\"";
  }

  const uint32_t count = table.recCount();
  std::vector<int> seen(count + 1, 0);
  const NtxEntry* previous = nullptr;
  for (const NtxEntry& e : ntx.entries) {
    const std::string at = file + ": entry for record " + std::to_string(e.recno);
    if (e.recno == 0 || e.recno > count) {
      return at + ": the table has " + std::to_string(count) + " records";
    }
    if (previous && e.key < previous->key) return at + ": key is out of order";
    previous = &e;
    if (++seen[e.recno] > 1) return at + ": the record appears more than once";

    db::Status st = table.goTo(e.recno);
    Value expected;
    if (st.ok()) st = db.eval(table, def.keyExpr, expected);
    if (!st.ok()) return at + ": the key expression cannot be evaluated: " + st.message();
    std::string key = expected.str();
    key.resize(static_cast<size_t>(ntx.keySize), ' ');
    if (key != e.key)
      return at + ": key \"" + cp437::toUtf8(e.key) + "\" differs from its record's \"" +
             cp437::toUtf8(key) + "\"";
  }
  for (uint32_t r = 1; r <= count; ++r) {
    if (seen[r] != 0) continue;
    if (!table.goTo(r).ok()) return file + ": record " + std::to_string(r) + " cannot be read";
    if (!table.deleted()) return file + ": record " + std::to_string(r) + " is missing";
  }
  return "";
}

std::string indexFault(db::Database& db) {
  std::vector<const TableDef*> all;
  for (const TableDef& t : tables()) all.push_back(&t);
  all.push_back(&urgentTable());
  all.push_back(&wordsTable());
  for (const TableDef* t : all) {
    if (t->indexes.empty()) continue;
    db::WorkArea* area = db.byAlias(t->name);
    if (!area) return tableFileName(*t) + ": not open";
    area->setOrder(db::kRecordOrder);
    for (const IndexDef& index : t->indexes) {
      std::string fault = checkIndex(db, *area, index);
      if (!fault.empty()) return fault;
    }
  }
  return "";
}

}  // namespace

db::Status checkIndexes(db::Database& db) { return faultStatus(indexFault(db)); }

}  // namespace ql::kb
