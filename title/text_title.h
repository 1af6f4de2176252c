// The text title: a saved 80 x 25 screen image put back on the screen.
#pragma once

#include <string>

#include "platform/console.h"

namespace ql {

// The image file, in the working directory: 4000 bytes, character and attribute byte
// of each cell, row by row from the top-left corner.
inline constexpr const char* kTextTitleFile = "quelor.bin";

// Puts the image in `path` onto rows 0-24, columns 0-79 and shows it.  A file longer
// than 4000 bytes gives its first 4000; a shorter one shows what it has, and the cells
// it does not reach are blank (light grey on black; a lone last character byte gets
// that attribute).  A file that cannot be read changes nothing and gives false.
// The caller waits for the key that ends the title.
bool showTextTitle(Console& console, const std::string& path = kTextTitleFile);

}  // namespace ql
