// Find by prefix: a small prompt for the first characters of a description; the list
// then stands on the first entry that begins with them, or the next one after them.
#pragma once

#include "platform/runtime.h"
#include "views/catalogue.h"

namespace ql {

// RESUME when the user cancelled with Esc (the table has not moved), REPAINT after a
// search (the table stands on the entry found).
int findByPrefix(Runtime& rt, const Catalogue& side);

int FNDSYM(Runtime& rt);
int FNDAIL(Runtime& rt);

}  // namespace ql
