#include "colours/backdrop.h"

#include <string>

#include "toolkit/text_layout.h"

namespace ql {

namespace {
constexpr char kMediumShade = '\xB1';
constexpr const char* kProgramName = "Que-Lor ";
}  // namespace

void paintBackdrop(Screen& screen, Rect area) {
  const std::string tiles(static_cast<size_t>(area.width()), kMediumShade);
  for (int row = area.top; row <= area.bottom; ++row) screen.say(row, area.left, tiles);
  screen.sayEnhanced(area.top, area.left, centred(kProgramName, area.width()));
  if (area == Rect{0, 0, kRows - 1, kCols - 1})
    screen.setSurround({static_cast<uint8_t>(kMediumShade), screen.standardAttr()});
}

}  // namespace ql
