#include "platform/pcx/pcx_decoder.h"

#include <gtest/gtest.h>

#include "platform/pcx/cga_palette.h"
#include "tests/title/pcx_test_pictures.h"

namespace ql::pcx {
namespace {

using pcxtest::header;
using pcxtest::HeaderFields;

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

TEST(PcxDecoder, CgaStreamWithRunsAcrossLinesLiteralHighBytesAndLongRuns) {
  // 256 x 2 pixels, 64 bytes a line.  Line 0: 63 x 0x1B, then 0xE4.  Line 1: 0xE4,
  // 62 x 0x00, 0xFF.  The run of two 0xE4 crosses the line end; an empty run (C0 77)
  // yields nothing; 0xFF is a literal byte >= 0xC0 written as a run of one.
  HeaderFields f;
  f.xmax = 255;
  f.ymax = 1;
  f.bytesPerLine = 64;
  f.byte16 = 0x1F;  // background 1 (blue); the lower nibble means nothing
  f.byte19 = 0x40;  // cyan, magenta, light grey
  const std::string file =
      header(f) + bytes({0xFF, 0x1B, 0xC2, 0xE4, 0xC0, 0x77, 0xFE, 0x00, 0xC1, 0xFF});
  Image img;
  ASSERT_TRUE(decode(file, img).ok());
  ASSERT_EQ(img.width, 256);
  ASSERT_EQ(img.height, 2);
  ASSERT_EQ(img.indices.size(), 512u);
  const auto at = [&](int x, int y) { return int{img.indices[y * 256 + x]}; };
  for (int x = 0; x < 252; ++x) EXPECT_EQ(at(x, 0), x % 4) << x;      // 0x1B = 00 01 10 11
  for (int x = 252; x < 256; ++x) EXPECT_EQ(at(x, 0), 255 - x) << x;  // 0xE4 = 11 10 01 00
  for (int x = 0; x < 4; ++x) EXPECT_EQ(at(x, 1), 3 - x) << x;
  for (int x = 4; x < 252; ++x) EXPECT_EQ(at(x, 1), 0) << x;
  for (int x = 252; x < 256; ++x) EXPECT_EQ(at(x, 1), 3) << x;

  ASSERT_EQ(img.palette.size(), 4u);
  EXPECT_EQ(img.palette[0], kPcColours[1]);
  EXPECT_EQ(img.palette[1], kPcColours[3]);
  EXPECT_EQ(img.palette[2], kPcColours[5]);
  EXPECT_EQ(img.palette[3], kPcColours[7]);
  ASSERT_EQ(img.rgba.size(), 512u * 4);
  EXPECT_EQ(img.rgba[4 * 1 + 0], 0x00);  // pixel (1, 0) is cyan 00AAAA, opaque
  EXPECT_EQ(img.rgba[4 * 1 + 1], 0xAA);
  EXPECT_EQ(img.rgba[4 * 1 + 2], 0xAA);
  EXPECT_EQ(img.rgba[4 * 1 + 3], 0xFF);
}

TEST(PcxDecoder, ExtraPixelsPastTheWidthAreIgnored) {
  // 5 pixels wide needs 2 bytes; the line has 4.
  HeaderFields f;
  f.xmax = 4;
  f.ymax = 0;
  f.bytesPerLine = 4;
  Image img;
  ASSERT_TRUE(decode(header(f) + bytes({0x1B, 0x40, 0xC2, 0xFF}), img).ok());
  EXPECT_EQ(img.indices, (std::vector<uint8_t>{0, 1, 2, 3, 1}));
}

TEST(CgaPalette, ByteNineteenPicksTheSetAndByteSixteenTheBackground) {
  struct Case {
    uint8_t byte16, byte19;
    std::array<uint8_t, 4> colours;
  } cases[] = {
      {0x00, 0x00, {0, 2, 4, 6}},    {0x00, 0x20, {0, 10, 12, 14}}, {0x00, 0x40, {0, 3, 5, 7}},
      {0x00, 0x60, {0, 11, 13, 15}}, {0x00, 0x80, {0, 3, 4, 7}},    {0x00, 0xC0, {0, 3, 4, 7}},
      {0x00, 0xA0, {0, 11, 12, 15}}, {0x00, 0xE0, {0, 11, 12, 15}}, {0xF0, 0x1F, {15, 2, 4, 6}},
      {0x4F, 0x60, {4, 11, 13, 15}}, {0x9A, 0x7F, {9, 11, 13, 15}},  // the low bits of both bytes
                                                                     // count for nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(cgaColourNumbers(c.byte16, c.byte19), c.colours)
        << std::hex << int{c.byte16} << " " << int{c.byte19};
}

TEST(PcxDecoder, PlanarSixteenColoursMonochromeAndEightBitPalettes) {
  std::string map;
  for (int i = 0; i < 16; ++i) map += bytes({i * 16, i, 255 - i});
  {  // 1 bit x 4 planes: plane 0 is the lowest bit of the value.
    HeaderFields f;
    f.bitsPerPixel = 1;
    f.planes = 4;
    f.xmax = 7;
    f.ymax = 0;
    f.bytesPerLine = 2;
    f.colourMap = map;
    // planes: 0: 10000001  1: 01000001  2: 00100001  3: 00010001
    Image img;
    ASSERT_TRUE(decode(header(f) + bytes({0x81, 0, 0x41, 0, 0x21, 0, 0x11, 0}), img).ok());
    EXPECT_EQ(img.indices, (std::vector<uint8_t>{1, 2, 4, 8, 0, 0, 0, 15}));
    ASSERT_EQ(img.palette.size(), 16u);
    EXPECT_EQ(img.palette[8], (Rgb{128, 8, 247}));
  }
  {  // Version 3 carries no colour map: the PC colours stand in.
    HeaderFields f;
    f.version = 3;
    f.bitsPerPixel = 4;
    f.xmax = 1;
    f.ymax = 0;
    f.bytesPerLine = 2;
    f.colourMap = map;
    Image img;
    ASSERT_TRUE(decode(header(f) + bytes({0x6E, 0}), img).ok());
    EXPECT_EQ(img.indices, (std::vector<uint8_t>{6, 14}));
    EXPECT_EQ(img.palette[6], kPcColours[6]);
  }
  {  // 1 bit x 1 plane: black and white.
    HeaderFields f;
    f.bitsPerPixel = 1;
    f.xmax = 3;
    f.ymax = 0;
    f.bytesPerLine = 2;
    Image img;
    ASSERT_TRUE(decode(header(f) + bytes({0x50, 0}), img).ok());
    EXPECT_EQ(img.indices, (std::vector<uint8_t>{0, 1, 0, 1}));
    EXPECT_EQ(img.palette[1], (Rgb{255, 255, 255}));
  }
  {  // 8 bits with the palette after the data; without it, greys.
    HeaderFields f;
    f.bitsPerPixel = 8;
    f.xmax = 1;
    f.ymax = 0;
    f.bytesPerLine = 2;
    std::string pal(768, '\0');
    pal[3 * 200] = 9;
    pal[3 * 200 + 1] = 8;
    pal[3 * 200 + 2] = 7;
    const std::string data = header(f) + bytes({0xC1, 200, 5});
    Image img;
    ASSERT_TRUE(decode(data + "\x0C" + pal, img).ok());
    EXPECT_EQ(img.indices, (std::vector<uint8_t>{200, 5}));
    EXPECT_EQ(img.palette[200], (Rgb{9, 8, 7}));
    ASSERT_TRUE(decode(data, img).ok());
    EXPECT_EQ(img.palette[200], (Rgb{200, 200, 200}));
  }
}

TEST(PcxDecoder, MalformedHeadersAndDataAreRefusedWithTheirReason) {
  const std::string good = pcxtest::cgaPicture([](int x, int y) { return (x + y) % 4; });
  Image decoded;
  ASSERT_TRUE(decode(good, decoded).ok());
  const auto with = [](auto change) {
    HeaderFields f;
    change(f);
    // Enough data for a small picture; the cases that need the data check their own.
    return header(f) + std::string(64, '\0');
  };
  struct Case {
    const char* what;
    std::string file;
    DecodeError error;
  } cases[] = {
      {"empty file", "", DecodeError::NotPcx},
      {"first byte 9", with([](HeaderFields& f) { f.manufacturer = 9; }), DecodeError::NotPcx},
      {"header cut short", good.substr(0, 100), DecodeError::Truncated},
      {"header alone", good.substr(0, 128), DecodeError::Truncated},
      {"data cut short", good.substr(0, good.size() - 1), DecodeError::Truncated},
      {"run flag without its value",
       with([](HeaderFields& f) {
         f.xmax = 3;
         f.ymax = 0;
         f.bytesPerLine = 2;
       }).substr(0, 128) +
           bytes({0x00, 0xC2}),
       DecodeError::Truncated},
      {"encoding 0", with([](HeaderFields& f) { f.encoding = 0; }), DecodeError::BadHeader},
      {"3 bits a pixel", with([](HeaderFields& f) { f.bitsPerPixel = 3; }),
       DecodeError::Unsupported},
      {"2 bits x 4 planes", with([](HeaderFields& f) { f.planes = 4; }), DecodeError::Unsupported},
      {"no planes", with([](HeaderFields& f) { f.planes = 0; }), DecodeError::Unsupported},
      {"8 bits x 3 planes", with([](HeaderFields& f) {
         f.bitsPerPixel = 8;
         f.planes = 3;
       }),
       DecodeError::Unsupported},
      {"Xmax before Xmin", with([](HeaderFields& f) {
         f.xmin = 10;
         f.xmax = 9;
       }),
       DecodeError::BadHeader},
      {"Ymax before Ymin", with([](HeaderFields& f) {
         f.ymin = 1;
         f.ymax = 0;
       }),
       DecodeError::BadHeader},
      {"4097 wide", with([](HeaderFields& f) {
         f.xmax = 4096;
         f.bytesPerLine = 1026;
       }),
       DecodeError::TooLarge},
      {"65536 tall", with([](HeaderFields& f) { f.ymax = 65535; }), DecodeError::TooLarge},
      {"odd bytes per line", with([](HeaderFields& f) { f.bytesPerLine = 81; }),
       DecodeError::BadHeader},
      {"bytes per line too few", with([](HeaderFields& f) { f.bytesPerLine = 78; }),
       DecodeError::BadHeader},
      {"no bytes per line", with([](HeaderFields& f) { f.bytesPerLine = 0; }),
       DecodeError::BadHeader},
      {"4096 x 4096 claimed, 64 bytes given", with([](HeaderFields& f) {
         f.xmax = 4095;
         f.ymax = 4095;
         f.bytesPerLine = 1024;
       }),
       DecodeError::Truncated},
  };
  for (const auto& c : cases) {
    Image img;
    DecodeResult r = decode(c.file, img);
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_FALSE(r.message.empty()) << c.what;
    EXPECT_TRUE(img.indices.empty()) << c.what;
    std::vector<Rgb> colours;
    if (c.error != DecodeError::Truncated) {  // the palette needs no pixel data
      EXPECT_EQ(readColours(c.file, colours).error, c.error) << c.what;
    }
  }
}

}  // namespace
}  // namespace ql::pcx
