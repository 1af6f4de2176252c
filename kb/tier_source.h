// Reading the tiers' sources (data/):
//   sign_tiers.tsv      S_NO<TAB>TIER[<TAB>symptom, for reading only]
//   ailment_tiers.tsv   A_NO<TAB>TIER<TAB>HOW_COMMON<TAB>PER_10000[<TAB>ailment, for reading]
// TIER is now, today, soon or watch; HOW_COMMON common, occasional or rare; PER_10000 a
// number of cats per 10,000 seen by a veterinarian, or "-" where no study gives one.
// Either file may be absent (a knowledge base made before the tiers): its entries then
// have no tier.  The emergency flags are the signs whose tier is "now"; the older list
// of them, emergency.tsv, is refused so that it cannot drift from the tiers.
#pragma once

#include <filesystem>
#include <string>

#include "kb/kb_source.h"

namespace ql::kb {

// Reads both tier files and the emergency flags from `dir` into `kb`, whose catalogues
// must be read already.  On the first fault returns false with `error` naming the file
// and line.
bool readTierSources(const std::filesystem::path& dir, KbSource& kb, std::string& error);

}  // namespace ql::kb
