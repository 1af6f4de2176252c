// A picture for the CGA 320 x 200, 4-colour graphics mode, and its PCX file form.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ql::title {

constexpr int kCgaWidth = 320;
constexpr int kCgaHeight = 200;
constexpr int kCgaBytesPerLine = kCgaWidth / 4;  // 2 bits per pixel

struct CgaPicture {
  // Colour number 0-3 of every pixel, row by row from the top-left corner.
  std::array<uint8_t, kCgaWidth * kCgaHeight> pixels{};
  // Colour 0-15 of the adapter's 16-colour table shown for pixel value 0.
  int background = 0;
  // Which set of three colours pixel values 1-3 show: 0 green, red, brown; 1 cyan,
  // magenta, grey.  `bright` selects the intense form of the set.
  int palette = 1;
  bool bright = true;
};

// The whole file: the 128-byte header (version 5, run-length encoded, 2 bits per pixel,
// one plane, 80 bytes per line, the CGA palette in header bytes 16 and 19) and the
// encoded lines.  Every run ends at the end of its line, so a decoder that reads the
// data line by line and one that reads it as one stream both see the same picture.
std::string encodeCgaPcx(const CgaPicture& picture);

}  // namespace ql::title
