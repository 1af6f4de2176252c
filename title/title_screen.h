// The title screen the program opens with, shown until a key.
#pragma once

#include "platform/console.h"

namespace ql {

// The title picture file, in the working directory.
inline constexpr const char* kTitlePictureFile = "quelor.cga";

// The picture in graphics mode; the saved text screen instead on a display without
// colours, when `textOnly` (the /M switch), or when the picture cannot be shown.
void showTitle(Console& console, bool textOnly);

}  // namespace ql
