#include "toolkit/record_cursor.h"

namespace ql {

// Without a table there is nothing to move over: every move does nothing, and that is
// no failure.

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

db::Status TableCursor::skip(long n) {
  db::WorkArea* a = area();
  return a && n != 0 ? a->skip(n) : db::Status::Ok();
}

db::Status TableCursor::goTop() {
  db::WorkArea* a = area();
  return a ? a->goTop() : db::Status::Ok();
}

db::Status TableCursor::goBottom() {
  db::WorkArea* a = area();
  return a ? a->goBottom() : db::Status::Ok();
}

db::Status TableCursor::goEnd() {
  db::WorkArea* a = area();
  if (!a) return db::Status::Ok();
  db::Status st = a->goBottom();
  const db::Status past = a->skip(1);
  return st.ok() ? past : st;
}

db::Status TableCursor::seekAtLeast(const std::string& key) {
  db::WorkArea* a = area();
  return a ? a->seek(key, true) : db::Status::Ok();  // a miss is end-of-file, no failure
}

db::Status TableCursor::goTo(uint32_t rec) {
  db::WorkArea* a = area();
  if (!a) return db::Status::Ok();
  db::Status st = a->goTo(rec);
  // A record that cannot be read leaves the table where the engine put it; the end of
  // the table is reached its own way, so that the pager's edges hold.  The failure to
  // report is the first.
  if (!st.ok()) goEnd().ignoreError();
  return st;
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
