// The knowledge base as read from its sources under data/, converted to code page 437
// and validated, ready to be written as tables.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kb/lexicon.h"
#include "kb/tiers.h"

namespace ql::kb {

struct CatalogueEntry {
  std::string no;    // four digits
  std::string desc;  // CP437, at most 60 characters
};

struct Link {
  std::string aNo, sNo;
  char occurs = '1';
};

// How soon a sign needs a veterinarian on its own.
struct SignTier {
  std::string no;
  Tier tier = kTierWhenUnknown;
};

// How soon an ailment needs a veterinarian once suspected, and how common it is.
struct AilmentTier {
  std::string no;
  Tier tier = kTierWhenUnknown;
  HowCommon howCommon = HowCommon::Rare;
  std::optional<double> per10000;  // cats per 10,000 seen, where a study gives a figure
};

struct HelpTopic {
  std::string key;                  // the file name without ".txt"
  std::string title, colour, func;  // colour: a pair, or the name of a scheme element
  int top = 0, left = 0, bottom = 0, right = 0, border = 0, tone = 0;
  std::string text;  // CP437, lines joined by CR LF
};

struct KbSource {
  std::vector<CatalogueEntry> symptoms, ailments;
  std::vector<Link> links;
  // The tiers, in the order of their sources; an entry may lack one (it then counts as
  // kTierWhenUnknown, and the check reports it).
  std::vector<SignTier> signTiers;
  std::vector<AilmentTier> ailmentTiers;
  // The symptoms flagged as emergencies, by number: the signs whose tier is "now".
  std::vector<std::string> urgent;
  std::vector<HelpTopic> help;  // ordered by key
  // The owner lexicon, in the order of its source (empty when the source has none).
  std::vector<LexiconText> lexicon;
  // The configuration record: CFG_SOUND and the ten colour fields, every field present.
  std::map<std::string, std::string> config;
};

}  // namespace ql::kb
