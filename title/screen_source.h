// The source of the text title: the screen as it should look, in a UTF-8 text file of
// 25 lines (each at most 80 characters, padded with blanks, every character one that
// code page 437 has), and a parallel colour map:
//
//   # a comment
//   K = PAIR        the key character K stands for the colour pair PAIR ("GR+/B")
//   map             then exactly 25 lines of exactly 80 keys, one per screen cell
#pragma once

#include <string>
#include <string_view>

#include "db/status.h"

namespace ql::title {

// Builds the 4000-byte screen image (character, then attribute, per cell, row by row).
// The names only label the messages.
db::Status buildScreenImage(std::string_view screenText, const std::string& screenName,
                            std::string_view colourText, const std::string& colourName,
                            std::string& image);

}  // namespace ql::title
