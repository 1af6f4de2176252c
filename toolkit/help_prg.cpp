#include "toolkit/help_prg.h"

#include <algorithm>
#include <cctype>

#include "platform/text.h"
#include "toolkit/memo.h"
#include "toolkit/pmaninit.h"
#include "toolkit/popbox.h"
#include "toolkit/putbox.h"
#include "toolkit/restore_guards.h"
#include "toolkit/whole_number.h"

namespace ql {

namespace {

bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// A value of the topic: the help table's field of that name when the table has one,
// otherwise the variable of that name.
Value topicValue(Runtime& rt, db::WorkArea& help, std::string_view name) {
  if (help.fieldIndex(name) >= 0) return help.field(name);
  return rt.env.lookup(name);
}

// The title as the window shows it: blank => none; a leading blank is kept and one
// blank appended after the trailing ones are cut; otherwise trailing blanks are cut.
std::string helpTitle(const std::string& raw) {
  if (blank(raw)) return "";
  std::string t = trimRight(raw);
  if (raw.front() == ' ') t += ' ';
  return t;
}

}  // namespace

void HELP(Runtime& rt, const Value& procName, const Value& procLine, const Value& inputVar) {
  (void)procLine;
  bool withArgs = !procName.isUndefined() || !procLine.isUndefined() || !inputVar.isUndefined();
  if (withArgs && upperCase(trimRight(procName.str())) == "HELP") return;
  Runtime::ProcScope scope(rt, "HELP");

  std::string topic;
  std::string func;
  {
    // The caller's work area and soft seek come back on every way out.
    WorkAreaGuard area(rt);
    ValueGuard<bool> softSeek(rt.settings.softSeek);
    if (!rt.db.selectAlias("HELPTEXT")) return;
    db::WorkArea* help = rt.db.currentArea();
    if (help == nullptr) return;

    Value key = rt.env.lookup("HELPKEY");
    std::string helpKey = (key.isChar() && !key.str().empty()) ? key.str() : std::string("\xFF");

    rt.settings.softSeek = false;
    bool found = false;
    if (inputVar.isChar() && !inputVar.str().empty()) {
      help->seek(inputVar.str(), false);
      found = help->found();
    }
    if (!found) {
      help->seek(upperCase(helpKey), false);
      found = help->found();
    }
    if (!found) return;

    func = trimRight(help->field("HELPFUNC").str());
    if (func.empty()) {
      // Everything the window needs is read while the help table is selected.
      std::string title = helpTitle(topicValue(rt, *help, "TITLE").str());
      std::string kolorText = trimRight(topicValue(rt, *help, "KOLOR").str());
      // Corners come from a file: kept within reach of the screen, so no arithmetic on
      // them can overflow.
      int tr = screenCoordinate(topicValue(rt, *help, "TR").toInt());
      int lc = screenCoordinate(topicValue(rt, *help, "LC").toInt());
      int br = screenCoordinate(topicValue(rt, *help, "BR").toInt());
      int rc = screenCoordinate(topicValue(rt, *help, "RC").toInt());
      Value border = topicValue(rt, *help, "BORDER");
      Value tone = topicValue(rt, *help, "TONE");
      Value explode = topicValue(rt, *help, "EXPLODE");
      Value shadow = topicValue(rt, *help, "SHADOW");
      std::string text = help->field("HELPTEXT").str();

      // The colour: a colour setting when it has a "/", else the name of a public
      // colour variable (HELPCO follows the user's colour setup).
      std::string colour = kolorText.find('/') != std::string::npos
                               ? kolorText
                               : rt.env.publicValue(kolorText).str();

      int oldRow = rt.screen.cursorRow(), oldCol = rt.screen.cursorCol();
      std::string oldColour = rt.screen.colour();
      bool oldCursor = rt.screen.cursorVisible();

      rt.screen.setCursorVisible(false);
      std::string handle =
          PUTBOX_(rt, tr, lc, br, rc, Value(colour), border, explode, shadow, tone, Value(title));

      int top = tr + 1, left = lc + 1, rows = br - tr - 1, cols = rc - lc - 1;
      if (border.toInt() == 0) {
        top = tr;
        left = lc;
        rows = br - tr + 1;
        cols = rc - lc + 1;
      }
      for (int i = 1; i <= rows; ++i) {
        std::string line = memoLine(text, i, kMemoLineWidth);
        // Corners from the table may leave no interior at all: then no text fits.
        const size_t width = static_cast<size_t>(std::max(cols, 0));
        if (line.size() > width) line.resize(width);
        if (!blank(line)) rt.screen.say(top + i - 1, left, line);
      }

      rt.waitKey();  // any key closes the window, F1 included

      POPBOX_(rt, handle, explode);
      rt.screen.setColour(oldColour);
      rt.screen.moveCursor(oldRow, oldCol);
      rt.screen.setCursorVisible(oldCursor);
      return;
    }
  }
  // A procedure topic runs after the caller's table and soft seek are back.  A topic
  // naming HELP itself would call back into this topic for ever: it does nothing.
  if (upperCase(func) == "HELP") return;
  rt.env.call(rt, func);
}

void registerHelp(Env& env) {
  env.defineProc("HELP", [](Runtime& rt, const Args& a) {
    HELP(rt, a.size() > 0 ? a[0] : Value(), a.size() > 1 ? a[1] : Value(),
         a.size() > 2 ? a[2] : Value());
    return Value();
  });
}

}  // namespace ql
