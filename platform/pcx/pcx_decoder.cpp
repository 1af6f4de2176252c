#include "platform/pcx/pcx_decoder.h"

#include "platform/pcx/cga_palette.h"

namespace ql::pcx {

namespace {

uint16_t word(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                               (static_cast<uint8_t>(b[at + 1]) << 8));
}

DecodeResult fail(DecodeError e, std::string message) { return {e, std::move(message)}; }

// What a checked header promises.
struct Layout {
  Header h;
  int width = 0, height = 0;
  int bitsPerPixel = 0;    // overall: bits in a plane times planes
  size_t streamBytes = 0;  // decoded data: height x planes x bytes per line
  size_t dataEnd = 0;      // where the encoded data stops (before a trailing palette)
  bool trailingPalette = false;
};

bool supported(uint8_t bits, uint8_t planes) {
  if (bits == 1) return planes >= 1 && planes <= 4;
  return (bits == 2 || bits == 4 || bits == 8) && planes == 1;
}

DecodeResult checkLayout(std::string_view file, Layout& out) {
  if (file.empty() || static_cast<uint8_t>(file[0]) != kManufacturer)
    return fail(DecodeError::NotPcx, "not a PCX picture");
  if (file.size() < kHeaderSize) return fail(DecodeError::Truncated, "header cut short");
  const Header h = readHeader(file);
  if (h.encoding != kEncodingRle) return fail(DecodeError::BadHeader, "unknown encoding");
  if (!supported(h.bitsPerPixel, h.planes))
    return fail(DecodeError::Unsupported, "unsupported bits per pixel and planes");
  if (h.xmax < h.xmin || h.ymax < h.ymin)
    return fail(DecodeError::BadHeader, "picture window ends before it starts");
  const int width = h.xmax - h.xmin + 1;
  const int height = h.ymax - h.ymin + 1;
  if (width > kMaxSide || height > kMaxSide)
    return fail(DecodeError::TooLarge, "picture too large");
  const size_t needed = (static_cast<size_t>(width) * h.bitsPerPixel + 7) / 8;
  if (h.bytesPerLine % 2 != 0 || h.bytesPerLine < needed)
    return fail(DecodeError::BadHeader, "impossible bytes per line");

  out.h = h;
  out.width = width;
  out.height = height;
  out.bitsPerPixel = h.bitsPerPixel * h.planes;
  out.streamBytes = static_cast<size_t>(height) * h.planes * h.bytesPerLine;
  out.dataEnd = file.size();
  const size_t withPalette = kHeaderSize + 1 + kVgaPaletteSize;
  if (out.bitsPerPixel == 8 && file.size() >= withPalette &&
      static_cast<uint8_t>(file[file.size() - kVgaPaletteSize - 1]) == kVgaPaletteMarker) {
    out.trailingPalette = true;
    out.dataEnd = file.size() - kVgaPaletteSize - 1;
  }
  // A run of two bytes yields at most 63, so shorter data cannot hold the stream.
  // Checked before anything is allocated for the pixels.
  if ((out.dataEnd - kHeaderSize) < 2 * (out.streamBytes / 63))
    return fail(DecodeError::Truncated, "picture data cut short");
  return {};
}

std::vector<Rgb> coloursOf(std::string_view file, const Layout& l) {
  const Header& h = l.h;
  const size_t count = size_t{1} << l.bitsPerPixel;
  std::vector<Rgb> pal(count);
  if (l.bitsPerPixel == 1) {
    pal[1] = {0xFF, 0xFF, 0xFF};
  } else if (h.bitsPerPixel == 2) {
    const auto numbers = cgaColourNumbers(h.colourMap[offset::kCgaBackground - offset::kColourMap],
                                          h.colourMap[offset::kCgaPalette - offset::kColourMap]);
    for (size_t i = 0; i < 4; ++i) pal[i] = kPcColours[numbers[i]];
  } else if (l.bitsPerPixel == 8) {
    const size_t at = file.size() - kVgaPaletteSize;
    for (size_t i = 0; i < 256; ++i) {
      if (l.trailingPalette)
        pal[i] = {static_cast<uint8_t>(file[at + 3 * i]),
                  static_cast<uint8_t>(file[at + 3 * i + 1]),
                  static_cast<uint8_t>(file[at + 3 * i + 2])};
      else
        pal[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    }
  } else {
    // 4, 8 or 16 colours from the header's map; version 3 files carry no map.
    constexpr uint8_t kVersionWithoutPalette = 3;
    for (size_t i = 0; i < count; ++i)
      pal[i] = h.version == kVersionWithoutPalette
                   ? kPcColours[i]
                   : Rgb{h.colourMap[3 * i], h.colourMap[3 * i + 1], h.colourMap[3 * i + 2]};
  }
  return pal;
}

// The run-length stream, one decoded byte at a time.
class RleReader {
 public:
  RleReader(std::string_view file, size_t begin, size_t end)
      : data_(file), pos_(begin), end_(end) {}
  bool next(uint8_t& out) {
    while (left_ == 0) {
      if (pos_ >= end_) return false;
      const uint8_t b = static_cast<uint8_t>(data_[pos_++]);
      if ((b & kRunFlag) != kRunFlag) {
        out = b;
        return true;
      }
      if (pos_ >= end_) return false;
      value_ = static_cast<uint8_t>(data_[pos_++]);
      left_ = b & kRunCountMask;  // a run of 0 yields nothing and is skipped
    }
    --left_;
    out = value_;
    return true;
  }

 private:
  std::string_view data_;
  size_t pos_, end_;
  int left_ = 0;
  uint8_t value_ = 0;
};

}  // namespace

Header readHeader(std::string_view b) {
  Header h;
  h.manufacturer = static_cast<uint8_t>(b[offset::kManufacturer]);
  h.version = static_cast<uint8_t>(b[offset::kVersion]);
  h.encoding = static_cast<uint8_t>(b[offset::kEncoding]);
  h.bitsPerPixel = static_cast<uint8_t>(b[offset::kBitsPerPixel]);
  h.xmin = word(b, offset::kXmin);
  h.ymin = word(b, offset::kYmin);
  h.xmax = word(b, offset::kXmax);
  h.ymax = word(b, offset::kYmax);
  for (size_t i = 0; i < h.colourMap.size(); ++i)
    h.colourMap[i] = static_cast<uint8_t>(b[offset::kColourMap + i]);
  h.planes = static_cast<uint8_t>(b[offset::kPlanes]);
  h.bytesPerLine = word(b, offset::kBytesPerLine);
  return h;
}

DecodeResult readColours(std::string_view file, std::vector<Rgb>& palette) {
  Layout l;
  if (DecodeResult r = checkLayout(file, l); !r.ok()) return r;
  palette = coloursOf(file, l);
  return {};
}

DecodeResult decode(std::string_view file, Image& out) {
  Layout l;
  if (DecodeResult r = checkLayout(file, l); !r.ok()) return r;
  const Header& h = l.h;
  const size_t bpl = h.bytesPerLine;
  const unsigned bits = h.bitsPerPixel;
  const unsigned mask = (1u << bits) - 1;

  Image img;
  img.width = l.width;
  img.height = l.height;
  img.palette = coloursOf(file, l);
  img.indices.resize(static_cast<size_t>(l.width) * l.height);
  std::vector<uint8_t> line(bpl * h.planes);
  RleReader rle(file, kHeaderSize, l.dataEnd);
  for (int y = 0; y < l.height; ++y) {
    for (uint8_t& b : line)
      if (!rle.next(b)) return fail(DecodeError::Truncated, "picture data cut short");
    uint8_t* row = &img.indices[static_cast<size_t>(y) * l.width];
    for (int x = 0; x < l.width; ++x) {
      const size_t bit = static_cast<size_t>(x) * bits;
      unsigned v = 0;
      for (unsigned p = 0; p < h.planes; ++p) {
        const uint8_t byte = line[p * bpl + bit / 8];
        v |= ((byte >> (8 - bits - bit % 8)) & mask) << (p * bits);
      }
      row[x] = static_cast<uint8_t>(v);
    }
  }
  img.rgba.resize(img.indices.size() * 4);
  for (size_t i = 0; i < img.indices.size(); ++i) {
    const Rgb c = img.palette[img.indices[i]];
    img.rgba[4 * i] = c.r;
    img.rgba[4 * i + 1] = c.g;
    img.rgba[4 * i + 2] = c.b;
    img.rgba[4 * i + 3] = 0xFF;
  }
  out = std::move(img);
  return {};
}

}  // namespace ql::pcx
