#include "title/graphics_title.h"

#include <climits>
#include <cmath>
#include <string>

namespace ql {

namespace {

// The key wait of the picture: 0 when no key came.
int waitForKey(Console& console, double seconds) {
  if (seconds == 0) return console.waitKey();
  const double ms = std::ceil(seconds * 1000.0);  // a wait is never shortened to none
  return console.pollKey(ms >= INT_MAX ? INT_MAX : static_cast<int>(ms));
}

}  // namespace

int showGraphicsTitle(Console& console, std::string_view pictureFile, int displayType,
                      double waitSeconds, bool backToText) {
  // Without pixels the picture could only be drawn in the 80 x 25 cells, one dot of two per
  // cell for 4 x 4 of its pixels: its shapes survive, its lettering (the smaller lines and
  // "Press any key to continue") does not.  The text title says it all there.
  pcx::PictureKit kit(console, pcx::WithoutPixels::Refuse);
  return showGraphicsTitle(console, kit, pictureFile, displayType, waitSeconds, backToText);
}

int showGraphicsTitle(Console& console, pcx::PictureKit& kit, std::string_view pictureFile,
                      int displayType, double waitSeconds, bool backToText) {
  std::string palette(pcx::kPaletteBufferSize, ' ');
  // Strictly in order; the first failure ends it, back in text mode.
  if (kit.setDisplayType(displayType) != pcx::kSuccess ||
      kit.setMode(pcx::kModeGraphic) != pcx::kSuccess ||
      kit.readPalette(displayType, pictureFile, palette) != pcx::kSuccess ||
      kit.setPalette(palette) != pcx::kSuccess ||
      kit.drawFile(pictureFile, 0, 0, 0) != pcx::kSuccess) {
    kit.setMode(pcx::kModeText);
    return -1;
  }
  int key = 0;
  if (waitSeconds >= 0) key = waitForKey(console, waitSeconds);
  if (backToText) kit.setMode(pcx::kModeText);
  return key != 0 ? 1 : 0;
}

}  // namespace ql
