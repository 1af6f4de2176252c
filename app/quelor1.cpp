#include "app/quelor1.h"

#include <cctype>

#include "app/quelor2.h"
#include "platform/text.h"
#include "title/pcxinit.h"
#include "title/showpcx.h"
#include "title/text_title.h"
#include "toolkit/default.h"
#include "toolkit/handles.h"
#include "toolkit/native/vidtype.h"

namespace ql {

namespace {

// The message of the handle check, as the console shows it from the top of the screen.
std::vector<std::string> handleMessage() {
  return {"",
          "",
          " Sorry, you must have a Minimum of 21 FILE HANDLES to run this program.",
          "",
          "   Please be sure:",
          "",
          "     1) you are running DOS version 3.30 or greater",
          "",
          "     2) your CONFIG.SYS file has a statement \"FILES=21\" (or more)",
          "",
          "",
          "If you make any changes to the CONFIG.SYS file, remember to REBOOT ",
          "the computer to put your changes into effect."};
}

void showTitle(Runtime& rt) {
  const std::string arg = upperCase(rt.env.lookup("CMDLINE").str());
  if (arg == "/M" || VIDTYPE_(rt) == "MM") {
    showTextTitle(rt);
    rt.waitKey();
    return;
  }
  PCXINIT(rt);
  if (SHOWPCX(rt, "quelor.cga", 0, 0, true) == -1) {
    showTextTitle(rt);
    rt.waitKey();
    rt.env.releasePublicsLike("PCX");
  }
}

}  // namespace

ProgramEnd QUELOR1(Runtime& rt, const Value& cmdline) {
  Runtime::ProcScope scope(rt, "QUELOR1");
  ProgramEnd end;
  rt.env.setPublic("CMDLINE", DEFAULT_(cmdline, Value("")));
  registerProcedures(rt);

  rt.screen.clearAll();
  rt.screen.moveCursor(0, 0);

  if (HANDLES_(rt) < kMinimumHandles) {
    end.reason = ProgramEnd::Reason::TooFewHandles;
    end.console = handleMessage();
    for (size_t row = 0; row < end.console.size(); ++row)
      rt.screen.say(static_cast<int>(row), 0, end.console[row]);
    rt.screen.moveCursor(static_cast<int>(end.console.size()), 0);
    rt.screen.setCursorVisible(true);
    rt.show();
    return end;
  }

  if (!INIT(rt)) {
    rt.screen.resetColour();
    rt.screen.clearAll();
    rt.screen.setCursorVisible(true);
    rt.show();
    end.reason = ProgramEnd::Reason::InitFailed;
    return end;
  }

  showTitle(rt);
  MAIN(rt);

  rt.db.closeAll();
  rt.screen.clearAll();
  rt.screen.setCursorVisible(true);
  rt.screen.resetColour();
  rt.show();
  return end;
}

}  // namespace ql
