/*
 * Locks the current record, retrying until the lock is won or the user quits. recordKeyText
 * renders the controlling index's key of the current record for the notice. The RetryNotice saves
 * the screen area and colour setting when built and puts both back when NETREC_ returns by any
 * path.
 */
#include "toolkit/netrec.h"

#include <charconv>
#include <cstdio>

#include "toolkit/default.h"
#include "toolkit/netuse.h"

namespace ql {

namespace {

constexpr int kMandatoryPauseMs = 100;
constexpr size_t kKeyTextWidth = 26;

std::string numberText(double n) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, res.ptr);
}

// MM/DD/YY from a Julian day number (the run time's American date format).
std::string dateText(Date d) {
  // A blank date keeps the slashes at their places, so the key line keeps its layout.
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
  // The year is cut to two digits and kept non-negative: a year of -5 gives -5 % 100 = -5, +100 =
  // 95, % 100 = 95.
  std::snprintf(buf, sizeof buf, "%02ld/%02ld/%02ld", month % 100, day % 100,
                ((year % 100) + 100) % 100);
  return buf;
}

}  // namespace

std::string recordKeyText(Runtime& rt) {
  db::WorkArea* area = rt.db.currentArea();
  if (!area) return "NO KEY";
  const std::string expr = area->indexKey();
  if (expr.empty()) return "NO KEY";
  Value key;
  // A key expression that fails to evaluate is shown as "NO KEY", like a missing area or an empty
  // key.
  if (!rt.db.eval(expr, key).ok()) return "NO KEY";
  if (key.isChar()) return key.str().substr(0, kKeyTextWidth);
  if (key.isNum()) return numberText(key.num());
  if (key.isDate()) return dateText(key.date());
  return "NO KEY";
}

bool NETREC_(Runtime& rt, const Value& mandatoryArg) {
  const bool mandatory = DEFAULT_(mandatoryArg, Value(false)).log();
  db::WorkArea* area = rt.db.currentArea();
  if (!area) return false;

  // Built before the first attempt, so the screen under rows 9 to 15, columns 19 to 61 is saved
  // before anything is drawn and restored on every return.
  RetryNotice notice(rt, 9, 19, 15, 61);
  const std::string keyText = recordKeyText(rt);
  // The first failure shows counter 0, and the count only appears in the mandatory mode.
  for (int failures = 0;; ++failures) {
    if (area->lockRecord()) return true;

    notice.draw();
    notice.line(10, 20, " This record is LOCKED by another user!");
    notice.line(12, 20, " Record Key: " + keyText);
    if (mandatory) {
      notice.line(14, 20, RetryNotice::counter(failures));
      rt.pause(kMandatoryPauseMs);
      continue;
    }
    notice.line(14, 20, RetryNotice::prompt());
    // Any key other than Q or q goes round to another lock attempt.
    if (isQuitKey(rt.waitKey())) return false;
  }
}

}  // namespace ql
