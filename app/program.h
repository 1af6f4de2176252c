// The whole program: the handle check, start-up, the title, the main menu and the
// shutdown.
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "platform/console.h"

namespace ql {

struct ProgramOptions {
  bool monochrome = false;  // the text title and the monochrome scheme (the /M switch)
};

struct ProgramEnd {
  enum class Reason { Normal, TooFewHandles, InitFailed } reason = Reason::Normal;
  // What the program wrote as console output (the handle message), row by row, so the
  // real terminal can print it again once the screen is handed back.
  std::vector<std::string> console;
};

// Runs the program on `console` over the tables of `db` (an empty database in the
// knowledge base's directory).
ProgramEnd runProgram(Console& console, db::Database& db, const ProgramOptions& options = {});

// Whether a command-line argument asks for the monochrome scheme: "/M" in any letter
// case, as the whole argument.
bool asksForMonochrome(std::string_view argument);

}  // namespace ql
