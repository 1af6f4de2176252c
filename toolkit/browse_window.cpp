#include "toolkit/browse_window.h"

#include <algorithm>

#include "platform/keys.h"
#include "toolkit/restore_guards.h"
#include "toolkit/window_mover.h"

namespace ql {

namespace {

// The key names a footer can hold, the window's own included.
constexpr size_t kHintSlots = 37;
constexpr const char* kMore = "M)ore";
// A line takes names while "M)ore" and its blanks still fit after them.
constexpr int kMoreRoom = 7;

bool isBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The whole screen as it was at entry, put back on the way out when asked for.
class ScreenRestore {
 public:
  ScreenRestore(Screen& screen, const std::string& image, bool enabled)
      : screen_(screen), image_(image), enabled_(enabled) {}
  ~ScreenRestore() {
    if (enabled_) screen_.restoreImage(image_);
  }
  ScreenRestore(const ScreenRestore&) = delete;
  ScreenRestore& operator=(const ScreenRestore&) = delete;

 private:
  Screen& screen_;
  const std::string& image_;
  bool enabled_;
};

class BrowseWindowRun {
 public:
  BrowseWindowRun(Console& console, RecordCursor& records, Rect frame, const BrowseLine& line,
                  const BrowseWindowOptions& options, const std::string& screenUnder)
      : console_(console),
        records_(records),
        line_(line),
        options_(options),
        screenUnder_(screenUnder) {
    // Only the first two pairs count: the list's highlight always shows in the enhanced
    // pair.
    colour_ = (options.colour.empty() ? console.screen.colour() : options.colour).firstTwo();
    place_.frame = place_.first = place_.beforeZoom = frame;
    place_.minInnerWidth = place_.innerWidth();

    std::vector<std::string> names = {"\x19\x18", "PgU", "PgD", "^PgU", "^PgD"};
    if (options.movable) names.emplace_back("Alt-M");
    names.emplace_back("Esc");
    for (const std::string& hint : options.hints) {
      if (names.size() >= kHintSlots) break;
      names.push_back(hint);
    }
    footer_ = footerLines(names, place_.innerWidth(), options.moreHints);
  }

  db::Status run() {
    Animation animation = options_.animation;
    Tone tone = options_.tone;
    const Rect& f = place_.frame;
    for (;;) {
      moveRequested_ = false;
      const bool shadow = options_.shadow && f.bottom < kRows - 1 && f.right < kCols - 1;
      // The window is taken down with the whole screen when the list ends.
      Window(console_, f, {colour_, options_.frame, animation, shadow, tone, options_.title})
          .keep();
      // Later redraws after a move are instant and silent.
      animation = Animation::None;
      tone = kSilent;
      drawFrameAndDivider();
      showFooter();
      console_.keyboard.clear();

      RecordBrowserOptions list;
      list.heading = options_.heading;
      list.range = options_.range;
      list.onKey = [this](const BrowseEvent& e) { return answer(e); };
      list.lineColour = options_.lineColour;
      const db::Status st = browseRecords(console_, records_,
                                          {f.top + 1 + options_.rowsAbove, f.left + 1,
                                           f.bottom - 3 - options_.rowsBelow, f.right - 1},
                                          line_, list);
      if (!st.ok() || !moveRequested_) return st;
      const MoverLooks looks{colour_, options_.shadow, !isBlank(options_.heading),
                             [this] { drawFrameAndDivider(); }};
      moveAndResize(console_, place_, screenUnder_, looks);
    }
  }

 private:
  void drawFrameAndDivider() {
    Screen& s = console_.screen;
    const Rect& f = place_.frame;
    if (const FrameStyle* style = frameStyle(options_.frame)) {
      s.box(f.top, f.left, f.bottom, f.right, style->outline, s.standardAttr());
      std::string divider(1, style->divider[0]);
      divider.append(static_cast<size_t>(std::max(place_.innerWidth(), 0)), style->divider[1]);
      divider += style->divider[2];
      s.write(f.bottom - 2, f.left, divider, s.standardAttr());
    }
    drawTitle(s, f, options_.frame, options_.title);
  }

