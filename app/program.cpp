#include "app/program.h"

#include "app/app_context.h"
#include "app/help_procedures.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "platform/text.h"
#include "title/title_screen.h"
#include "toolkit/file_handles.h"

namespace ql {

bool asksForMonochrome(std::string_view argument) { return upperCase(argument) == "/M"; }

ProgramEnd runProgram(Console& console, db::Database& db, const ProgramOptions& options) {
  ProgramEnd end;
  Screen& screen = console.screen;
  screen.clearAll();
  screen.moveCursor(0, 0);

  const int freeHandles = countFreeFileHandles();
  if (freeHandles < kMinimumHandles) {
    end.reason = ProgramEnd::Reason::TooFewHandles;
    end.console = tooFewHandlesMessage(freeHandles, openFileLimit());
    for (size_t row = 0; row < end.console.size(); ++row)
      screen.say(static_cast<int>(row), 0, end.console[row]);
    screen.moveCursor(static_cast<int>(end.console.size()), 0);
    screen.setCursorVisible(true);
    console.show();
    return end;
  }

  AppState state;
  AppContext app{console, db, state};
  if (!startUp(console, db, state, options.monochrome)) {
    screen.resetColour();
    screen.clearAll();
    screen.setCursorVisible(true);
    console.show();
    end.reason = ProgramEnd::Reason::InitFailed;
    return end;
  }
  installContextHelp(app);

  showTitle(console, options.monochrome);
  runMainMenu(app);

  console.setHelpHandler(nullptr);
  db.closeAll();
  screen.clearAll();
  screen.setCursorVisible(true);
  screen.resetColour();
  console.show();
  return end;
}

}  // namespace ql
