// Start-up of the program on the real terminal.  For now it shows the background tile
// and the title line and waits for a key, proving the terminal path end to end: glyphs,
// colours, keys, the size check and the restore on every way out.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/backend.h"
#include "platform/runtime.h"
#include "platform/terminal_session.h"
#include "platform/terminal_signals.h"

namespace {

constexpr char kMediumShade = '\xB1';

std::string centred(const std::string& text, size_t width) {
  size_t pad = text.size() < width ? (width - text.size()) / 2 : 0;
  return std::string(pad, ' ') + text + std::string(pad, ' ');
}

void showTitleScreen(ql::Runtime& rt) {
  rt.screen.setCursorVisible(false);
  rt.screen.setColour("BG/N,N/BG");
  rt.screen.writeWrapping(0, 0, std::string(ql::kRows * ql::kCols, kMediumShade),
                          rt.screen.standardAttr());
  rt.screen.sayEnhanced(0, 0, centred("Que-Lor ", ql::kCols));
  const std::string prompt = "Press any key";
  rt.screen.sayEnhanced(12, static_cast<int>((ql::kCols - prompt.size()) / 2), prompt);
  rt.waitKey();
  rt.screen.resetColour();
  rt.screen.clearAll();
  rt.screen.setCursorVisible(true);
  rt.show();
}

}  // namespace

int main() {
  int signal = 0;
  try {
    ql::TerminalSession terminal;
    ql::Runtime rt(terminal.backend());
    showTitleScreen(rt);
  } catch (const ql::Shutdown& s) {
    signal = s.signal;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quelor: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "quelor: unexpected failure\n");
    return 1;
  }
  if (signal != 0) ql::terminal::exitBySignal(signal);
  return 0;
}
