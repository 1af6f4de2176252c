#include "title/showpcx.h"

#include <climits>
#include <cmath>
#include <string>

namespace ql {

namespace {

// The key wait of the picture: 0 when no key came.
int waitForKey(Runtime& rt, double seconds) {
  if (seconds == 0) return rt.waitKey();
  const double ms = std::ceil(seconds * 1000.0);  // a wait is never shortened to none
  return rt.inkey(ms >= INT_MAX ? INT_MAX : static_cast<int>(ms));
}

}  // namespace

int SHOWPCX(Runtime& rt, std::string_view pcximage, int pcxtype, double wait, bool textmode) {
  pcx::PictureKit kit(rt);
  return SHOWPCX(rt, kit, pcximage, pcxtype, wait, textmode);
}

int SHOWPCX(Runtime& rt, pcx::PictureKit& kit, std::string_view pcximage, int pcxtype, double wait,
            bool textmode) {
  std::string pcxpal(pcx::kPaletteBufferSize, ' ');
  // Strictly in order; the first failure ends it, back in text mode.
  if (kit.PCXSD(pcxtype) != pcx::kSuccess || kit.PCXSM(pcx::kModeGraphic) != pcx::kSuccess ||
      kit.PCXGFP(pcxtype, pcximage, pcxpal) != pcx::kSuccess ||
      kit.PCXSDP(pcxpal) != pcx::kSuccess || kit.PCXFD(pcximage, 0, 0, 0) != pcx::kSuccess) {
    kit.PCXSM(pcx::kModeText);
    return -1;
  }
  int key = 0;
  if (wait >= 0) key = waitForKey(rt, wait);
  if (textmode) kit.PCXSM(pcx::kModeText);
  return key != 0 ? 1 : 0;
}

}  // namespace ql
