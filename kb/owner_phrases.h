// An owner's description cut into phrases, each meant to be one sign: "drinking loads,
// peeing a lot, lost weight and sick now and then" is four.  A phrase ends at a comma,
// a full stop, a semicolon, an exclamation or question mark, a line break, and before
// the word "and" or "but", except where that word is part of a set expression of time
// or manner ("now and then", "on and off", "up and down"), which tells how a sign comes
// and goes rather than naming a second one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql::kb {

struct OwnerPhrases {
  std::vector<std::string> phrases;  // blanks around each cut, none empty
  // Phrases after this many are not read: a long paste is a story to cut down, and the
  // screen lists every phrase.
  static constexpr size_t kMost = 50;
  size_t leftOut = 0;  // how many phrases came after the first kMost
};

// `text` in code page 437 or UTF-8 alike: only ASCII characters separate.  A full stop
// between two digits ("2.5 kg") separates nothing.  A phrase without a letter or digit
// ("--", "...") is no phrase.
OwnerPhrases splitIntoPhrases(std::string_view text);

}  // namespace ql::kb
