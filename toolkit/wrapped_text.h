// Texts word-wrapped to a width (help topics, message boxes), shown without editing.
//
// Wrapping rules: hard line breaks (CR LF, a lone LF or a lone CR) are kept; the soft
// break a memo editor inserts when it wraps (0x8D 0x0A) counts as a blank; tabs
// advance to the next multiple of 4 columns.  A line breaks at the last blank that
// lets it fit (the blanks at the break are dropped); a word longer than the width is
// cut at the width.  Leading blanks of a hard line are kept, so centred texts stay
// centred.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace ql {

constexpr int kWrapWidth = 78;
constexpr int kWrapTabWidth = 4;

// Every line of `text` wrapped to `width` (unpadded).  A width below 1 gives none.
std::vector<std::string> wrapText(std::string_view text, int width = kWrapWidth);

// Line n (from 1) of `text` wrapped to `width`, padded with blanks to `width`; blanks
// for a line beyond the text.
std::string wrappedLine(std::string_view text, int n, int width = kWrapWidth);

// Shows `text` wrapped to the rectangle's width in its rows, in the standard pair of the current
// colour: every row of the rectangle is written (lines padded with blanks, rows past the text
// blank) and nothing outside it.  Lines beyond the last row are not shown.
void showWrappedText(Screen& screen, Rect area, std::string_view text);

}  // namespace ql
