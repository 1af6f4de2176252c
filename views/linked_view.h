// The linked views: the ailments of a symptom and the symptoms of an ailment, each
// with its occurrence codes, one or two levels deep.
#pragma once

#include "views/catalogue.h"
#include "views/view_context.h"

namespace ql {

// The legend of the occurrence codes on row 23 while a first-level view is open.
inline constexpr const char* kOccursLegend =
    "1=Almost Always Occurs    2=May or May Not Occur    3=Sometimes Occurs";

// Lists the entries of the other catalogue linked to the current record of `from`.
// Level 1 is opened from a list (Enter there opens level 2), level 2 from a level-1
// view.  Every table, order, record, colour and help topic it changes is put back when
// it closes.
void openLinkedView(ViewContext& view, const Catalogue& from, int level);

}  // namespace ql
