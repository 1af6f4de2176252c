// The PCX picture file, as this program reads it.
//
// Header, 128 bytes, little-endian words:
//
// | offset | size | meaning                                                    |
// |--------|------|------------------------------------------------------------|
// | 0      | 1    | manufacturer, always 10                                    |
// | 1      | 1    | version (5 for the current format; not checked)            |
// | 2      | 1    | encoding, 1 = run-length encoded (the only one there is)   |
// | 3      | 1    | bits per pixel in each plane: 1, 2, 4 or 8                 |
// | 4      | 2x4  | window Xmin, Ymin, Xmax, Ymax, inclusive                   |
// | 12     | 2x2  | resolution of the creating device (not used)               |
// | 16     | 48   | 16-colour map: 16 x (R, G, B); CGA pictures use 16 and 19  |
// | 64     | 1    | reserved (video mode byte of some writers)                 |
// | 65     | 1    | number of colour planes                                    |
// | 66     | 2    | bytes per scan line in each plane, even                    |
// | 68     | 60   | palette interpretation, screen size, filler (not used)     |
//
// Picture data follows: for each scan line from the top, for each plane, bytes-per-line
// bytes, run-length encoded as one continuous stream: a byte with both top bits set is
// a run of (byte & 0x3F) copies of the next byte; any other byte stands for itself.
// Runs may cross the end of a line or plane.  Pixels are packed from the most
// significant bit; a pixel's value takes bits from each plane, plane 0 lowest.
// An 8-bit picture may end with 0x0C and a 256-colour palette of 768 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ql::pcx {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kEncodingRle = 1;
constexpr uint8_t kRunFlag = 0xC0;
constexpr uint8_t kRunCountMask = 0x3F;
constexpr uint8_t kVgaPaletteMarker = 0x0C;
constexpr size_t kVgaPaletteSize = 768;
// Larger pictures are refused: nothing this program shows comes near, and the bound
// keeps a hostile header from asking for gigabytes.
constexpr int kMaxSide = 4096;

namespace offset {
constexpr size_t kManufacturer = 0;
constexpr size_t kVersion = 1;
constexpr size_t kEncoding = 2;
constexpr size_t kBitsPerPixel = 3;
constexpr size_t kXmin = 4;
constexpr size_t kYmin = 6;
constexpr size_t kXmax = 8;
constexpr size_t kYmax = 10;
constexpr size_t kColourMap = 16;
constexpr size_t kCgaBackground = 16;  // upper four bits: the colour of pixel value 0
constexpr size_t kCgaPalette = 19;     // bits 7, 6, 5: colour burst, palette, intensity
constexpr size_t kPlanes = 65;
constexpr size_t kBytesPerLine = 66;
}  // namespace offset

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The header fields the decoder uses, read without judging them.
struct Header {
  uint8_t manufacturer = 0;
  uint8_t version = 0;
  uint8_t encoding = 0;
  uint8_t bitsPerPixel = 0;
  uint16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  std::array<uint8_t, 48> colourMap{};
  uint8_t planes = 0;
  uint16_t bytesPerLine = 0;
};

// REQUIRES: bytes.size() >= kHeaderSize.
Header readHeader(std::string_view bytes);

}  // namespace ql::pcx
