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

// What one of the picture kit's answers (its own numbering, as the kit it stands in for
// gave them) means for `file`.
db::Status kitAnswer(int answer, std::string_view file) {
  const std::string name(file);
  switch (answer) {
    case pcx::kSuccess:
      return db::Status::Ok();
    case pcx::kErrOpen:
      return db::Status::NotFound(name + ": cannot be opened");
    case pcx::kErrRead:
      return db::Status::Corruption(name + ": cannot be read, or its picture is damaged");
    case pcx::kErrNotPcx:
      return db::Status::Corruption(name + ": is no PCX picture");
    case pcx::kErrNoGraphics:
      return db::Status::Invalid("the terminal shows no pixel graphics");
    default:
      return db::Status::Invalid(name + ": the picture kit refused it (" + std::to_string(answer) +
                                 ")");
  }
}

}  // namespace

db::Status showGraphicsTitle(Console& console, std::string_view pictureFile, int displayType,
                             double waitSeconds, bool backToText, bool& keyCame) {
  // Without pixels the picture could only be drawn in the 80 x 25 cells, one dot of two per
  // cell for 4 x 4 of its pixels: its shapes survive, its lettering (the smaller lines and
  // "Press any key to continue") does not.  The text title says it all there.
  pcx::PictureKit kit(console, pcx::WithoutPixels::Refuse);
  return showGraphicsTitle(console, kit, pictureFile, displayType, waitSeconds, backToText,
                           keyCame);
}

db::Status showGraphicsTitle(Console& console, pcx::PictureKit& kit, std::string_view pictureFile,
                             int displayType, double waitSeconds, bool backToText, bool& keyCame) {
  keyCame = false;
  std::string palette(pcx::kPaletteBufferSize, ' ');
  // Strictly in order; the first failure ends it, back in text mode.
  int answer = kit.setDisplayType(displayType);
  if (answer == pcx::kSuccess) answer = kit.setMode(pcx::kModeGraphic);
  if (answer == pcx::kSuccess) answer = kit.readPalette(displayType, pictureFile, palette);
  if (answer == pcx::kSuccess) answer = kit.setPalette(palette);
  if (answer == pcx::kSuccess) answer = kit.drawFile(pictureFile, 0, 0, 0);
  if (answer != pcx::kSuccess) {
    kit.setMode(pcx::kModeText);
    return kitAnswer(answer, pictureFile);
  }
  if (waitSeconds >= 0) keyCame = waitForKey(console, waitSeconds) != 0;
  if (backToText) kit.setMode(pcx::kModeText);
  return db::Status::Ok();
}

}  // namespace ql
