#include "kb/owner_phrases.h"

#include <array>
#include <cctype>

#include "platform/text.h"

namespace ql::kb {

namespace {

// Expressions whose "and" joins two halves of one thought; upper case, one blank apart.
constexpr std::array<std::string_view, 12> kJoined = {
    "NOW AND THEN",   "ON AND OFF",     "OFF AND ON", "AGAIN AND AGAIN",
    "OVER AND OVER",  "BACK AND FORTH", "IN AND OUT", "UP AND DOWN",
    "HERE AND THERE", "TO AND FRO",     "ON AND ON",  "MORE AND MORE"};

bool isLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool endsPhrase(std::string_view text, size_t i) {
  switch (text[i]) {
    case ',':
    case ';':
    case '!':
    case '?':
    case '\n':
    case '\r':
      return true;
    case '.':
      return !(i > 0 && i + 1 < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
               std::isdigit(static_cast<unsigned char>(text[i + 1])));
    default:
      return false;
  }
}

struct Word {
  size_t begin = 0, end = 0;
  std::string upper;
};

// The words of one stretch between punctuation: runs of ASCII letters, digits and
// apostrophes.
std::vector<Word> wordsOf(std::string_view text) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < text.size()) {
    if (!isLetterOrDigit(text[i])) {
      ++i;
      continue;
    }
    Word w;
    w.begin = i;
    while (i < text.size() && (isLetterOrDigit(text[i]) || text[i] == '\'')) ++i;
    w.end = i;
    w.upper = upperCase(text.substr(w.begin, w.end - w.begin));
    words.push_back(std::move(w));
  }
  return words;
}

// Whether the "and" at words[k] is the middle of a set expression.
bool joins(const std::vector<Word>& words, size_t k) {
  for (std::string_view expression : kJoined) {
    // The expression's words, and where "AND" stands among them.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= expression.size()) {
      const size_t blank = expression.find(' ', start);
      const size_t stop = blank == std::string_view::npos ? expression.size() : blank;
      parts.push_back(expression.substr(start, stop - start));
      start = stop + 1;
    }
    size_t at = 0;
    while (parts[at] != "AND") ++at;
    if (k < at || k - at + parts.size() > words.size()) continue;
    bool all = true;
    for (size_t p = 0; p < parts.size() && all; ++p) all = words[k - at + p].upper == parts[p];
    if (all) return true;
  }
  return false;
}

void add(OwnerPhrases& out, std::string_view phrase) {
  const std::string_view cut = withoutBlanksAround(phrase);
  bool meaningful = false;
  for (char c : cut)
    meaningful = meaningful || isLetterOrDigit(c) || static_cast<unsigned char>(c) >= 0x80;
  if (!meaningful) return;
  if (out.phrases.size() >= OwnerPhrases::kMost) {
    ++out.leftOut;
    return;
  }
  // Blanks inside stay as typed but for tabs, which the screen cannot show.
  std::string text(cut);
  for (char& c : text)
    if (c == '\t') c = ' ';
  out.phrases.push_back(std::move(text));
}

// Cuts one stretch between punctuation at its "and" and "but".
void splitAtConjunctions(std::string_view stretch, OwnerPhrases& out) {
  const std::vector<Word> words = wordsOf(stretch);
  size_t from = 0;
  for (size_t k = 0; k < words.size(); ++k) {
    const bool conjunction = words[k].upper == "AND" || words[k].upper == "BUT";
    if (!conjunction || (words[k].upper == "AND" && joins(words, k))) continue;
    add(out, stretch.substr(from, words[k].begin - from));
    from = words[k].end;
  }
  add(out, stretch.substr(from));
}

}  // namespace

OwnerPhrases splitIntoPhrases(std::string_view text) {
  OwnerPhrases out;
  size_t from = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !endsPhrase(text, i)) continue;
    splitAtConjunctions(text.substr(from, i - from), out);
    from = i + 1;
  }
  return out;
}

}  // namespace ql::kb
