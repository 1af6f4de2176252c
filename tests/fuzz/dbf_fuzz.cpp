// Fuzzes the table reader: header checks, then every field of the first records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "db/dbf_file.h"
#include "db/expr.h"
#include "db/work_area.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ql::db;
  auto file = std::make_unique<MemoryFile>(
      "F.DBF", std::string(reinterpret_cast<const char*>(data), size), false);
  std::unique_ptr<DbfFile> dbf;
  if (!DbfFile::open(std::move(file), dbf).ok()) return 0;
  std::string rec(dbf->recLen(), ' ');
  StoredRecord view(*dbf, nullptr);
  std::unique_ptr<Expr> key;
  // Here a failure is an answer like any other: only a crash or a bad read counts.
  if (!dbf->fields().empty()) {
    Expr::compile("upper(" + dbf->fields()[0].name + ")", view, nullptr, key).ignoreError();
  }
  const uint32_t n = dbf->recCount() < 64 ? dbf->recCount() : 64;
  for (uint32_t r = 1; r <= n; ++r) {
    if (!dbf->readRecord(r, rec.data()).ok()) abort();  // the header promised it
    view.set(rec.data(), r);
    for (size_t i = 0; i < dbf->fields().size(); ++i) {
      const FieldInfo& f = dbf->fields()[i];
      if (f.type == 'M') {
        memoBlock(view.rawField(static_cast<int>(i)));
      } else {
        decodeField(f, view.rawField(static_cast<int>(i)));
      }
    }
    if (key) {
      ql::Value v;
      key->eval(view, nullptr, v).ignoreError();
    }
  }
  return 0;
}
