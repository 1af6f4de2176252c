#include "toolkit/record_cursor.h"

namespace ql {

// The moves below report nothing: a move the engine refuses leaves the table at one of
// its ends, which is exactly what the pager's edge tests look at next.

uint32_t TableCursor::recno() const {
  db::WorkArea* a = area();
  return a ? a->recno() : 0;
}

bool TableCursor::eof() const {
  db::WorkArea* a = area();
  return !a || a->eof();
}

bool TableCursor::bof() const {
  db::WorkArea* a = area();
  return !a || a->bof();
}

bool TableCursor::deleted() const {
  db::WorkArea* a = area();
  return a && a->deleted();
}

void TableCursor::skip(long n) {
  if (db::WorkArea* a = area(); a && n != 0) a->skip(n).ignoreError();  // see above
}

void TableCursor::goTop() {
  if (db::WorkArea* a = area()) a->goTop().ignoreError();  // see above
}

void TableCursor::goBottom() {
  if (db::WorkArea* a = area()) a->goBottom().ignoreError();  // see above
}

void TableCursor::goEnd() {
  if (db::WorkArea* a = area()) {
    a->goBottom().ignoreError();  // see above
    a->skip(1).ignoreError();
  }
}

void TableCursor::seekAtLeast(const std::string& key) {
  if (db::WorkArea* a = area()) a->seek(key, true).ignoreError();  // a miss is end-of-file
}

void TableCursor::goTo(uint32_t rec) {
  db::WorkArea* a = area();
  if (!a) return;
  // A remembered end-of-file position is reached the table's own way should the
  // engine refuse the number.
  if (!a->goTo(rec).ok()) goEnd();
}

std::string TableCursor::key() const {
  db::WorkArea* a = area();
  return a ? a->currentKey() : std::string();
}

bool TableCursor::ordered() const {
  db::WorkArea* a = area();
  return a && !a->indexKey().empty();
}

}  // namespace ql
