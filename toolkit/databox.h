// DATABOX_: the record browser window.  A framed window lists the records of the
// current table through DBBROW (dbbrow.h), with a divider and a footer line naming the
// keys; when the key names need several footer lines, M or m cycles through them.
// Keys the list does not handle go to the caller's exit procedure, which answers
// through the private variable BROWCODE whether the list goes on, repaints or closes.
// With RESIZE, Alt-M moves and resizes the window.  On the way out the colour, the
// cursor, the scoreboard and the cursor position come back, and the screen too with
// RESTORE.
//
// The exit procedure protocol: it is called by name with one argument, the key code
// (0 for idle calls), which is also visible as the private variable EXITKEY; BROWCODE
// is RESUME before the call and may be set to TERMINATE, RESUME or REPAINT.  The
// colour setting in force before the call is put back after it.
#pragma once

#include <string>
#include <vector>

#include "platform/env.h"
#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// The window's state for one DATABOX_ call (corners are the outer corners, on which
// the frame lies).
struct DataboxState {
  int tr = 0, lc = 0, br = 0, rc = 0;
  std::string line;  // the line expression
  Value colHead;     // column heading for the list
  std::string exitProg;
  std::string startKey, stopKey;
  std::string kolor;  // cut to its standard and enhanced pairs
  double border = 1;
  int exploding = 0;
  bool shadowed = false;
  Value tone;
  std::string title;
  bool restore = true;
  bool resize = false;
  bool idleExit = false;

  int wide = 0;                            // inner width, rc - lc - 1
  int minWide = 0;                         // the inner width at entry
  int maxLc = 0;                           // the largest left column a shrink may reach
  int otr = 0, olc = 0, obr = 0, orc = 0;  // corners at entry
  int ztr = 0, zlc = 0, zbr = 0, zrc = 0;  // corners before the zoom
  bool zoomed = false;
  bool dragBox = false;
  bool isTitle = false;
  std::string tempTitle;
  int tlc = 0;
  std::vector<std::string> command;  // the 37 key labels; unfilled slots hold one blank
  std::vector<std::string> footer;   // footer lines, built once at entry
  int footKtr = 1;                   // footer line on show, 1-based
  bool feet = false;                 // more than one footer line
  int exitKey = 0;
  bool thisShad = false;
  std::string oldScrn;
};

class Databox {
 public:
  explicit Databox(Runtime& rt);

  // The whole call, `args` as DATABOX_ takes them.
  void run(const Args& args);

  const DataboxState& state() const { return st_; }

  // --- the companions
  // The user function handed to DBBROW: what to do after a key with `status`.
  Value BROW_X(int status);
  // Calls the exit procedure with EXITKEY and returns its BROWCODE.
  Value XCALL1();
  // Frame, divider and title for the current corners.
  void DRAWDB();
  // The move and resize mode.
  void DBDRAG();
  // The window drawn empty at its new size, with the move-and-resize labels.
  void RESIZDB();

 private:
  void setUp(const Args& args);
  void buildFooter();
  void showFooter();
  void writeDragLabels(bool clearFooter);
  void beep();
  void moveBy(int rows, int cols, const std::string& image);
  void resizeTo(int tr, int lc, int br, int rc);
  int listLinesFor(int tr, int br) const;

  Runtime& rt_;
  DataboxState st_;
};

// DATABOX_(TR, LC, BR, RC, LINE, COLHEAD, EXITPROG, ARRAY1, STARTKEY, STOPKEY, KOLOR,
//          BORDER, EXPLODING, SHADOWED, TONE, TITLE, RESTORE, RESIZE, IDLE_EXIT)
// ARRAY1 is the name of the caller's array of key labels.  The options from EXITPROG
// on (not ARRAY1) follow the named-option rule; defaults: no exit procedure, no key
// bounds, the colour in force, border 1, no animation, no shadow, no tone, no title,
// RESTORE true, RESIZE false, IDLE_EXIT false.  Returns nothing (Undefined).
Value DATABOX_(Runtime& rt, const Args& args);
// The same with the arguments written out, as screens call it.
Value DATABOX_(Runtime& rt, Value tr, Value lc, Value br, Value rc, Value line, Value colHead,
               Value exitProg = Value(), Value array1 = Value(), Value startKey = Value(),
               Value stopKey = Value(), Value kolor = Value(), Value border = Value(),
               Value exploding = Value(), Value shadowed = Value(), Value tone = Value(),
               Value title = Value(), Value restore = Value(), Value resize = Value(),
               Value idleExit = Value());

// BROW_X as a named procedure (status, unused): the innermost DATABOX_ running on
// `rt` answers; with none running the list is told to end.
Value BROW_X(Runtime& rt, const Args& args);

}  // namespace ql
