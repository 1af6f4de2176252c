#include "toolkit/record_lock.h"

#include <charconv>
#include <cstdio>

namespace ql {

namespace {

constexpr Rect kNoticeArea{9, 19, 15, 61};
constexpr int kTextCol = 20;
constexpr size_t kKeyTextWidth = 26;

std::string numberText(double n) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, res.ptr);
}

// MM/DD/YY from a Julian day number (the American date format of the tables' tools).
std::string dateText(Date d) {
  if (d.blank()) return "  /  /  ";
  // Fliegel and Van Flandern's conversion of a Julian day number to the calendar.
  long l = d.julian + 68569L;
  const long n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long j = 80 * l / 2447;
  const long day = l - 2447 * j / 80;
  l = j / 11;
  const long month = j + 2 - 12 * l;
  const long year = 100 * (n - 49) + i + l;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld/%02ld/%02ld", month % 100, day % 100,
                ((year % 100) + 100) % 100);
  return buf;
}

}  // namespace

std::string recordKeyText(db::Database& db, db::WorkArea& table) {
  const std::string expr = table.indexKey();
  if (expr.empty()) return "NO KEY";
  Value key;
  if (!db.eval(table, expr, key).ok()) return "NO KEY";
  if (key.isChar()) return key.str().substr(0, kKeyTextWidth);
  if (key.isNum()) return numberText(key.num());
  if (key.isDate()) return dateText(key.date());
  return "NO KEY";
}

db::Status lockRecord(Console& console, db::Database& db, db::WorkArea& table, Waiting waiting) {
  RetryNotice notice(console, kNoticeArea);
  const std::string keyText = recordKeyText(db, table);
  for (int failures = 0;;) {
    db::Status st = table.lockRecord();
    if (st.code() != db::Status::Code::LockRefused) return st;
    notice.draw();
    notice.line(10, kTextCol, " This record is LOCKED by another user!");
    notice.line(12, kTextCol, " Record Key: " + keyText);
    if (!notice.waitToRetry(waiting, 14, kTextCol, kTextCol, failures)) return st;
  }
}

}  // namespace ql
