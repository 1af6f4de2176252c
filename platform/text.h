// Small text helpers shared by every layer.  Letter case is changed for ASCII letters
// only: code page 437 bytes from 0x80 up (accented letters, frames) stay as they are,
// as the index keys and the colour letters expect.
#pragma once

#include <string>
#include <string_view>

namespace ql {

inline char upperCaseLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = upperCaseLetter(c);
  return out;
}

inline std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Without its trailing blanks (as the stored fixed-width fields are compared), as a view
// of `s` and as a copy.
inline std::string_view withoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
inline std::string trimRight(std::string_view s) { return std::string(withoutTrailingBlanks(s)); }

// Without blanks before or after.
inline std::string_view withoutBlanksAround(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return withoutTrailingBlanks(s);
}

// Upper case without blanks around: how names read from files or typed by hand
// (tables, topics, procedures) are compared.
inline std::string nameKey(std::string_view s) { return upperCase(withoutBlanksAround(s)); }

}  // namespace ql
