#include "toolkit/record_browser.h"

#include <algorithm>

#include "platform/keys.h"
#include "toolkit/restore_guards.h"

namespace ql {

namespace {

// A turn of the wheel moves the highlight as this many arrow keys do.
constexpr int kWheelLines = 3;

bool isBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string fitted(std::string s, int width) {
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

// The pager's drawing on the screen: each line in the colour in effect.
class ScreenPage : public PageView {
 public:
  ScreenPage(Screen& screen, int left, int width, const BrowseLine& line,
             const BrowseLineColour& colour, const RecordCursor& cursor)
      : screen_(screen),
        left_(left),
        width_(width),
        line_(line),
        colour_(colour),
        cursor_(cursor) {}

  void drawRecord(int row, bool highlighted) override {
    // With no table to read (a handler closed it) every line is blank.
    const bool readable = cursor_.hasTable();
    std::string text = readable && line_ ? line_() : std::string();
    uint8_t a = attr(highlighted);
    if (!highlighted && readable && colour_) {
      if (const std::optional<ColourPair> pair = colour_()) a = pair->attribute();
    }
    screen_.write(row, left_, fitted(std::move(text), width_), a);
  }
  void drawEmptyBar(int row, bool highlighted) override {
    screen_.write(row, left_, std::string(static_cast<size_t>(width_), ' '), attr(highlighted));
  }
  void clearRows(int top, int bottom) override {
    screen_.clear(top, left_, bottom, left_ + width_ - 1);
  }
  void scrollRows(int top, int bottom, int rows) override {
    screen_.scroll(top, left_, bottom, left_ + width_ - 1, rows);
  }

 private:
  uint8_t attr(bool highlighted) const {
    return highlighted ? screen_.enhancedAttr() : screen_.standardAttr();
  }
  Screen& screen_;
  const int left_, width_;
  const BrowseLine& line_;
  const BrowseLineColour& colour_;
  const RecordCursor& cursor_;
};

// One run of the list: the pager, its key loop and the handler's protocol.
class BrowserRun {
 public:
  BrowserRun(Console& console, RecordCursor& cursor, RecordPager& pager, Rect area,
             const BrowseKeyHandler& onKey)
      : console_(console),
        cursor_(cursor),
        pager_(pager),
        area_(area),
        onKey_(onKey),
        colour_(console.screen.colour()),
        key_(console.lastKey()) {}

  // The first move of the records that failed; the list ends at once after it.
  db::Status run() {
    pager_.refresh(true);
    if (onKey_ && failure().ok()) {
      // The call before the first key does not repeat after a repaint.
      switch (callHandler(BrowseStatus::Idle)) {
        case BrowseAnswer::Terminate:
          pager_.redrawCurrent(false);
          return failure();
        case BrowseAnswer::Resume:
          note(cursor_.goTo(current_));
          pager_.redrawCurrent(true);
          break;
        case BrowseAnswer::Repaint:
          pager_.refresh(true);
          break;
      }
    }
    if (failure().ok()) keyLoop();
    return failure();
  }

 private:
  BrowseAnswer callHandler(BrowseStatus status) {
    current_ = cursor_.recno();
    const BrowseAnswer answer = onKey_({status, key_});
    console_.screen.setCursorVisible(false);
    console_.screen.setColour(colour_);
    return answer;
  }

  // True when the list ends.
  bool answerKey(BrowseStatus status) {
    for (;;) {
      switch (callHandler(status)) {
        case BrowseAnswer::Terminate:
          return true;
        case BrowseAnswer::Resume:
          note(cursor_.goTo(current_));
          pager_.redrawCurrent(true);
          return false;
        case BrowseAnswer::Repaint:
          pager_.refresh(true);
          status = BrowseStatus::Idle;
          break;
      }
    }
  }

  static BrowseStatus statusOf(PagerEdge edge) {
    switch (edge) {
      case PagerEdge::AtFirst:
        return BrowseStatus::AtFirst;
      case PagerEdge::AtLast:
        return BrowseStatus::AtLast;
      case PagerEdge::None:
        break;
    }
    return BrowseStatus::Idle;
  }

  void keyLoop() {
    for (;;) {
      const Input in = console_.waitInputServingHelp();
      if (in.mouse ? onMouse(*in.mouse) : onKey(in.key)) return;
      // What the list shows after a failed read is not to be trusted: it ends.
      if (!failure().ok()) return;
    }
  }

  void note(db::Status st) {
    if (failure_.ok() && !st.ok()) failure_ = std::move(st);
  }
  // The browser's own failed move, else the pager's.
  const db::Status& failure() const { return failure_.ok() ? pager_.status() : failure_; }

  // True when the list ends.
  bool onMouse(const MouseEvent& m) {
    switch (m.action) {
      case MouseEvent::Action::WheelUp:
      case MouseEvent::Action::WheelDown:
        for (int i = 0; i < kWheelLines; ++i)
          if (onKey(m.action == MouseEvent::Action::WheelUp ? key::kUp : key::kDown)) return true;
        return false;
      case MouseEvent::Action::Click:
      case MouseEvent::Action::DoubleClick:
        break;
    }
    if (m.col < area_.left || m.col > area_.right || !pager_.moveToRow(m.row)) return false;
    if (m.action == MouseEvent::Action::DoubleClick) return onKey(key::kEnter);
    key_ = key::kNone;
    return endsAfter(BrowseStatus::Idle);
  }

  // True when the list ends.
  bool onKey(int k) {
    key_ = k;
    BrowseStatus status = BrowseStatus::Idle;
    switch (pager_.empty() ? key::kNone : k) {
      case key::kDown:
        status = statusOf(pager_.down());
        break;
      case key::kUp:
        status = statusOf(pager_.up());
        break;
      case key::kPgDn:
        pager_.pageDown();
        break;
      case key::kPgUp:
        pager_.pageUp();
        break;
      case key::kCtrlPgDn:
        pager_.lastPage();
        break;
      case key::kCtrlPgUp:
        pager_.firstPage();
        break;
      default:
        // Without a handler Esc is the only way out, and the line stays lit.
        if (k == key::kEsc && !onKey_) return true;
        status = BrowseStatus::Unhandled;
    }
    return endsAfter(status);
  }

  // The handler's answer to what the last input did; true when the list ends.
  bool endsAfter(BrowseStatus status) {
    if (onKey_ && answerKey(status)) {
      pager_.redrawCurrent(false);
      return true;
    }
    return false;
  }

  Console& console_;
  RecordCursor& cursor_;
  RecordPager& pager_;
  const Rect area_;  // the list's lines
  const BrowseKeyHandler& onKey_;
  const ColourSetting colour_;
  int key_;               // the key the handler is told of
  uint32_t current_ = 0;  // the record current when the handler was called
  db::Status failure_;
};

}  // namespace

db::Status browseRecords(Console& console, db::Database& db, db::WorkArea& table, Rect area,
                         const BrowseLine& line, const RecordBrowserOptions& options) {
  TableCursor cursor(db, table);
  return browseRecords(console, cursor, area, line, options);
}

db::Status browseRecords(Console& console, RecordCursor& cursor, Rect area, const BrowseLine& line,
                         const RecordBrowserOptions& options) {
  Screen& screen = console.screen;
  CursorStateGuard cursorState(screen);
  screen.setCursorVisible(false);

  // An area turned inside out still gets one column, so lines keep a sane length.
  area.right = std::max(area.right, area.left);
  const int width = area.right - area.left + 1;
  if (!isBlank(options.heading)) {
    screen.say(area.top, area.left, fitted(options.heading, width));
    const std::string underline = isBlank(options.underline) ? "\xC4" : options.underline;
    std::string rule;
    while (static_cast<int>(rule.size()) < width) rule += underline;
    screen.say(area.top + 1, area.left, fitted(rule, width));
    area.top += 2;
  }

  ScreenPage page(screen, area.left, width, line, options.lineColour, cursor);
  RecordPager pager(cursor, page, area.top, area.bottom, options.range);
  return BrowserRun(console, cursor, pager, area, options.onKey).run();
}

}  // namespace ql
