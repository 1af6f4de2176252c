#include "kb/tier_source.h"

#include <charconv>
#include <set>

#include "kb/source_lines.h"

namespace ql::kb {

namespace fs = std::filesystem;

namespace {

std::set<std::string> numbersOf(const std::vector<CatalogueEntry>& entries) {
  std::set<std::string> numbers;
  for (const CatalogueEntry& e : entries) numbers.insert(e.no);
  return numbers;
}

// The number of the line's entry: four digits naming an entry of `known`, once.
bool entryNumber(const std::string& column, const std::string& where, const char* what,
                 const std::set<std::string>& known, std::set<std::string>& seen,
                 std::string& error) {
  const std::string no = trimWhitespace(column);
  if (!isEntryNumber(no)) {
    error = where + ": expected a 4-digit " + what + " number first";
    return false;
  }
  if (!known.count(no)) {
    error = where + ": " + what + " " + no + " does not exist";
    return false;
  }
  if (!seen.insert(no).second) {
    error = where + ": " + what + " " + no + " has a second line";
    return false;
  }
  return true;
}

bool tierOf(const std::string& column, const std::string& where, Tier& out, std::string& error) {
  const std::optional<Tier> tier = tierNamed(column);
  if (!tier) {
    error = where + ": the tier must be now, today, soon or watch, not \"" +
            trimWhitespace(column) + "\"";
    return false;
  }
  out = *tier;
  return true;
}

bool readSignTiers(const fs::path& file, KbSource& kb, std::string& error) {
  std::vector<SourceLine> lines;
  if (!readSourceLines(file, lines, error)) return false;
  const std::set<std::string> symptoms = numbersOf(kb.symptoms);
  std::set<std::string> seen;
  for (const SourceLine& l : lines) {
    if (blankOrComment(l.text)) continue;
    const std::string where = sourcePlace(file, l.number);
    const std::vector<std::string> cols = splitTabs(l.text, 3);
    SignTier t;
    if (cols.size() < 2) {
      error = where + ": expected a symptom number, a tab and a tier";
      return false;
    }
    if (!entryNumber(cols[0], where, "symptom", symptoms, seen, error) ||
        !tierOf(cols[1], where, t.tier, error))
      return false;
    t.no = trimWhitespace(cols[0]);
    kb.signTiers.push_back(std::move(t));
  }
  return true;
}

// "-", or a figure of cats per 10,000 that agrees with the class named beside it.
bool per10000Of(const std::string& column, HowCommon howCommon, const std::string& where,
                std::optional<double>& out, std::string& error) {
  const std::string text = trimWhitespace(column);
  if (text == "-") return true;
  double figure = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), figure);
  if (text.empty() || err != std::errc() || end != text.data() + text.size() || figure <= 0 ||
      figure > 10000) {
    error = where + ": PER_10000 must be \"-\" or a number of cats above 0, at most 10000, not \"" +
            text + "\"";
    return false;
  }
  if (howCommonFor(figure) != howCommon) {
    error = where + ": " + text + " cats per 10,000 is " +
            std::string(howCommonName(howCommonFor(figure))) + ", not " +
            std::string(howCommonName(howCommon)) +
            " (common from 100, occasional from 10, rare below)";
    return false;
  }
  out = figure;
  return true;
}

bool readAilmentTiers(const fs::path& file, KbSource& kb, std::string& error) {
  std::vector<SourceLine> lines;
  if (!readSourceLines(file, lines, error)) return false;
  const std::set<std::string> ailments = numbersOf(kb.ailments);
  std::set<std::string> seen;
  for (const SourceLine& l : lines) {
    if (blankOrComment(l.text)) continue;
    const std::string where = sourcePlace(file, l.number);
    const std::vector<std::string> cols = splitTabs(l.text, 5);
    if (cols.size() < 4) {
      error = where + ": expected an ailment number, its tier, how common it is and the " +
              "cats per 10,000 (or -), separated by tabs";
      return false;
    }
    AilmentTier t;
    if (!entryNumber(cols[0], where, "ailment", ailments, seen, error) ||
        !tierOf(cols[1], where, t.tier, error))
      return false;
    const std::optional<HowCommon> howCommon = howCommonNamed(cols[2]);
    if (!howCommon) {
      error = where + ": how common must be common, occasional or rare, not \"" +
              trimWhitespace(cols[2]) + "\"";
      return false;
    }
    t.howCommon = *howCommon;
    if (!per10000Of(cols[3], t.howCommon, where, t.per10000, error)) return false;
    t.no = trimWhitespace(cols[0]);
    kb.ailmentTiers.push_back(std::move(t));
  }
  return true;
}

bool sourceExists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

}  // namespace

bool readTierSources(const fs::path& dir, KbSource& kb, std::string& error) {
  const fs::path signs = dir / "sign_tiers.tsv", ailments = dir / "ailment_tiers.tsv",
                 flags = dir / "emergency.tsv";
  if (sourceExists(flags)) {
    // An older separate list of the flags would drift from the tiers: they are the one kept.
    error = flags.string() + ":1: the emergency flags are the signs whose tier is now in " +
            signs.string() + "; remove this file";
    return false;
  }
  if (sourceExists(signs) && !readSignTiers(signs, kb, error)) return false;
  if (sourceExists(ailments) && !readAilmentTiers(ailments, kb, error)) return false;
  for (const SignTier& t : kb.signTiers)
    if (t.tier == Tier::Now) kb.urgent.push_back(t.no);
  return true;
}

}  // namespace ql::kb
