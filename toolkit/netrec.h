// Locking the current record with a retry notice, before a record shared with other
// copies of the program is changed.
#pragma once

#include <string>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// NETREC_(mandatory): locks the current record of the current work area.  While another
// copy holds the lock, a notice shows the record's key: in the normal mode any key tries
// again and Q or q gives up (false); in the mandatory mode it tries again at once,
// counting, until it succeeds.  `mandatory` that is not a logical is false.  The caller
// releases the lock after writing.  False at once when the work area is empty.
bool NETREC_(Runtime& rt, const Value& mandatory = Value());

// The record key text of the notice: the controlling index's key of the current record
// (a text cut to 26 characters, a number without leading blanks, a date as MM/DD/YY),
// or "NO KEY" when there is no controlling index or the key has another type.
std::string recordKeyText(Runtime& rt);

}  // namespace ql
