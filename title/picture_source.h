// The source of the graphics title: a small text file of drawing directives, so the
// picture is made the same way every time and can be reviewed and changed as text.
//
//   # a comment; blank lines are ignored
//   background N            colour 0-15 shown for pixel value 0
//   palette N               0: green, red, brown   1: cyan, magenta, grey
//   bright yes|no           the intense form of the palette
//   rect X Y W H C          fill a rectangle with colour C (0-3)
//   bitmap X Y S W H        the next H lines hold W pixels each, drawn from X, Y with
//                           every pixel S x S; "0"-"3" are colours, "." leaves the
//                           picture as it is
//   text X Y S C words...   the words after the colour, in the built-in font at scale S
//
// Later directives draw over earlier ones.  Anything that would fall outside the
// 320 x 200 picture is an error, so nothing is cut without notice.
#pragma once

#include <string>
#include <string_view>

#include "db/status.h"
#include "title/cga_pcx.h"

namespace ql::title {

// Draws `source` into `picture` (which starts all background).  `name` only labels
// the messages ("picture.txt:12: ...").
db::Status drawPictureSource(std::string_view source, const std::string& name, CgaPicture& picture);

}  // namespace ql::title
