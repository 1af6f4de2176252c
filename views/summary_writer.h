// W in "Describe the problem" and in the ranking: the summary for the veterinarian
// (kb/vet_summary.h) written to a file of its own in the user's documents folder
// (kb/summary_file.h); a notice says where it went, or why it could not be written and
// what to do about it.
#pragma once

#include "kb/describe_query.h"
#include "views/view_context.h"

namespace ql {

// `description`: the owner's words, nullptr when the signs were marked in the list.
void writeSummaryForVet(ViewContext& view, const kb::WhatItMayBe& answer,
                        const kb::Description* description);

}  // namespace ql
