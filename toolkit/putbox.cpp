#include "toolkit/putbox.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "toolkit/animation_pace.h"
#include "toolkit/default.h"
#include "toolkit/lpad0.h"
#include "toolkit/native/attrib.h"
#include "toolkit/tone.h"
#include "toolkit/whole_number.h"

namespace ql {

namespace {

struct FrameStyle {
  FrameChars chars;
  char leftConnector;
  char rightConnector;
};

// Styles 1 to 8; the frame characters run top-left, top, top-right, right,
// bottom-right, bottom, bottom-left, left.
const std::array<FrameStyle, 8> kFrameStyles = {{
    {kSingleFrame, '\xB4', '\xC3'},
    {kDoubleFrame, '\xB9', '\xCC'},
    {{0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC4, 0xD3, 0xBA}, '\xB6', '\xC7'},
    {{0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xCD, 0xD4, 0xB3}, '\xB5', '\xC6'},
    {{0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB}, ' ', ' '},
    {{0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0}, ' ', ' '},
    {{0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1}, ' ', ' '},
    {{0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2}, ' ', ' '},
}};

// The frame style of a border option, 0 for none (0 or any value but 1 to 8).
int frameStyleOf(double border) {
  for (int s = 1; s <= 8; ++s)
    if (border == s) return s;
  return 0;
}

// The animation mode of an exploding option: 0 none, 1 with pauses, 2 otherwise.
int animationModeOf(double exploding) {
  if (exploding == 0) return 0;
  return exploding == 1 ? 1 : 2;
}

struct Rect {
  int top, left, bottom, right;
  bool operator==(const Rect&) const = default;
};

// The part of a rectangle on the screen; nullopt-like empty when none.
bool clipToScreen(Rect& r) {
  r.top = std::max(r.top, 0);
  r.left = std::max(r.left, 0);
  r.bottom = std::min(r.bottom, kRows - 1);
  r.right = std::min(r.right, kCols - 1);
  return r.top <= r.bottom && r.left <= r.right;
}

std::string twoDigits(Runtime& rt, int n) { return LPAD0_(rt, std::to_string(n), 2); }

}  // namespace

void XPLODE(Runtime& rt, int tr, int lc, int br, int rc, int exploding) {
  tr = screenCoordinate(tr), lc = screenCoordinate(lc);
  br = screenCoordinate(br), rc = screenCoordinate(rc);
  const int high = br - tr - 1, wide = rc - lc - 1;
  int x = high / 2, y = wide / 2;

  // The rectangles the growth passes through, as far as they show on the screen; one
  // that looks like the previous one is no new frame.
  std::vector<Rect> frames;
  while (x != 0 || y != 0) {
    Rect r{tr + x, lc + y, br - x, rc - y};
    if (clipToScreen(r) && (frames.empty() || !(frames.back() == r))) frames.push_back(r);
    x = x > 0 ? x - 1 : 0;
    y = y > 0 ? y - 1 : 0;
  }

  AnimationPace pace(exploding, static_cast<double>(frames.size()));
  for (const Rect& r : frames) {
    rt.screen.clear(r.top, r.left, r.bottom, r.right);
    pace.frame(rt);
  }
  rt.screen.clear(tr, lc, br, rc);
}

std::string PUTBOX_(Runtime& rt, int tr, int lc, int br, int rc, const Value& kolor,
                    const Value& border, const Value& exploding, const Value& shadowed,
                    const Value& tone, const Value& title) {
  Screen& screen = rt.screen;
  tr = screenCoordinate(tr), lc = screenCoordinate(lc);
  br = screenCoordinate(br), rc = screenCoordinate(rc);
  const int wide = rc - lc - 1;
  const std::string colour = DEFAULT_(kolor, Value(screen.colour())).str();
  const int style = frameStyleOf(DEFAULT_(border, Value(1)).num());
  const int mode = animationModeOf(DEFAULT_(exploding, Value(0)).num());
  const bool shadow = DEFAULT_(shadowed, Value(false)).log();
  const Value toneOption = DEFAULT_(tone, Value(0));
  std::string caption = DEFAULT_(title, Value("")).str();
  const bool hasTitle = !caption.empty();
  if (hasTitle) caption = caption.substr(0, static_cast<size_t>(std::max(wide - 2, 0)));

  // A shadow that would fall off the screen is left out, and its cells are not saved.
  const bool drawShadow = shadow && br < kRows - 1 && rc < kCols - 1;
  // Only the screen can be saved: a window reaching off it saves its part on it, so
  // the handle's two-digit coordinates always hold and POPBOX_ restores exactly.
  const int savedTop = std::clamp(tr, 0, kRows - 1);
  const int savedLeft = std::clamp(lc, 0, kCols - 1);
  const int savedBottom = std::clamp(drawShadow ? br + 1 : br, 0, kRows - 1);
  const int savedRight = std::clamp(drawShadow ? rc + 1 : rc, 0, kCols - 1);
  const std::string image = screen.save(savedTop, savedLeft, savedBottom, savedRight);

  screen.setColour(colour);
  if (mode == 0)
    screen.clear(tr, lc, br, rc);
  else
    XPLODE(rt, tr, lc, br, rc, mode);

  const FrameStyle* frame = style > 0 ? &kFrameStyles[static_cast<size_t>(style - 1)] : nullptr;
  if (frame) screen.box(tr, lc, br, rc, frame->chars, screen.standardAttr());

  if (hasTitle) {
    const int titleCol = lc + (wide - static_cast<int>(caption.size())) / 2;
    const char left = frame ? frame->leftConnector : ' ';
    const char right = frame ? frame->rightConnector : ' ';
    screen.say(tr, titleCol, std::string(1, left) + caption + std::string(1, right));
  }

  soundToneOption(rt, toneOption);

  if (drawShadow) {
    ATTRIB_(rt, tr + 1, rc + 1, br, rc + 1, Value("N+"));
    ATTRIB_(rt, br + 1, lc + 2, br + 1, rc + 1, Value("N+"));
  }

  screen.moveCursor(tr + 1, lc + 1);
  return twoDigits(rt, savedTop) + twoDigits(rt, savedLeft) + twoDigits(rt, savedBottom) +
         twoDigits(rt, savedRight) + image;
}

}  // namespace ql
