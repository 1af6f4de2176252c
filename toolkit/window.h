// A framed window on the screen.  Opening one saves the screen under it (and under its
// shadow), clears it in the window's colour (at once, or growing from the centre),
// draws the frame and a centred title, sounds a tone and paints a drop shadow; the
// colour of the window is left in effect and the cursor inside its top-left corner,
// ready for writing.  The window puts the saved screen back when it is closed or goes
// out of scope, unless it was kept.  Windows nest: close them in the reverse order of
// opening.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "toolkit/animation.h"
#include "toolkit/frame_style.h"
#include "toolkit/tone.h"

namespace ql {

struct WindowOptions {
  ColourSetting colour;  // its pairs replace those in effect; none given: the one in effect
  Frame frame = Frame::Single;
  Animation animation = Animation::None;
  bool shadow = false;  // drawn only when the window ends above row 24 and left of column 79
  Tone tone = kSilent;  // sounded once the window is drawn
  std::string title;    // cut to the interior width - 2, centred in the top line
};

class Window {
 public:
  // `frame`: the outer corners, on which the frame lies.  Corners far off the screen
  // are taken as lying just as far off it at +-200.
  Window(Console& console, Rect frame, const WindowOptions& options = {});
  ~Window();
  Window(Window&& other) noexcept;
  Window& operator=(Window&&) = delete;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Puts the saved screen back (shrinking with `animation`), then sounds `tone`.  The
  // screen is then exactly as it was under the window when it opened.  The colour
  // setting and the cursor are not changed.
  void close(Animation animation = Animation::None, Tone tone = kSilent);
  // Leaves the window on the screen for good: nothing will be put back.
  void keep() { open_ = false; }

  bool isOpen() const { return open_; }
  Rect frame() const { return frame_; }
  // The part of the screen the window saved: the window and its shadow, on the screen.
  Rect savedArea() const { return saved_; }
  const std::string& savedImage() const { return image_; }

 private:
  Console* console_;
  Rect frame_;
  Rect saved_;
  std::string image_;
  bool open_ = true;
};

// Draws the outline of `frame` in `style` (nothing for Frame::None) and `title`
// bracketed in its top line, in the standard colour.
void drawFrame(Screen& screen, Rect frame, Frame style, std::string_view title = {});
// The title alone: cut to the interior width - 2, centred, bracketed by the style's
// title pieces (blanks without a frame).  An empty title draws nothing.
void drawTitle(Screen& screen, Rect frame, Frame style, std::string_view title);

// Keeps a coordinate within reach of the screen: anything far beyond the 80 x 25
// screen is just as far off it at -200 or 200, where sums of coordinates cannot
// overflow and a saved area stays small.
int screenCoordinate(int v);
Rect onScreenReach(Rect r);

}  // namespace ql
