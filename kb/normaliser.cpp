#include "kb/normaliser.h"

#include <libstemmer.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/cp437.h"

namespace ql::kb {

namespace {

// The ASCII letters each code page 437 letter folds to; empty for a byte that is no
// letter (a box-drawing character, a currency sign).
constexpr std::array<const char*, 256> foldTable() {
  std::array<const char*, 256> t{};
  const char* const accented[] = {
      "c", "u",  "e",  "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "a", "a",  // 80-8F
      "e", "ae", "ae", "o", "o", "o", "u", "u", "y", "o", "u", "",  "",  "",  "",  "f",  // 90-9F
      "a", "i",  "o",  "u", "n", "n"};                                                   // A0-A5
  for (size_t i = 0; i < std::size(accented); ++i) t[0x80 + i] = accented[i];
  t[0xE1] = "ss";
  return t;
}
constexpr std::array<const char*, 256> kFold = foldTable();

bool isAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isFoldedLetter(unsigned char c) { return kFold[c] != nullptr && *kFold[c] != '\0'; }
bool isLetter(unsigned char c) { return isAsciiLetterOrDigit(c) || isFoldedLetter(c); }

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Words whose British form no general rule below catches, with their US form.
const std::unordered_map<std::string_view, std::string_view>& wholeWords() {
  static const std::unordered_map<std::string_view, std::string_view> words = {
      {"grey", "gray"},          {"greyish", "grayish"},    {"greying", "graying"},
      {"mould", "mold"},         {"mouldy", "moldy"},       {"moult", "molt"},
      {"moulting", "molting"},   {"moulted", "molted"},     {"sulphur", "sulfur"},
      {"aluminium", "aluminum"}, {"catalogue", "catalog"},  {"ageing", "aging"},
      {"defence", "defense"},    {"licence", "license"},    {"practise", "practice"},
      {"pyjamas", "pajamas"},    {"tyre", "tire"},          {"plough", "plow"},
      {"whilst", "while"},       {"amongst", "among"},      {"learnt", "learned"},
      {"jewellery", "jewelry"},  {"travelled", "traveled"}, {"travelling", "traveling"},
      {"labelled", "labeled"},   {"cancelled", "canceled"}, {"signalled", "signaled"},
      {"fuelled", "fueled"},     {"swivelled", "swiveled"}, {"levelled", "leveled"},
      {"manoeuvre", "maneuver"}, {"programme", "program"},  {"storey", "story"},
      {"kerb", "curb"},          {"cheque", "check"},       {"draught", "draft"},
      {"fulfil", "fulfill"},     {"enrol", "enroll"},       {"skilful", "skillful"},
      {"wilful", "willful"},     {"distil", "distill"},     {"instil", "instill"},
  };
  return words;
}

// Pieces of medical words written with "ae" or "oe" in British English and with "e" in
// American: "anaemia", "haemorrhage", "faeces", "oedema", "oesophagus", "diarrhoea".
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kDigraphs = {{
    {"aem", "em"},
    {"haem", "hem"},
    {"faec", "fec"},
    {"caec", "cec"},
    {"paed", "ped"},
    {"aesth", "esth"},
    {"oedem", "edem"},
    {"oesoph", "esoph"},
    {"oestr", "estr"},
    {"rrhoe", "rrhe"},
    {"foet", "fet"},
    {"coeli", "celi"},
    {"amoeb", "ameb"},
    {"apnoe", "apne"},
}};

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// "-our" is "-or" (colour, behaviour, tumour, odour, laboured), but not in short words
// that are spelled so everywhere (four, hour, pour, your).
void ourToOr(std::string& s) {
  static constexpr std::array<std::string_view, 11> kEndings = {
      "our",     "ours",    "oured",   "ouring", "ourful", "ourite",
      "ourites", "ourable", "ourless", "ourer",  "ourers"};
  for (std::string_view e : kEndings) {
    if (!endsWith(s, e)) continue;
    const size_t at = s.size() - e.size();
    if (at >= 2) s.erase(at + 1, 1);  // drop the "u"
    return;
  }
}

// "-ise" is "-ize" (sterilise, hospitalised) and "-yse" "-yze" (paralyse, analysed).
// Words spelled "-ise" on both sides (exercise, noise) become "-ize" too: harmless, as
// both sides of a comparison go through here.
void iseToIze(std::string& s) {
  static constexpr std::array<std::string_view, 7> kEndings = {
      "ise", "ises", "ised", "ising", "isation", "isations", "iser"};
  for (std::string_view e : kEndings) {
    if (!endsWith(s, e)) continue;
    const size_t at = s.size() - e.size();
    if (at >= 3)
      s[at + 1] = 'z';
    else if (at >= 2 && s[at - 1] == 'y')
      s[at + 1] = 'z';
    return;
  }
  for (std::string_view e : {"yse", "yses", "ysed", "ysing"}) {
    if (endsWith(s, e) && s.size() > e.size() + 1) {
      s[s.size() - e.size() + 1] = 'z';
      return;
    }
  }
}

// "-tre" and "-bre" are "-ter" and "-ber" (centre, litre, fibre).
void reToEr(std::string& s) {
  for (std::string_view e : {"tre", "bre", "tres", "bres"}) {
    if (endsWith(s, e) && s.size() >= e.size() + 2) {
      const size_t at = s.size() - e.size() + 1;
      std::swap(s[at], s[at + 1]);
      return;
    }
  }
}

// Snowball's English stemmer, one per thread (a stemmer keeps state between calls).
class Stemmer {
 public:
  Stemmer() : stemmer_(sb_stemmer_new("english", "UTF_8"), &sb_stemmer_delete) {}
  std::string stem(const std::string& word) {
    std::string out = word;
    if (stemmer_ != nullptr) {
      const sb_symbol* s =
          sb_stemmer_stem(stemmer_.get(), reinterpret_cast<const sb_symbol*>(word.data()),
                          static_cast<int>(word.size()));
      if (s != nullptr)
        out.assign(reinterpret_cast<const char*>(s),
                   static_cast<size_t>(sb_stemmer_length(stemmer_.get())));
    }
    return out;
  }

