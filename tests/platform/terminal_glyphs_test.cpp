// The code page 437 glyph table that the terminal shows every screen byte through.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cwchar>

#include "platform/cp437.h"
#include "tests/platform/terminal_pty.h"

namespace ql {
namespace {

char32_t iconvGlyph(iconv_t cd, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char32_t out[2] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = sizeof out;
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) return 0;
  return out[0];
}

TEST(TerminalGlyphs, UpperHalfMatchesTheCLibrarysCp437Converter) {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "the C library has no CP437 converter";
  for (int b = 0x80; b <= 0xFF; ++b)
    EXPECT_EQ(cp437::kToUnicode[static_cast<size_t>(b)],
              iconvGlyph(cd, static_cast<unsigned char>(b)))
        << std::hex << b;
  iconv_close(cd);
}

// A glyph two columns wide (or zero) would shift the rest of its row on the terminal.
TEST(TerminalGlyphs, EveryGlyphTakesOneColumn) {
  testing::Utf8Ctype utf8;
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437::kToUnicode[static_cast<size_t>(b)])), 1)
        << std::hex << b;
}

TEST(TerminalGlyphs, TypedCharactersFindTheirByteBack) {
  for (int b = 0x20; b < 256; ++b)
    EXPECT_EQ(cp437::fromUnicode(cp437::kToUnicode[static_cast<size_t>(b)]), b) << b;
}

}  // namespace
}  // namespace ql
