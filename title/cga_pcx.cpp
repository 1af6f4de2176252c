#include "title/cga_pcx.h"

namespace ql::title {

namespace {

// PCX header, 128 bytes, little-endian words:
//   offset  size  meaning
//   0       1     manufacturer, always 10
//   1       1     version, 5
//   2       1     encoding, 1 = run-length
//   3       1     bits per pixel per plane
//   4       8     window Xmin, Ymin, Xmax, Ymax (inclusive)
//   12      4     horizontal and vertical resolution
//   16      48    colour map; a CGA picture uses byte 16 (background in the top four
//                 bits) and byte 19 (bit 7 colour burst off, bit 6 palette, bit 5 bright)
//   64      1     reserved
//   65      1     number of planes
//   66      2     bytes per line per plane
//   68      2     palette interpretation, 1 = colour
//   70      58    screen size and filler, zero here
constexpr size_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kVersion = 5;
constexpr uint8_t kRunLengthEncoding = 1;
constexpr uint8_t kBitsPerPixel = 2;
constexpr uint8_t kRunFlag = 0xC0;  // a byte with both top bits set starts a run
constexpr int kMaxRun = 0x3F;

void putWord(std::string& out, size_t at, int value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::string header(const CgaPicture& picture) {
  std::string h(kHeaderSize, '\0');
  h[0] = static_cast<char>(kManufacturer);
  h[1] = static_cast<char>(kVersion);
  h[2] = static_cast<char>(kRunLengthEncoding);
  h[3] = static_cast<char>(kBitsPerPixel);
  putWord(h, 4, 0);
  putWord(h, 6, 0);
  putWord(h, 8, kCgaWidth - 1);
  putWord(h, 10, kCgaHeight - 1);
  putWord(h, 12, kCgaWidth);
  putWord(h, 14, kCgaHeight);
  h[16] = static_cast<char>((picture.background & 0x0F) << 4);
  h[19] = static_cast<char>(((picture.palette & 1) << 6) | (picture.bright ? 0x20 : 0));
  h[65] = 1;
  putWord(h, 66, kCgaBytesPerLine);
  putWord(h, 68, 1);
  return h;
}

// Four pixels to a byte, the leftmost in the top two bits.
std::array<uint8_t, kCgaBytesPerLine> packLine(const CgaPicture& picture, int y) {
  std::array<uint8_t, kCgaBytesPerLine> line{};
  const uint8_t* px = &picture.pixels[static_cast<size_t>(y) * kCgaWidth];
  for (int x = 0; x < kCgaWidth; ++x) {
    line[x / 4] |= static_cast<uint8_t>((px[x] & 3) << (6 - 2 * (x % 4)));
  }
  return line;
}

void encodeLine(const std::array<uint8_t, kCgaBytesPerLine>& line, std::string& out) {
  size_t i = 0;
  while (i < line.size()) {
    const uint8_t value = line[i];
    size_t run = 1;
    while (i + run < line.size() && line[i + run] == value && run < kMaxRun) ++run;
    // A lone byte below the run flag stands for itself; anything else needs a count,
    // or a decoder would take the byte for one.
    if (run > 1 || value >= kRunFlag) out.push_back(static_cast<char>(kRunFlag | run));
    out.push_back(static_cast<char>(value));
    i += run;
  }
}

}  // namespace

std::string encodeCgaPcx(const CgaPicture& picture) {
  std::string out = header(picture);
  for (int y = 0; y < kCgaHeight; ++y) encodeLine(packLine(picture, y), out);
  return out;
}

}  // namespace ql::title
