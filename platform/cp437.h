// Code page 437, the PC's character set, and its Unicode equivalents.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ql::cp437 {

extern const std::array<char32_t, 256> kToUnicode;

// CP437 bytes to UTF-8 text, every byte shown as its screen glyph.
std::string toUtf8(std::string_view bytes);
void appendUtf8(std::string& out, char32_t cp);
// The CP437 byte of a code point, -1 when it has none (0x20 for U+0020, not 0x00).
int fromUnicode(char32_t cp);
// The length of the UTF-8 character at `at` of `text`, with its code point in `cp`; 0 when
// the bytes there are none (a stray continuation byte, an overlong form, a surrogate, a
// character cut short).
size_t utf8Char(std::string_view text, size_t at, char32_t& cp);
// UTF-8 text as CP437: ASCII as it is, every other character as its byte, '?' when the
// code page has none; a byte that begins no UTF-8 character is taken as CP437 already.
std::string fromUtf8(std::string_view text);

}  // namespace ql::cp437
