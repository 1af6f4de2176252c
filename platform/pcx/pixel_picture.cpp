#include "platform/pcx/pixel_picture.h"

#include <chafa.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/pcx/cga_palette.h"
#include "platform/screen.h"

namespace ql::pcx {

namespace {

// The terminal's cell in pixels; 10 x 20 when it does not say (tmux and xterm do).
void cellPixels(int& w, int& h) {
  w = 10;
  h = 20;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 &&
      ws.ws_xpixel >= ws.ws_col && ws.ws_ypixel >= ws.ws_row) {
    w = ws.ws_xpixel / ws.ws_col;
    h = ws.ws_ypixel / ws.ws_row;
  }
}

// chafa's description of the terminal: what the environment says, with the gaps filled
// from its generic entry so that both pixel protocols can be written.
ChafaTermInfo* termInfo() {
  gchar** envp = g_get_environ();
  ChafaTermInfo* detected = chafa_term_db_detect(chafa_term_db_get_default(), envp);
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  chafa_term_info_supplement(detected, fallback);
  chafa_term_info_unref(fallback);
  g_strfreev(envp);
  return detected;
}

}  // namespace

std::string pixelPicture(const std::vector<uint8_t>& indices, int width, int height,
                         const std::array<Rgb, 256>& palette, Backend::PixelProtocol protocol) {
  if (protocol == Backend::PixelProtocol::None) return {};
  const std::vector<uint8_t> rgba = rgbaPixels(indices, palette);
  int cellW = 0, cellH = 0;
  cellPixels(cellW, cellH);

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, kCols, kRows);
  chafa_canvas_config_set_cell_geometry(config, cellW, cellH);
  chafa_canvas_config_set_pixel_mode(config, protocol == Backend::PixelProtocol::Kitty
                                                 ? CHAFA_PIXEL_MODE_KITTY
                                                 : CHAFA_PIXEL_MODE_SIXELS);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height,
                               width * 4);
  ChafaTermInfo* info = termInfo();
  GString* printed = chafa_canvas_print(canvas, info);
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return out;
}

}  // namespace ql::pcx
