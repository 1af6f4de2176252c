// Context help: shows the help topic of the screen in front, found in the help table
// by the name of the entry field being edited, else by the public HELPKEY.  A topic
// record carries its window too (corners, colour, frame, tone, title), or names a
// procedure to run instead.  No help inside help; without the help table F1 does
// nothing.
#pragma once

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// HELP(PROC_NAME, PROC_LINE, INPUT_VAR); every argument may be left off.  On return the
// selected table, soft seek, colour, cursor setting and position are as they were and
// the screen under the help window is restored.
void HELP(Runtime& rt, const Value& procName = Value(), const Value& procLine = Value(),
          const Value& inputVar = Value());

// Registers HELP under its name, so key waits and menus reach it by name.
void registerHelp(Env& env);

}  // namespace ql
