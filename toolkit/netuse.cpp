/*
 * Opens a table with retries and provides the RetryNotice that NETREC_ also draws. openWithRetry
 * is the single loop behind NETUSE_, which takes script values through DEFAULT_ and sends other
 * errors to the run time's prompt, and netUse, which returns other errors with their status. The
 * notice saves its area and the colour setting when built and restores both whenever the opening
 * function leaves. registerNetProcs exposes NETUSE_ and NETREC_ by name.
 */
#include "toolkit/netuse.h"

#include <algorithm>

#include "platform/run_error.h"
#include "toolkit/default.h"
#include "toolkit/netrec.h"

namespace ql {

namespace {

constexpr char kNoticeColour[] = "W+/B,B/W";

// Between attempts of the mandatory mode, so a long wait does not spin a core.
constexpr int kMandatoryPauseMs = 100;

}  // namespace

RetryNotice::RetryNotice(Runtime& rt, int top, int left, int bottom, int right)
    : rt_(rt), top_(top), left_(left), bottom_(bottom), right_(right) {
  // The caller's colour is read before the notice colour is set, and the area is saved before any
  // drawing, so the destructor puts back exactly what was there.
  colour_ = rt_.screen.colour();
  rt_.screen.setColour(kNoticeColour);
  image_ = rt_.screen.save(top_, left_, bottom_, right_);
}

RetryNotice::~RetryNotice() {
  rt_.screen.restore(top_, left_, bottom_, right_, image_);
  rt_.screen.setColour(colour_);
}

void RetryNotice::draw() {
  rt_.screen.clear(top_, left_, bottom_, right_);
  rt_.screen.box(top_, left_, bottom_, right_, kDoubleFrame, rt_.screen.standardAttr());
}

void RetryNotice::line(int row, int col, std::string_view text) {
  // Text stops before the right frame column: col 20 with right_ 61 leaves room for 41 characters,
  // columns 20 to 60. A column past the frame clamps to 0 and writes an empty text.
  const int room = std::max(0, right_ - col);
  rt_.screen.say(row, col, text.substr(0, static_cast<size_t>(room)));
}

std::string RetryNotice::prompt() { return " Press ANY KEY to try again, \"Q\" to quit"; }

std::string RetryNotice::counter(int failures) {
  return " Retry number " + std::to_string(failures);
}

std::string aliasOf(std::string_view dbf) {
  // Only the part after the last "/", "\" or ":" is kept, and only the last dot is removed:
  // "c:\kb\Xref.dbf" leaves "Xref", and "a.b.dbf" leaves "a.b" for Env::key.
  const size_t cut = dbf.find_last_of("/\\:");
  if (cut != std::string_view::npos) dbf.remove_prefix(cut + 1);
  const size_t dot = dbf.rfind('.');
  if (dot != std::string_view::npos) dbf = dbf.substr(0, dot);
  return Env::key(dbf);
}

namespace {

// The retry loop of both forms.  `why` null: other failures go to the run time's prompt.
bool openWithRetry(Runtime& rt, std::string_view dbf, bool shared, bool mandatory,
                   db::Status* why) {
  RetryNotice notice(rt, 10, 18, 14, 61);
  const std::string alias = aliasOf(dbf);
  // failures grows only in the mandatory branch, so errors other than a lock do not advance the
  // counter.
  for (int failures = 0;;) {
    db::Status st = rt.db.use(dbf, shared);
    // Written on every attempt, so `why` holds the status of the last one when the loop ends.
    if (why) *why = st;
    if (st.ok()) return true;
    if (!st.isInUse()) {
      // A missing or damaged file fails the same way on every attempt: not worth the
      // notice's waiting.
      if (why) return false;
      // When askRetry returns, the loop tries the open again.
      askRetry(rt, "Open error " + alias + ": " + st.message());
      continue;
    }

    notice.draw();
    notice.line(11, 19, " File " + alias + " is LOCKED by another user!");
    if (mandatory) {
      notice.line(13, 22, RetryNotice::counter(failures++));
      rt.pause(kMandatoryPauseMs);
      continue;
    }
    notice.line(13, 19, RetryNotice::prompt());
    if (isQuitKey(rt.waitKey())) return false;
  }
}

}  // namespace

bool netUse(Runtime& rt, std::string_view dbf, bool shared, bool mandatory, db::Status& why) {
  return openWithRetry(rt, dbf, shared, mandatory, &why);
}

bool NETUSE_(Runtime& rt, const Value& dbf, const Value& shared, const Value& mandatory) {
  // A non-text or empty name fails before the notice is built, so the screen is not touched.
  if (!dbf.isChar() || dbf.str().empty()) return false;
  return openWithRetry(rt, dbf.str(), DEFAULT_(shared, Value(true)).log(),
                       DEFAULT_(mandatory, Value(false)).log(), nullptr);
}

void registerNetProcs(Env& env) {
  env.defineProc("NETUSE_", [](Runtime& rt, const Args& a) -> Value {
    // Missing arguments become undefined Values, which DEFAULT_ then turns into each option's
    // default.
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : Value(); };
    return NETUSE_(rt, arg(0), arg(1), arg(2));
  });
  env.defineProc("NETREC_", [](Runtime& rt, const Args& a) -> Value {
    return NETREC_(rt, a.empty() ? Value() : a[0]);
  });
}

}  // namespace ql
