// The summary to take to the veterinarian: what the owner noticed, the signs chosen
// with how soon each needs a veterinarian, the advice, the ailments the signs may point
// to with what else to look for, and that none of it is a diagnosis.  Plain UTF-8 text
// in lines of at most 76 characters, to read on the screen or print.
#pragma once

#include <ctime>
#include <string>

#include "db/database.h"
#include "kb/describe_query.h"

namespace ql::kb {

struct SummaryRequest {
  std::tm written{};  // local date and time
  // The owner's words and their phrases; nullptr when the signs were marked in the list.
  const Description* description = nullptr;
  const WhatItMayBe* answer = nullptr;
};

// How many ailments a summary lists.
inline constexpr size_t kSummaryAilments = 10;

// Reads the descriptions of the usual signs not reported (the symptoms open under their
// alias); a table that cannot be read is reported, `text` then empty.
[[nodiscard]] db::Status vetSummary(db::Database& db, const SummaryRequest& request,
                                    std::string& text);

// The advice as one paragraph, code page 437: "NOW, because of: Straining ... See a
// veterinarian or an emergency clinic now, at any hour."  The screens and the summary
// say it alike.
std::string adviceText(const HowSoon& advice);
// "because of: <sign>" or "because it may be: <ailment>".
std::string adviceReason(const HowSoon& advice);

}  // namespace ql::kb
