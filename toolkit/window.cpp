#include "toolkit/window.h"

#include <algorithm>
#include <utility>

#include "toolkit/attribute_paint.h"

namespace ql {

namespace {
constexpr int kCoordinateLimit = 200;
}  // namespace

int screenCoordinate(int v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

Rect onScreenReach(Rect r) {
  return {screenCoordinate(r.top), screenCoordinate(r.left), screenCoordinate(r.bottom),
          screenCoordinate(r.right)};
}

void drawFrame(Screen& screen, Rect f, Frame style, std::string_view title) {
  if (const FrameStyle* frame = frameStyle(style))
    screen.box(f.top, f.left, f.bottom, f.right, frame->outline, screen.standardAttr());
  drawTitle(screen, f, style, title);
}

void drawTitle(Screen& screen, Rect f, Frame style, std::string_view title) {
  if (title.empty()) return;
  const FrameStyle* frame = frameStyle(style);
  const int wide = f.right - f.left - 1;
  const std::string_view caption = title.substr(0, static_cast<size_t>(std::max(wide - 2, 0)));
  const int titleCol = f.left + (wide - static_cast<int>(caption.size())) / 2;
  std::string bracketed(1, frame ? frame->titleLeft : ' ');
  bracketed += caption;
  bracketed += frame ? frame->titleRight : ' ';
  screen.say(f.top, titleCol, bracketed);
}

Window::Window(Console& console, Rect frame, const WindowOptions& options)
    : console_(&console), frame_(onScreenReach(frame)) {
  Screen& screen = console.screen;
  const Rect& f = frame_;

  // A shadow that would fall off the screen is left out, and its cells are not saved.
  const bool drawShadow = options.shadow && f.bottom < kRows - 1 && f.right < kCols - 1;
  // Only the screen can be saved: a window reaching off it saves its part on it.
  saved_ = {std::clamp(f.top, 0, kRows - 1), std::clamp(f.left, 0, kCols - 1),
            std::clamp(drawShadow ? f.bottom + 1 : f.bottom, 0, kRows - 1),
            std::clamp(drawShadow ? f.right + 1 : f.right, 0, kCols - 1)};
  image_ = screen.save(saved_.top, saved_.left, saved_.bottom, saved_.right);

  screen.setColour(options.colour);
  if (options.animation == Animation::None)
    screen.clear(f.top, f.left, f.bottom, f.right);
  else
    growWindow(console, f, options.animation);
  drawFrame(screen, f, options.frame, options.title);
  sound(console, options.tone);
  if (drawShadow) paintShadow(screen, f);
  screen.moveCursor(f.top + 1, f.left + 1);
}

Window::Window(Window&& other) noexcept
    : console_(other.console_),
      frame_(other.frame_),
      saved_(other.saved_),
      image_(std::move(other.image_)),
      open_(std::exchange(other.open_, false)) {}

Window::~Window() {
  if (open_) close();
}

void Window::close(Animation animation, Tone tone) {
  if (!open_) return;
  open_ = false;
  shrinkWindow(*console_, saved_, image_, animation);
  sound(*console_, tone);
}

}  // namespace ql
