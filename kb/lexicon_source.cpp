#include "kb/lexicon_source.h"

#include <set>
#include <system_error>

#include "kb/normaliser.h"
#include "kb/source_lines.h"
#include "kb/source_reader.h"

namespace ql::kb {

namespace fs = std::filesystem;

namespace {

bool column(const std::string& utf8, size_t width, const char* what, const std::string& where,
            std::string& out, std::string& error) {
  std::string bad;
  if (!utf8ToCp437(trimWhitespace(utf8), out, bad)) {
    error = where + ": the " + what + " " +
            (bad.empty() ? "is not valid UTF-8" : "has \"" + bad + "\", which code page 437 lacks");
    return false;
  }
  if (out.empty()) {
    error = where + ": the " + what + " is empty";
    return false;
  }
  if (out.size() > width) {
    error = where + ": the " + what + " is longer than " + std::to_string(width) + " characters";
    return false;
  }
  return true;
}

}  // namespace

bool readLexiconSource(const fs::path& dir, KbSource& kb, std::string& error) {
  const fs::path file = dir / "lexicon.tsv";
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  std::vector<SourceLine> lines;
  if (!readSourceLines(file, lines, error)) return false;
  std::vector<int> lineOf;
  for (const SourceLine& line : lines) {
    if (blankOrComment(line.text)) continue;
    const std::string where = sourcePlace(file, line.number);
    const std::vector<std::string> parts = splitTabs(line.text, 3);
    if (parts.size() < 2) {
      error = where + ": a phrase, a tab and its target words (or \"-\") are wanted";
      return false;
    }
    if (parts.size() == 3 && !trimWhitespace(parts[2]).empty() &&
        trimWhitespace(parts[2])[0] != '#') {
      error = where + ": only a note beginning with \"#\" may follow the target";
      return false;
    }
    LexiconText entry;
    if (!column(parts[0], kPhraseWidth, "phrase", where, entry.phrase, error) ||
        !column(parts[1], kTargetWidth, "target", where, entry.target, error))
      return false;
    kb.lexicon.push_back(std::move(entry));
    lineOf.push_back(line.number);
  }
  std::set<std::string> known;
  for (const auto* catalogue : {&kb.symptoms, &kb.ailments})
    for (const CatalogueEntry& e : *catalogue)
      for (std::string& w : comparableWords(e.desc)) known.insert(std::move(w));
  if (const auto fault = lexiconFault(kb.lexicon, known)) {
    error = sourcePlace(file, lineOf[fault->entry]) + ": " + fault->why;
    return false;
  }
  return true;
}

}  // namespace ql::kb
