#include "kb/buildntx.h"

#include "kb/tables.h"
#include "toolkit/netuse.h"

namespace ql::kb {

db::Status rebuildIndexes(Runtime& rt, bool display, std::ostream& console) {
  rt.db.closeAll();
  int number = 0;
  for (const TableDef* table : rebuildOrder()) {
    // Opening a table in the current area closes the one handled before.
    rt.db.closeCurrent();
    db::Status why;
    if (!netUse(rt, table->name, /*shared=*/false, /*mandatory=*/false, why)) return why;
    for (const IndexDef& index : table->indexes) {
      db::Status st = rt.db.dropIndexFile(index.name);
      if (!st.ok()) {
        rt.db.closeCurrent();
        return st;
      }
    }
    for (const IndexDef& index : table->indexes) {
      if (display) {
        console << "\ncreating index " << ++number << " of " << indexCount() << std::flush;
      } else {
        ++number;
      }
      db::Status st = rt.db.createIndex(index.name, index.keyExpr);
      if (!st.ok()) {
        rt.db.closeCurrent();
        return st;
      }
    }
  }
  rt.db.closeCurrent();
  return db::Status::Ok();
}

bool BUILDNTX(Runtime& rt, bool display, std::ostream& console) {
  return rebuildIndexes(rt, display, console).ok();
}

}  // namespace ql::kb
