// Shared or exclusive open of a table with a retry notice, for tables that other
// copies of the program may hold on a shared drive.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/status.h"
#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// NETUSE_(dbf, shared, mandatory): opens table `dbf` in the current work area under its
// default alias, shared (default) or exclusive.  While another copy holds the table, a
// notice naming it is shown: in the normal mode any key tries again and Q or q gives up
// (false); in the mandatory mode it tries again at once, counting, until it succeeds.
// `shared` and `mandatory` that are not logicals take their defaults (true, false).
// The screen under the notice and the colour setting are put back on every way out.
// Any other open failure (a missing or damaged file) goes to the run time's error
// prompt, where Y tries again and N ends the program.
bool NETUSE_(Runtime& rt, const Value& dbf, const Value& shared = Value(),
             const Value& mandatory = Value());

// The same, for callers that report failures themselves (the maintainer's tool): any
// other open failure returns false at once, and `why` receives the engine's answer of
// the last attempt (InUse when the user gave up).
bool netUse(Runtime& rt, std::string_view dbf, bool shared, bool mandatory, db::Status& why);

// The alias a table file takes: no drive, path or extension, upper case ("config" ->
// "CONFIG", "c:\kb\Xref.dbf" -> "XREF").
std::string aliasOf(std::string_view dbf);

// Registers NETUSE_ and NETREC_ in the procedure registry.
void registerNetProcs(Env& env);

// The framed blue notice both retry procedures draw.  Saves the area and the colour
// setting on construction and puts both back when destroyed.
class RetryNotice {
 public:
  RetryNotice(Runtime& rt, int top, int left, int bottom, int right);
  ~RetryNotice();
  RetryNotice(const RetryNotice&) = delete;
  RetryNotice& operator=(const RetryNotice&) = delete;

  // Clears the area and draws the double frame on its outline.
  void draw();
  // Writes `text` at (row, col), cut at the frame so nothing lands outside the area.
  void line(int row, int col, std::string_view text);
  // The prompt of the normal mode and the counter of the mandatory mode.
  static std::string prompt();
  static std::string counter(int failures);

 private:
  Runtime& rt_;
  int top_, left_, bottom_, right_;
  std::string colour_;
  std::string image_;
};

// True for the keys that give up at a retry notice.
inline bool isQuitKey(int key) { return key == 'Q' || key == 'q'; }

}  // namespace ql
