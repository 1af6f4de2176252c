#include "views/emergency_banner.h"

#include "toolkit/text_layout.h"

namespace ql {

namespace {
// The banner's text with a blank either side, centred across the screen.
constexpr int kBannerWidth = 55;
}  // namespace

EmergencyBanner::EmergencyBanner(Screen& screen, const ColourScheme& scheme, bool shown)
    : screen_(screen), shown_(shown) {
  if (!shown_) return;
  row_ = screen_.save(kBannerRow, 0, kBannerRow, kCols - 1);
  const std::string text = centred(kEmergencyBanner, kBannerWidth);
  screen_.write(kBannerRow, (kCols - static_cast<int>(text.size())) / 2, text,
                scheme.alert.attribute());
}

EmergencyBanner::~EmergencyBanner() {
  if (shown_) screen_.restore(kBannerRow, 0, kBannerRow, kCols - 1, row_);
}

}  // namespace ql
