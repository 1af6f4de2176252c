// "What it may be": the ailments that fit the signs, most likely first (the ranking of
// kb/ailment_ranking.h), under the advice how soon to see a veterinarian in words, with
// the reason (in the alert colour when it is now).  Each line shows how many of the
// signs the ailment explains and its first usual sign not reported; the two lines
// under the list show the highlighted ailment and that sign in full.  Enter opens the
// ailment's symptoms, where the signs stand out; W writes the summary for the
// veterinarian.  The signs are the marks of the symptom list: C there opens it, and so
// does "Describe the problem", whose chosen signs become the marks.  With no sign
// marked, a message says how to mark one.
#pragma once

#include "kb/describe_query.h"
#include "kb/schema.h"
#include "views/view_context.h"

namespace ql {

// The help topic of the window.
inline constexpr std::string_view kComparisonTopic = kb::topic::kComparison;

// `description`: the owner's words the marks were read from, for the summary; nullptr
// when they were marked in the list.  Every table's order, record and relations, the
// selected work area and the help topic are as they were afterwards.  Marked signs the
// knowledge base no longer has are unmarked, and the user is told.
void showComparison(ViewContext& view, const kb::Description* description = nullptr);

// The advice how soon, wrapped to `width`: "NOW, because of: ... See a veterinarian ...".
std::vector<std::string> adviceLines(const kb::HowSoon& advice, int width);

}  // namespace ql
