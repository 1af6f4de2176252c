// The one-line banner under a window that shows a sign needing a veterinarian now.
#pragma once

#include <string>

#include "colours/colour_scheme.h"
#include "platform/screen.h"

namespace ql {

inline constexpr const char* kEmergencyBanner =
    "One or more of these signs needs a veterinarian now";
inline constexpr int kBannerRow = 22;

// Shows the banner on row 22, centred, in the scheme's alert colour, for as long as it
// lives; the row comes back then.  Shows nothing when `shown` is
// false.  The banner is written in its own colour: the colour setting is untouched.
class EmergencyBanner {
 public:
  EmergencyBanner(Screen& screen, const ColourScheme& scheme, bool shown);
  ~EmergencyBanner();
  EmergencyBanner(const EmergencyBanner&) = delete;
  EmergencyBanner& operator=(const EmergencyBanner&) = delete;

 private:
  Screen& screen_;
  bool shown_;
  std::string row_;
};

}  // namespace ql