  void showFooter() {
    Screen& s = console_.screen;
    const Rect& f = place_.frame;
    const int wide = place_.innerWidth();
    const std::string& text = footer_[footerShown_];
    const int len = static_cast<int>(text.size());
    s.clear(f.bottom - 1, f.left + 1, f.bottom - 1, f.right - 1);
    // A line wider than a narrowed window starts at its left edge and is cut at its
    // right edge, so that the frame stays whole.
    if (len > wide)
      s.say(f.bottom - 1, f.left + 1, text.substr(0, static_cast<size_t>(std::max(wide, 0))));
    else
      s.say(f.bottom - 1, f.left + 1 + (wide - len) / 2, text);
  }

  BrowseAnswer callHandler(int key) {
    if (!options_.onKey) return BrowseAnswer::Resume;
    ColourGuard colour(console_.screen);
    return options_.onKey(key);
  }

  // The window's part of the list's key protocol.
  BrowseAnswer answer(const BrowseEvent& e) {
    if (e.status == BrowseStatus::Idle)
      return options_.callWhenIdle ? callHandler(0) : BrowseAnswer::Resume;
    if (e.key == key::kAltM) {
      if (!options_.movable) return BrowseAnswer::Resume;
      moveRequested_ = true;
      return BrowseAnswer::Terminate;
    }
    if (e.key == key::kEsc) return BrowseAnswer::Terminate;
    if (footer_.size() > 1 && (e.key == 'M' || e.key == 'm')) {
      footerShown_ = (footerShown_ + 1) % footer_.size();
      showFooter();
      return BrowseAnswer::Resume;
    }
    return callHandler(e.key);
  }

  Console& console_;
  RecordCursor& records_;
  const BrowseLine& line_;
  const BrowseWindowOptions& options_;
  const std::string& screenUnder_;  // the whole screen before the window opened
  ColourSetting colour_;
  WindowPlace place_;
  std::vector<std::string> footer_;
  size_t footerShown_ = 0;
  bool moveRequested_ = false;
};

}  // namespace

std::vector<std::string> footerLines(const std::vector<std::string>& hints, int innerWidth,
                                     const std::vector<std::string>& moreHints) {
  std::vector<std::string> lines(1);
  int used = 0;
  size_t i = 0;
  auto add = [&](const std::string& name, bool newLine) {
    const int len = static_cast<int>(name.size());
    if (newLine || used + len + kMoreRoom > innerWidth) {
      lines.back() += kMore;
      lines.emplace_back();
      used = 0;
    }
    lines.back() += name + " ";
    used += len + 1;
  };
  for (; i < hints.size() && i < kHintSlots; ++i) {
    if (isBlank(hints[i])) break;
    add(hints[i], false);
  }
  bool first = true;
  for (const std::string& name : moreHints) {
    if (isBlank(name)) break;
    add(name, first);
    first = false;
  }
  // Only a footer filled to its last slot has no end to mark.
  if (i < kHintSlots && lines.size() > 1) lines.back() += kMore;
  return lines;
}

db::Status runBrowseWindow(Console& console, db::Database& db, db::WorkArea& table, Rect frame,
                           const BrowseLine& line, const BrowseWindowOptions& options) {
  TableCursor records(db, table);
  return runBrowseWindow(console, records, frame, line, options);
}

db::Status runBrowseWindow(Console& console, RecordCursor& records, Rect frame,
                           const BrowseLine& line, const BrowseWindowOptions& options) {
  Screen& screen = console.screen;
  // Saved before anything changes, put back in the reverse order on every way out.
  const std::string screenUnder = screen.save(0, 0, kRows - 1, kCols - 1);
  ScreenRestore restore(screen, screenUnder, options.restoreScreen);
  CursorPositionGuard cursorAt(screen);
  CursorStateGuard cursor(screen);
  ColourGuard colour(screen);

  BrowseWindowRun run(console, records, frame, line, options, screenUnder);
  screen.setCursorVisible(false);
  return run.run();
}

}  // namespace ql
