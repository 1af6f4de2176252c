// The main procedure: the handle check, start-up, the title picture, the main menu and
// the shutdown.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

struct ProgramEnd {
  enum class Reason { Normal, TooFewHandles, InitFailed } reason = Reason::Normal;
  // What the program wrote as console output (the handle message), row by row, so the
  // real terminal can print it again once the screen is handed back.
  std::vector<std::string> console;
};

// Runs the whole program in `rt` with the optional command-line argument.
ProgramEnd QUELOR1(Runtime& rt, const Value& cmdline = Value());

// Fewer free file handles than this and the program refuses to start.
constexpr int kMinimumHandles = 15;

}  // namespace ql
