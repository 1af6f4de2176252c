#include "title/title_screen.h"

#include "title/graphics_title.h"
#include "title/text_title.h"

namespace ql {

void showTitle(Console& console, bool textOnly) {
  bool keyCame = false;
  // A picture that cannot be shown gives way to the text title, which says it all.
  if (!textOnly && console.colourCapable() &&
      showGraphicsTitle(console, kTitlePictureFile, pcx::kDisplayCga4, 0, true, keyCame).ok())
    return;
  // A missing or unreadable text screen leaves the screen as it is: the key still ends
  // the title.
  if (!showTextTitle(console)) console.show();
  console.waitKey();
}

}  // namespace ql
