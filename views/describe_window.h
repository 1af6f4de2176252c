// "Describe the problem" (the key D in the main menu and both lists): the owner types
// what they noticed in their own words (describe_prompt.h); a window lists each phrase
// with the sign it found ("drinking loads -> Thirst: ..."), a sign that needs a
// veterinarian now with "!" in the emergency colour.  Left and Right (or Enter) step
// through the phrase's other candidates and "none of these"; Ins adds a phrase, Del
// drops one; the last line, "What it may be", and C open the ranking of the ailments
// with the advice how soon (comparison_window.h); W writes the summary for the
// veterinarian.  The signs chosen are the marks of the symptom list from then on, so
// Space, C and U work on them as before.
#pragma once

#include "kb/schema.h"
#include "views/view_context.h"

namespace ql {

inline constexpr std::string_view kDescribeTopic = kb::topic::kDescribe;

// The help topic, the tables' orders and records and the colour are as they were
// afterwards; the marks are the signs chosen when a description was read.
void describeProblem(ViewContext& view);

}  // namespace ql
