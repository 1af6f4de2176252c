// The picture in cells: blanks, full and half blocks only, at the picture's proportions,
// each half cell the colour most of its pixels have.
#include "platform/pcx/symbol_picture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/pcx/cga_palette.h"
#include "title/title_font.h"

namespace ql::pcx {
namespace {

constexpr int kW = 320, kH = 200;

std::array<Rgb, 256> pcPalette() {
  std::array<Rgb, 256> pal{};
  for (size_t i = 0; i < pal.size(); ++i) pal[i] = kPcColours[i % kPcColours.size()];
  return pal;
}

// The pixels a cell shows, 4 x 8, as the screen draws its glyph.
int shownAt(const Cell& cell, int dx, int dy) {
  const int fg = cell.attr & 0x0F, bg = cell.attr >> 4;
  switch (cell.ch) {
    case 0xDB:
      return fg;
    case 0xDF:
      return dy < 4 ? fg : bg;
    case 0xDC:
      return dy >= 4 ? fg : bg;
    case 0xDD:
      return dx < 2 ? fg : bg;
    case 0xDE:
      return dx >= 2 ? fg : bg;
    default:
      return bg;
  }
}

TEST(SymbolPicture, TheCellsKeepThePicturesProportionsCentredOnTheScreen) {
  struct Case {
    int width, height;
    CellArea area;
  } cases[] = {
      {320, 200, {0, 0, 25, 80}},  // the CGA display: the whole screen, 4 x 8 pixels a cell
      {640, 400, {0, 0, 25, 80}},
      {200, 200, {0, 15, 25, 50}},  // square: 50 columns of 25 rows of two half cells
      {640, 100, {9, 0, 6, 80}},    // a wide strip
      {1, 1000, {0, 39, 25, 1}},    // never less than one cell
  };
  for (const Case& c : cases) {
    const CellArea a = pictureCells(c.width, c.height);
    EXPECT_EQ((std::array<int, 4>{a.top, a.left, a.rows, a.cols}),
              (std::array<int, 4>{c.area.top, c.area.left, c.area.rows, c.area.cols}))
        << c.width << " x " << c.height;
  }
}

TEST(SymbolPicture, LetteringOfFourPixelsADotComesThroughPixelForPixel) {
  // Two colours of lettering at scale 4 on black, on the grid of half cells: every
  // pixel the cells show is the picture's.
  std::vector<uint8_t> pixels(kW * kH, 0);
  const auto write = [&](int x, int y, const std::string& text, uint8_t colour) {
    for (const char ch : text) {
      const title::GlyphRows* g = title::findGlyph(ch);
      ASSERT_NE(g, nullptr) << ch;
      for (int gy = 0; gy < title::kGlyphHeight; ++gy)
        for (int gx = 0; gx < title::kGlyphWidth; ++gx)
          if ((*g)[gy][gx] == '#')
            for (int py = 0; py < 4; ++py)
              for (int px = 0; px < 4; ++px)
                pixels[(y + gy * 4 + py) * kW + x + gx * 4 + px] = colour;
      x += title::kGlyphAdvance * 4;
    }
  };
  write(8, 16, "Que-Lor", 13);
  write(8, 100, "Cat", 11);
  Screen screen;
  drawSymbols(pixels, kW, kH, pcPalette(), screen);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(shownAt(screen.at(y / 8, x / 4), x % 4, y % 8), pixels[y * kW + x])
          << "pixel " << x << ", " << y;
}

TEST(SymbolPicture, OnlyBlocksAndHalfBlocksAndTheBackgroundAlwaysDim) {
  std::mt19937 rng(7);
  std::vector<uint8_t> pixels(kW * kH);
  for (uint8_t& p : pixels) p = static_cast<uint8_t>(rng() % 16);
  Screen screen;
  drawSymbols(pixels, kW, kH, pcPalette(), screen);
  for (const Cell& c : screen.cells()) {
    EXPECT_NE(std::string("\x20\xDB\xDF\xDC\xDD\xDE").find(static_cast<char>(c.ch)),
              std::string::npos)
        << static_cast<int>(c.ch);
    EXPECT_LT(c.attr >> 4, 8);
  }
}

TEST(SymbolPicture, CellsOfTwoBrightColoursAndThinLines) {
  std::vector<uint8_t> pixels(kW * kH, 0);
  // Cell (0, 10): white above, light magenta below but for a white row: the magenta half,
  // fewer of whose pixels it shows, gives way to its dim form behind the white.
  for (int y = 0; y < 8; ++y)
    for (int x = 40; x < 44; ++x) pixels[y * kW + x] = y < 4 || y == 7 ? 15 : 13;
  // A frame line half a cell wide down the left edge; a line a quarter cell wide goes.
  for (int y = 0; y < kH; ++y) {
    pixels[y * kW + 0] = pixels[y * kW + 1] = 11;
    pixels[y * kW + 80] = 11;
  }
  Screen screen;
  drawSymbols(pixels, kW, kH, pcPalette(), screen);
  EXPECT_EQ(screen.at(0, 10), (Cell{0xDF, 0x5F}));
  EXPECT_EQ(screen.at(12, 0), (Cell{0xDD, 0x0B}));
  EXPECT_EQ(screen.at(12, 20), (Cell{0x20, 0x00}));
}

}  // namespace
}  // namespace ql::pcx
