// Context help for the whole program: F1 anywhere shows the topic of the screen in
// front (toolkit/context_help.h), with the lookups the knowledge base's help topics
// may make by name.
#pragma once

#include <string_view>

#include "app/app_context.h"

namespace ql {

// Makes F1 show help from now on.  REQUIRES: `app` outlives every key wait.
void installContextHelp(AppContext& app);

// Shows the topic of the screen in front, or the one keyed `editingField` while that
// entry field is edited.  Returns the key that closed the help window (0: none shown).
int showContextHelp(AppContext& app, std::string_view editingField = {});

// Runs the procedure a help topic names in its HELPFUNC field.  Only the names in this
// one table can be reached (any letter case, blanks around ignored); any other name
// does nothing.  False for an unknown name.
bool runHelpProcedure(AppContext& app, std::string_view name);

}  // namespace ql
