#include "platform/pcx/symbol_picture.h"

#include <chafa.h>

#include "platform/cp437.h"
#include "platform/pcx/block_glyphs.h"
#include "platform/pcx/cga_palette.h"

namespace ql::pcx {

namespace {

// chafa numbers the 16 colours in the terminal's order (bit 0 red, bit 2 blue), the PC
// the other way round (bit 0 blue, bit 2 red); green and intensity agree.
int swapRedBlue(int n) { return (n & 0xA) | ((n & 1) << 2) | ((n & 4) >> 2); }

// One colour well inside the region chafa maps to each of its 16 colours, in its
// numbering.  chafa's own idea of the dim colours is darker than the PC's (it took
// CGA green 00AA00 for bright green), so each pixel is first settled on a PC colour
// and then handed to chafa as that colour's anchor: the colour chafa picks for a cell
// is then the PC colour the picture has there.
constexpr std::array<Rgb, 16> kChafaAnchors = {{
    {0x00, 0x00, 0x00},
    {0x58, 0x00, 0x00},
    {0x00, 0x62, 0x00},
    {0x76, 0x76, 0x00},
    {0x00, 0x00, 0x4A},
    {0x5E, 0x00, 0x5E},
    {0x00, 0x6E, 0x6E},
    {0xB2, 0xB2, 0xB2},
    {0x52, 0x52, 0x52},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// chafa's block, border, space and stipple symbols, less those the PC cannot show, so
// that the glyph chafa chose for a cell is the glyph the cell gets.
ChafaSymbolMap* pcSymbolMap() {
  ChafaSymbolMap* map = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                        CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_STIPPLE));
  constexpr char32_t kSymbolsFirst = 0x2500, kSymbolsLast = 0x28FF;  // lines, blocks, braille
  for (char32_t cp = kSymbolsFirst; cp <= kSymbolsLast; ++cp) {
    if (cp437::fromUnicode(cp) >= 0) continue;
    const char32_t first = cp;
    while (cp < kSymbolsLast && cp437::fromUnicode(cp + 1) < 0) ++cp;
    chafa_symbol_map_remove_by_range(map, first, cp);
  }
  return map;
}

}  // namespace

uint8_t nearestPcColour(Rgb c) {
  uint8_t best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < kPcColours.size(); ++i) {
    const Rgb& p = kPcColours[i];
    const int dr = c.r - p.r, dg = c.g - p.g, db = c.b - p.b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<uint8_t>(i);
    }
  }
  return best;
}

void drawSymbols(const std::vector<uint8_t>& indices, int width, int height,
                 const std::array<Rgb, 256>& palette, Screen& screen) {
  std::array<Rgb, 256> anchorOf;
  for (size_t i = 0; i < palette.size(); ++i)
    anchorOf[i] = kChafaAnchors[swapRedBlue(nearestPcColour(palette[i]))];
  const std::vector<uint8_t> rgba = rgbaPixels(indices, anchorOf);

  ChafaSymbolMap* map = pcSymbolMap();
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, kCols, kRows);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_16_8);
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_symbol_map(config, map);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height,
                               width * 4);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      gint fg = -1, bg = -1;
      const gunichar ch = chafa_canvas_get_char_at(canvas, col, row);
      chafa_canvas_get_raw_colors_at(canvas, col, row, &fg, &bg);
      // -1 is "no colour" (the cell shows only the other one): black.
      const int pcFg = fg < 0 ? 0 : swapRedBlue(fg & 0xF);
      const int pcBg = bg < 0 ? 0 : swapRedBlue(bg & 0x7);
      screen.put(row, col, Cell{cp437Glyph(ch), static_cast<uint8_t>(pcBg << 4 | pcFg)});
    }
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(map);
}

}  // namespace ql::pcx
