// The symptom list and the ailment list: every entry of a catalogue in alphabetical
// order in a browser window.  Enter opens the cross-reference view of the highlighted
// entry, F finds by prefix, F1 shows help, Esc closes the list.
#pragma once

#include "platform/runtime.h"

namespace ql {

bool SYMPTOMS(Runtime& rt);
bool AILMENTS(Runtime& rt);

// Exit procedures of the lists, called by the browser with EXITKEY set; they answer
// through BROWCODE and return it.
int SYMX(Runtime& rt);
int AILX(Runtime& rt);

// Registers the exit procedures of the lists and the views under their names.
void registerViewProcs(Env& env);

}  // namespace ql
