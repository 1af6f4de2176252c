// The title picture drawn in the cells of the real terminal, as a terminal without pixel
// graphics would get it if the program drew it there: the half of the comparison in
// tests/e2e/title_cells_tmux.sh that the program itself never shows.  Waits for a key.
// Usage: cell_title_probe PICTURE.cga
#include <cstdio>
#include <exception>

#include "platform/console.h"
#include "platform/pcx/picture_kit.h"
#include "platform/terminal_session.h"
#include "title/graphics_title.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cell_title_probe PICTURE.cga\n");
    return 2;
  }
  try {
    ql::TerminalSession terminal;
    bool shown = false;
    {
      ql::Console console(terminal.backend());
      ql::pcx::PictureKit kit(console, ql::pcx::WithoutPixels::DrawCells);
      bool keyCame = false;
      shown = ql::showGraphicsTitle(console, kit, argv[1], ql::pcx::kDisplayCga4, 0, true, keyCame)
                  .ok() &&
              keyCame;
    }
    terminal.end();
    return shown ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cell_title_probe: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "cell_title_probe: ended\n");
  }
  return 1;
}
