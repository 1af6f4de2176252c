// "Ailments for the marked signs" (the key C in the symptom list): every ailment linked
// to at least one marked sign, best fit first, each with how many of the signs it has
// and their codes.  Enter opens the ailment's symptoms, where the marked signs stand
// out.  With no sign marked, a message says how to mark one.
#pragma once

#include "kb/schema.h"
#include "views/view_context.h"

namespace ql {

// The help topic of the window.
inline constexpr std::string_view kComparisonTopic = kb::topic::kComparison;

// Every table's order, record and relations, the selected work area and the help topic
// are as they were afterwards.  Marked signs the knowledge base no longer has are
// unmarked, and the user is told.
void showComparison(ViewContext& view);

}  // namespace ql
