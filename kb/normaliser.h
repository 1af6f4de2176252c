// Words made comparable: the one place where a description, an owner's phrase and the
// owner lexicon's entries are turned into the words a search compares.  A text's words
// are runs of letters and digits; each is folded (letter case, accents: "É" is "e",
// "ß" is "ss", "æ" is "ae"; an apostrophe inside a word is dropped, so "won't" is
// "wont"), spelled the US way ("grey" is "gray", "diarrhoea" "diarrhea", "tumour"
// "tumor", "paralysed" "paralyzed") and cut to its stem by Snowball's English stemmer
// ("vomiting", "vomits" and "vomited" are all "vomit").  Both sides of a comparison go
// through here, so a stem or a spelling added is seen by the index, the query and the
// check alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql::kb {

// The folded words of `text` (code page 437), in order, before spelling and stemming:
// lower-case ASCII letters and digits.
std::vector<std::string> foldedWords(std::string_view text);

// A folded word spelled the US way ("colour" -> "color"); unchanged when it has no other
// spelling.
std::string usSpelling(std::string_view folded);

// The stem of one folded word, spelled the US way first.
std::string comparableWord(std::string_view folded);

// Every comparable word of `text` (code page 437), in order.
std::vector<std::string> comparableWords(std::string_view text);

// Every comparable word of `text` (code page 437) once, in upper case, in the order
// they first occur: the words the word index lists a description under.
std::vector<std::string> indexWords(std::string_view text);
// The same into `out`, whose strings are reused.
void indexWords(std::string_view text, std::vector<std::string>& out);

// UTF-8 text, as typed at a command line, in code page 437 for the above: combining marks
// dropped (an "e" with a combining acute is an "e"), curly apostrophes made straight.
std::string cp437FromTyped(std::string_view utf8);

}  // namespace ql::kb