 private:
  std::unique_ptr<sb_stemmer, void (*)(sb_stemmer*)> stemmer_;
};

// The comparable forms of the words seen last, one table per thread: a catalogue's words
// repeat from description to description, so most words are looked up, not worked out.
class ComparableWords {
 public:
  const std::string& of(const std::string& folded) {
    if (const auto it = seen_.find(folded); it != seen_.end()) return it->second;
    if (seen_.size() >= kMostRemembered) seen_.clear();
    return seen_.emplace(folded, stemmer_.stem(usSpelling(folded))).first->second;
  }

 private:
  static constexpr size_t kMostRemembered = 1 << 16;
  Stemmer stemmer_;
  std::unordered_map<std::string, std::string> seen_;
};

ComparableWords& comparable() {
  thread_local ComparableWords words;
  return words;
}

bool allDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

namespace {

// Calls `onWord` with each folded word of `text` in turn, built in `word`.
template <class OnWord>
void forEachFoldedWord(std::string_view text, std::string& word, OnWord onWord) {
  word.clear();
  // A stored description is padded with blanks to its field's width.
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  for (size_t i = 0; i <= text.size(); ++i) {
    const auto c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    if (isAsciiLetterOrDigit(c)) {
      word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      continue;
    }
    if (c >= 0x80 && isFoldedLetter(c)) {
      word += kFold[c];
      continue;
    }
    // An apostrophe between letters belongs to the word ("won't", "cat's").
    if (c == '\'' && !word.empty() && i + 1 < text.size() &&
        isLetter(static_cast<unsigned char>(text[i + 1])))
      continue;
    if (!word.empty()) onWord(word);
    word.clear();
  }
}

// The index's form (upper case) of the words seen last, in a table probed by the
// word's own bytes: building the word index of a big catalogue is mostly this lookup.
class IndexForms {
 public:
  IndexForms() : slots_(kSlots) {}
  const std::string& of(const std::string& foldedWord) {
    size_t at = hashOf(foldedWord) & (kSlots - 1);
    while (slots_[at].used) {
      if (slots_[at].folded == foldedWord) return slots_[at].upper;
      at = (at + 1) & (kSlots - 1);
    }
    if (++used_ > kSlots / 2) {  // full enough to slow the probes: start again
      for (Slot& slot : slots_) slot.used = false;
      used_ = 1;
      at = hashOf(foldedWord) & (kSlots - 1);
    }
    Slot& slot = slots_[at];
    slot.used = true;
    slot.folded = foldedWord;
    slot.upper = comparable().of(foldedWord);
    for (char& c : slot.upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return slot.upper;
  }

 private:
  static constexpr size_t kSlots = size_t{1} << 15;
  struct Slot {
    bool used = false;
    std::string folded, upper;
  };
  static size_t hashOf(const std::string& s) {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return static_cast<size_t>(h ^ (h >> 29));
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace

std::vector<std::string> foldedWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  forEachFoldedWord(text, word, [&](std::string& w) { words.push_back(std::move(w)); });
  return words;
}

void indexWords(std::string_view text, std::vector<std::string>& out) {
  thread_local IndexForms forms;
  thread_local std::string word;
  size_t count = 0;
  forEachFoldedWord(text, word, [&](const std::string& w) {
    const std::string& upper = allDigits(w) ? w : forms.of(w);
    for (size_t i = 0; i < count; ++i)
      if (out[i] == upper) return;
    // The caller's strings are written over, not made anew: this runs once per record.
    if (count < out.size())
      out[count].assign(upper);
    else
      out.push_back(upper);
    ++count;
  });
  out.resize(count);
}

std::vector<std::string> indexWords(std::string_view text) {
  std::vector<std::string> out;
  indexWords(text, out);
  return out;
}

std::string usSpelling(std::string_view foldedWord) {
  std::string s(foldedWord);
  if (const auto it = wholeWords().find(s); it != wholeWords().end())
    return std::string(it->second);
  if (s.find("ae") != std::string::npos || s.find("oe") != std::string::npos)
    for (const auto& [from, to] : kDigraphs) replaceAll(s, from, to);
  ourToOr(s);
  iseToIze(s);
  reToEr(s);
  return s;
}

std::string comparableWord(std::string_view foldedWord) {
  // A number has no spelling and no stem; and numbers, unlike words, seldom repeat.
  if (allDigits(foldedWord)) return std::string(foldedWord);
  return comparable().of(std::string(foldedWord));
}

std::vector<std::string> comparableWords(std::string_view text) {
  std::vector<std::string> words = foldedWords(text);
  for (std::string& w : words)
    if (!allDigits(w)) w = comparable().of(w);
  return words;
}

std::string cp437FromTyped(std::string_view utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const size_t len = cp437::utf8Char(utf8, i, cp);
    if (len == 0) {
      kept += utf8[i++];
      continue;
    }
    const bool combining = (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
                           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
    if (cp == 0x2018 || cp == 0x2019)
      kept += '\'';
    else if (!combining)
      kept.append(utf8.substr(i, len));
    i += len;
  }
  return cp437::fromUtf8(kept);
}

}  // namespace ql::kb
