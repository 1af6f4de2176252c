// Reads PCX pictures into memory: palette indices and 8-bit RGBA pixels.
// Every header field and every run is checked against the file's size; a malformed
// or truncated file is reported, never read or written out of bounds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pcx/pcx_format.h"

namespace ql::pcx {

enum class DecodeError {
  None,
  NotPcx,       // empty, or the first byte is not 10
  BadHeader,    // encoding, window or bytes per line impossible
  Unsupported,  // a bits-per-pixel and planes combination this reader does not know
  TooLarge,     // wider or taller than kMaxSide
  Truncated,    // shorter than the header, or the data ends before the last line
};

struct DecodeResult {
  DecodeError error = DecodeError::None;
  std::string message;
  bool ok() const { return error == DecodeError::None; }
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;  // width * height palette indices, row by row from the top
  std::vector<Rgb> palette;      // the colour of each index: 2, 4, 8, 16 or 256 entries
  std::vector<uint8_t> rgba;     // width * height * 4 bytes, opaque
};

// Supported: 1 bit x 1-4 planes, 2 bits x 1 plane (the CGA picture), 4 bits x 1 plane,
// 8 bits x 1 plane.  The data is taken as one stream, so runs may cross line ends; a
// stream that ends early is Truncated (nothing half-drawn is returned).
DecodeResult decode(std::string_view file, Image& out);

// The picture's colours (as in Image::palette) after the same header checks, without
// decoding the pixels.  A 2-bit picture uses the CGA reading of header bytes 16 and 19;
// 16-colour pictures the header's colour map (the 16 PC colours for version 3, which has
// none); 8-bit pictures the palette at the end of the file, or greys when it is missing;
// 1-bit, 1-plane pictures are black and white.
DecodeResult readColours(std::string_view file, std::vector<Rgb>& palette);

}  // namespace ql::pcx
