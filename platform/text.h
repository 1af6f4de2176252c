// Small text helpers shared by every layer.  Letter case is changed for ASCII letters
// only: code page 437 bytes from 0x80 up (accented letters, frames) stay as they are,
// as the index keys and the colour letters expect.
#pragma once

#include <string>
#include <string_view>

namespace ql {

inline std::string upperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

inline std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Without its trailing blanks (as the stored fixed-width fields are compared).
inline std::string trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Upper case without blanks around: how names read from files or typed by hand
// (tables, topics, procedures) are compared.
inline std::string nameKey(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return upperCase(trimRight(s));
}

}  // namespace ql
