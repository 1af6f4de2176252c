// The picture kit: graphics mode for the title picture on today's terminals, behind the
// five operations the program's title step calls.  Only the CGA 320 x 200, 4-colour
// display type is known.
//
// Graphics mode keeps the text screen aside and shows a 320 x 200 pixel display: drawn
// as coloured symbols into the screen model (so it shows in every terminal and can be
// tested as text), and, where the terminal speaks sixel or kitty, also sent as pixels
// over those symbols.  Back in text mode the screen model, cursor included, is exactly
// what it was before graphics mode.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/pcx/pcx_format.h"

namespace ql::pcx {

// Results of the operations (the kit's numbering).
constexpr int kSuccess = 0;
constexpr int kErrOpen = -1;         // the file cannot be opened
constexpr int kErrBufferSmall = -2;  // the palette buffer is shorter than 768 bytes
constexpr int kErrRead = -3;         // the file cannot be read or its picture is damaged
constexpr int kErrNotPcx = -5;       // the first byte is not 10
constexpr int kErrDisplay = -6;      // unknown display type, or none selected
constexpr int kErrMode = -7;         // a mode other than text or graphics
constexpr int kErrPage = -8;         // the CGA mode has one display page, 0
constexpr int kErrNoGraphics = -11;  // drawing outside graphics mode; no graphics here

constexpr int kModeText = 0;
constexpr int kModeGraphic = 1;
constexpr int kDisplayCga4 = 0;
constexpr size_t kPaletteBufferSize = 768;  // 256 x (R, G, B), 8 bits each
constexpr int kDisplayWidth = 320;
constexpr int kDisplayHeight = 200;
// Bigger files are refused unread (a picture of the largest accepted size is smaller).
constexpr size_t kMaxPictureFile = 64u << 20;

// What graphics mode means on a terminal without a pixel protocol: the picture drawn in
// the cells alone, or no graphics mode at all (setMode answers kErrNoGraphics, so a
// caller falls back to its text picture).
enum class WithoutPixels { DrawCells, Refuse };

class PictureKit {
 public:
  // REQUIRES: console outlives the kit.
  explicit PictureKit(Console& console, WithoutPixels withoutPixels = WithoutPixels::DrawCells);
  // Returns to text mode if still in graphics mode, so the text screen comes back on
  // every way out (a Shutdown thrown out of a key wait included).
  ~PictureKit();
  PictureKit(const PictureKit&) = delete;
  PictureKit& operator=(const PictureKit&) = delete;

  // Selects the display type for what follows.  kErrDisplay for anything but kDisplayCga4.
  int setDisplayType(int displayType);
  // kModeGraphic: enters graphics mode (if not in it): the text screen and cursor are
  // kept aside, the display is cleared to black, the palette is the adapter's default.
  // kErrNoGraphics, with nothing changed, where the terminal has no pixel protocol and
  // the kit was made with WithoutPixels::Refuse.
  // kModeText: leaves graphics mode, putting the text screen back; nothing in text mode.
  int setMode(int mode);
  // Writes the picture's colours into the first entries of `palette` (3 bytes each).
  int readPalette(int displayType, std::string_view file, std::string& palette);
  // Sets the display's colours from the 256 entries of `palette`; they show from the next
  // drawing on (redrawing at once would send a pixel picture twice).
  int setPalette(std::string_view palette);
  // Decodes `file` and draws it with its top-left corner at pixel (x, y) of page 0,
  // clipped to the display, and shows the display.
  int drawFile(std::string_view file, int x, int y, int page);

  bool graphicsMode() const { return graphics_; }

 private:
  void leaveGraphics();
  void showDisplay();

  Console& console_;
  WithoutPixels withoutPixels_;
  int display_ = -1;
  bool graphics_ = false;
  std::string savedText_;
  bool savedCursorOn_ = true;
  int savedRow_ = 0, savedCol_ = 0;
  Backend::PixelProtocol sentPixels_ = Backend::PixelProtocol::None;
  std::vector<uint8_t> pixels_;
  std::array<Rgb, 256> palette_{};
};

}  // namespace ql::pcx
