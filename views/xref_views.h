// The cross-reference views: the ailments of a symptom and the symptoms of an ailment,
// each with its occurrence codes, one or two levels deep.
#pragma once

#include "platform/runtime.h"
#include "views/catalogue.h"

namespace ql {

// Lists the entries of the other catalogue linked to the current record of `from`.
// Level 1 is opened from a list, level 2 from the opposite view.  Every table, order,
// record, colour and help topic it changes is put back when it closes.
bool crossView(Runtime& rt, const Catalogue& from, int level);

bool SYM_AIL(Runtime& rt, int alevel);
bool AIL_SYM(Runtime& rt, int slevel);
int SYM_AILX(Runtime& rt);
int AIL_SYMX(Runtime& rt);

// The legend of the occurrence codes on row 23 while a first-level view is open.
constexpr const char* kOccursLegend =
    "1=Almost Always Occurs    2=May or May Not Occur    3=Sometimes Occurs";

}  // namespace ql
