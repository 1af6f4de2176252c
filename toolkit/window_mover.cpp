#include "toolkit/window_mover.h"

#include <algorithm>

#include "platform/keys.h"
#include "toolkit/attribute_paint.h"
#include "toolkit/tone.h"

namespace ql {

namespace {

constexpr const char* kModeTitle = " Move / Resize ";
constexpr const char* kModeKeys = "\x1B\x18\x19\x1A PgU PgD Home End Enter";
constexpr ColourPair kModeTitleColour = "W+/N*"_pair;
constexpr int kBeepHz = 220;
// The list under the window needs two lines to page at all.
constexpr int kMinListLines = 2;
// A shrink lowers the top row only while the window keeps eight rows, frame included.
constexpr int kShrinkMinSpan = 8;

class Mover {
 public:
  Mover(Console& console, WindowPlace& place, const std::string& screenUnder,
        const MoverLooks& looks)
      : console_(console), place_(place), screenUnder_(screenUnder), looks_(looks) {}

  void labels(bool clearFooter) {
    Screen& s = console_.screen;
    const Rect& f = place_.frame;
    const int wide = place_.innerWidth();
    s.write(f.bottom - 2, f.left + 1 + (wide - 15) / 2, kModeTitle, kModeTitleColour.attribute());
    s.setColour(looks_.colour);
    if (clearFooter) s.clear(f.bottom - 1, f.left + 1, f.bottom - 1, f.right - 1);
    s.say(f.bottom - 1, f.left + 1 + (wide - 27) / 2, kModeKeys);
  }

  void run() {
    labels(true);
    for (;;) {
      const int k = console_.waitKey();
      Rect& f = place_.frame;
      const std::string image = console_.screen.save(f.top, f.left, f.bottom, f.right);
      const int maxLeft = f.right - place_.minInnerWidth + 1;
      bool refused = false;
      switch (k) {
        case key::kEsc:
        case key::kEnter:
          if (looks_.shadow && f.right < kCols - 1 && f.bottom < kRows - 1)
            paintShadow(console_.screen, f);
          return;
        case key::kUp:
          refused = f.top <= 0;
          if (!refused) moveBy(-1, 0, image);
          break;
        case key::kDown:
          refused = f.bottom >= kRows - 1;
          if (!refused) moveBy(1, 0, image);
          break;
        case key::kLeft:
          refused = f.left <= 0;
          if (!refused) moveBy(0, -1, image);
          break;
        case key::kRight:
          refused = f.right >= kCols - 1;
          if (!refused) moveBy(0, 1, image);
          break;
        case key::kPgUp:  // grow up and to the left
          refused = f.top <= 0 && f.left <= 0;
          if (!refused)
            resizeTo({f.top > 0 ? f.top - 1 : f.top, f.left > 0 ? std::max(f.left - 3, 0) : f.left,
                      f.bottom, f.right});
          break;
        case key::kPgDn: {  // shrink from the top and the left
          // The top comes down only while the window stays eight rows tall and the list
          // keeps the lines it needs to page.
          const bool lowerTop = f.top <= f.bottom - kShrinkMinSpan &&
                                listLinesFor(f.top + 1, f.bottom) >= kMinListLines;
          const bool narrow = f.left < maxLeft;
          refused = !lowerTop && !narrow;
          if (!refused) {
            resizeTo({lowerTop ? f.top + 1 : f.top, narrow ? std::min(f.left + 3, maxLeft) : f.left,
                      f.bottom, f.right});
            place_.zoomed = false;
          }
          break;
        }
        case key::kHome:  // zoom to the whole screen
          refused = place_.zoomed;
          if (!refused) {
            place_.zoomed = true;
            place_.beforeZoom = f;
            resizeTo({0, 0, kRows - 1, kCols - 1});
          }
          break;
        case key::kEnd:  // back from the zoom, or to the first place
          if (place_.zoomed) {
            place_.zoomed = false;
            resizeTo(place_.beforeZoom);
          } else if (!(f == place_.first)) {
            resizeTo(place_.first);
          } else {
            refused = true;
          }
          break;
        default:
          break;
      }
      if (refused) beep();
    }
  }

 private:
  void beep() {
    console_.tone(kBeepHz, kToneTickMs);
    console_.keyboard.clear();
  }

  void moveBy(int rows, int cols, const std::string& image) {
    console_.screen.restoreImage(screenUnder_);
    Rect& f = place_.frame;
    f = {f.top + rows, f.left + cols, f.bottom + rows, f.right + cols};
    console_.screen.restore(f.top, f.left, f.bottom, f.right, image);
  }

  void resizeTo(Rect to) {
    console_.screen.restoreImage(screenUnder_);
    place_.frame = to;
    // The window drawn empty at its new size, with the mode's labels.
    console_.screen.clear(to.top, to.left, to.bottom, to.right);
    if (looks_.drawFrame) looks_.drawFrame();
    labels(false);  // the rectangle is blank already
  }

  // Lines the list would get between rows top and bottom: the rows inside the frame
  // above the divider and footer, less the heading's two.
  int listLinesFor(int top, int bottom) const {
    return (bottom - 3) - (top + 1) + 1 - (looks_.heading ? 2 : 0);
  }

  Console& console_;
  WindowPlace& place_;
  const std::string& screenUnder_;
  const MoverLooks& looks_;
};

}  // namespace

void moveAndResize(Console& console, WindowPlace& place, const std::string& screenUnder,
                   const MoverLooks& looks) {
  Mover(console, place, screenUnder, looks).run();
}

}  // namespace ql
