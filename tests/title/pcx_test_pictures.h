// Hand-made PCX pictures for the picture tests: a header from its fields, and data
// encoded the way a careful writer does it (runs end at each line's end, at most 63
// long, literal bytes of 0xC0 and above written as runs of one).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "tests/support/temp_dir.h"

namespace ql::pcxtest {

struct HeaderFields {
  uint8_t manufacturer = 10;
  uint8_t version = 5;
  uint8_t encoding = 1;
  uint8_t bitsPerPixel = 2;
  uint16_t xmin = 0, ymin = 0, xmax = 319, ymax = 199;
  uint8_t planes = 1;
  uint16_t bytesPerLine = 80;
  uint8_t byte16 = 0x00;  // CGA background in the upper nibble
  uint8_t byte19 = 0x60;  // CGA palette bits
  // 16 (R, G, B) triples at offset 16 for 16-colour pictures; overrides byte16/byte19.
  std::string colourMap;
};

inline void putWord(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

inline std::string header(const HeaderFields& f) {
  std::string h(128, '\0');
  h[0] = static_cast<char>(f.manufacturer);
  h[1] = static_cast<char>(f.version);
  h[2] = static_cast<char>(f.encoding);
  h[3] = static_cast<char>(f.bitsPerPixel);
  putWord(h, 4, f.xmin);
  putWord(h, 6, f.ymin);
  putWord(h, 8, f.xmax);
  putWord(h, 10, f.ymax);
  h[16] = static_cast<char>(f.byte16);
  h[19] = static_cast<char>(f.byte19);
  if (!f.colourMap.empty()) h.replace(16, f.colourMap.size(), f.colourMap);
  h[65] = static_cast<char>(f.planes);
  putWord(h, 66, f.bytesPerLine);
  return h;
}

// Encodes `raw` (whole lines of `lineBytes` each) with runs ending at line ends.
inline std::string encodeLines(std::string_view raw, size_t lineBytes) {
  std::string out;
  for (size_t start = 0; start < raw.size(); start += lineBytes) {
    const size_t end = start + lineBytes;
    for (size_t i = start; i < end;) {
      size_t n = 1;
      while (i + n < end && n < 63 && raw[i + n] == raw[i]) ++n;
      const auto b = static_cast<uint8_t>(raw[i]);
      if (n > 1 || b >= 0xC0) out.push_back(static_cast<char>(0xC0 | n));
      out.push_back(raw[i]);
      i += n;
    }
  }
  return out;
}

// A 320 x 200 CGA picture whose pixel (x, y) has the value `pixel(x, y)` (0-3).
inline std::string cgaPicture(const std::function<int(int, int)>& pixel, uint8_t byte16 = 0x00,
                              uint8_t byte19 = 0x60) {
  std::string raw(80 * 200, '\0');
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      raw[y * 80 + x / 4] =
          static_cast<char>(raw[y * 80 + x / 4] | ((pixel(x, y) & 3) << (6 - 2 * (x % 4))));
  HeaderFields f;
  f.byte16 = byte16;
  f.byte19 = byte19;
  return header(f) + encodeLines(raw, 80);
}

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using testing_support::TempDir;

}  // namespace ql::pcxtest
