#include "toolkit/menu.h"

#include <algorithm>
#include <cctype>

#include "platform/keys.h"
#include "toolkit/attribute_paint.h"
#include "toolkit/menu_colours.h"
#include "toolkit/restore_guards.h"
#include "toolkit/text_layout.h"

namespace ql {

namespace {

// The attribute a colour setting writes text in: its standard pair, or the screen's.
uint8_t writeAttr(const Screen& screen, const ColourSetting& setting) {
  const std::optional<ColourPair> standard = setting.standard();
  return standard ? standard->attribute() : screen.standardAttr();
}

// The message line as placed on the screen, and what it covered.
struct MessageLine {
  const MenuMessages* messages = nullptr;
  int row = 23, left = 1, right = 1, width = 0;
  ColourSetting colour;
  std::string saved;
};

// One run of the menu: the state its steps share.
class MenuRun {
 public:
  MenuRun(Console& console, Rect frame, const std::vector<MenuItem>& items,
          const std::vector<MenuKey>& keysBeside)
      : console_(console),
        items_(items),
        keysBeside_(keysBeside),
        count_(static_cast<int>(items.size())),
        firstRow_(frame.top + 1),
        left_(frame.left + 1),
        right_(frame.right - 1),
        frameRight_(frame.right) {}

  bool anySelectable() const {
    return std::any_of(items_.begin(), items_.end(),
                       [](const MenuItem& i) { return i.selectable; });
  }

  void placeMessageLine(const MenuMessages& messages, const ColourSetting& menuColour);
  // Drawing and the selection loop; returns the chosen item or 0.
  int choose(const ColourSetting& colour, const ColourSetting& hotColour, int startItem);
  // The window stays: the item under the bar is marked in place.
  void markInPlace();
  void restoreMessageLine();

 private:
  enum class Outcome { Choose, Cancel, Continue, KeyBeside };

  const MenuItem& item(int i) const { return items_[static_cast<size_t>(i) - 1]; }
  bool selectable(int i) const { return i >= 1 && i <= count_ && item(i).selectable; }
  // The hot letter's position in item i's text, 0 when it has none.
  int hotPos(int i) const {
    const int pos = item(i).hotLetter;
    return pos >= 1 && static_cast<size_t>(pos) <= item(i).text.size() ? pos : 0;
  }
  char hotLetter(int i) const { return item(i).text[static_cast<size_t>(hotPos(i)) - 1]; }
  int rowOf(int i) const { return firstRow_ + i - 1; }

  void paintHotCell(int i, ColourPair colour) {
    if (hotPos(i)) {
      const int col = left_ + hotPos(i);
      paintPair(console_.screen, {rowOf(i), col, rowOf(i), col}, colour);
    }
  }
  void showMessage(int i);
  Outcome act(int key);
  Outcome actOnMouse(const MouseEvent& m);
  int itemWithHotLetter(int key) const;
  int itemAt(int row, int col) const;
  int step(int from, int by) const;

  Console& console_;
  const std::vector<MenuItem>& items_;
  const std::vector<MenuKey>& keysBeside_;
  int besideAnswer_ = 0;
  const int count_, firstRow_, left_, right_, frameRight_;
  ColourSetting colour_;
  MenuColours colours_;
  MessageLine message_;
  int first_ = 1, last_ = 1, current_ = 1;
};

void MenuRun::placeMessageLine(const MenuMessages& messages, const ColourSetting& menuColour) {
  MessageLine& line = message_;
  line.messages = &messages;
  line.row = messages.row;
  line.left = messages.left;
  line.colour = messages.colour.empty() ? menuColour : messages.colour;
  if (messages.right) {
    line.right = *messages.right;
    line.width = line.right - line.left + 1;
  } else {
    size_t longest = 0;
    for (const std::string& m : messages.texts) longest = std::max(longest, m.size());
    line.width = static_cast<int>(std::min<size_t>(longest, 65535));
    line.right = std::min(kCols - 1, line.left + line.width - 1);
  }
  Screen& screen = console_.screen;
  line.saved = screen.save(line.row, line.left, line.row, line.right);
  screen.write(line.row, line.left,
               std::string(static_cast<size_t>(std::max(line.right - line.left + 1, 0)), ' '),
               writeAttr(screen, line.colour));
}

void MenuRun::restoreMessageLine() {
  if (message_.messages)
    console_.screen.restore(message_.row, message_.left, message_.row, message_.right,
                            message_.saved);
}

void MenuRun::showMessage(int i) {
  if (!message_.messages) return;
  Screen& screen = console_.screen;
  const MessageLine& line = message_;
  const uint8_t attr = writeAttr(screen, line.colour);
  const size_t room = static_cast<size_t>(std::max(line.right - line.left + 1, 0));
  screen.write(line.row, line.left, std::string(room, ' '), attr);
  std::string text;
  if (static_cast<size_t>(i) <= line.messages->texts.size())
    text = line.messages->texts[static_cast<size_t>(i) - 1];
  if (line.messages->centre) text = centred(text, line.width);
  // The line's screen was saved from its left to its right column only: a longer text
  // would stay behind.
  text.resize(std::min(text.size(), room));
  screen.write(line.row, line.left, text, attr);
}

int MenuRun::step(int from, int by) const {
  int i = from;
  do {
    i += by;
    if (i < 1) i = count_;
    if (i > count_) i = 1;
  } while (!selectable(i));
  return i;
}

int MenuRun::itemWithHotLetter(int key) const {
  if (key < 32 || key > 255) return 0;
  const int wanted = std::toupper(key);
  for (int i = 1; i <= count_; ++i)
    if (selectable(i) && hotPos(i) &&
        std::toupper(static_cast<unsigned char>(hotLetter(i))) == wanted)
      return i;
  return 0;
}

int MenuRun::itemAt(int row, int col) const {
  if (col < left_ || col > right_) return 0;
  const int i = row - firstRow_ + 1;
  return selectable(i) ? i : 0;
}

MenuRun::Outcome MenuRun::actOnMouse(const MouseEvent& m) {
  const bool twice = m.action == MouseEvent::Action::DoubleClick;
  if (m.action != MouseEvent::Action::Click && !twice) return Outcome::Continue;
  const int i = itemAt(m.row, m.col);
  if (i == 0) return Outcome::Continue;
  current_ = i;
  return twice ? Outcome::Choose : Outcome::Continue;
}

MenuRun::Outcome MenuRun::act(int k) {
  switch (k) {
    case key::kEnter:
      return Outcome::Choose;
    case key::kEsc:
      return Outcome::Cancel;
    case key::kUp:
      current_ = step(current_, -1);
      return Outcome::Continue;
    case key::kDown:
      current_ = step(current_, +1);
      return Outcome::Continue;
    case key::kPgUp:
      current_ = current_ == first_ ? last_ : first_;
      return Outcome::Continue;
    case key::kPgDn:
      current_ = current_ == last_ ? first_ : last_;
      return Outcome::Continue;
    case key::kF1:
      console_.requestHelp();
      return Outcome::Continue;
    default:
      if (int found = itemWithHotLetter(k)) {
        current_ = found;
        return Outcome::Choose;
      }
      for (const MenuKey& beside : keysBeside_) {
        const bool letter = k >= 0 && k < 256 && std::isalpha(k);
        if (k == beside.key || (letter && std::toupper(k) == std::toupper(beside.key))) {
          besideAnswer_ = beside.answer;
          return Outcome::KeyBeside;
        }
      }
      return Outcome::Continue;
  }
}

int MenuRun::choose(const ColourSetting& colour, const ColourSetting& hotColour, int startItem) {
  Screen& screen = console_.screen;
  colour_ = colour;
  const uint8_t normalAttr = screen.standardAttr();
  colours_ = deriveMenuColours(colour, hotColour, *screen.colour().standard());
  const uint8_t unselectableAttr = colours_.unselectable.attribute();
  const uint8_t hotAttr = colours_.hotOffBar.attribute();
  for (int i = 1; i <= count_; ++i)
    screen.write(rowOf(i), left_ + 1, item(i).text, selectable(i) ? normalAttr : unselectableAttr);
  for (int i = 1; i <= count_; ++i)
    if (selectable(i) && hotPos(i))
      screen.write(rowOf(i), left_ + hotPos(i), std::string(1, hotLetter(i)), hotAttr);

  first_ = step(0, +1);
  last_ = step(count_ + 1, -1);
  current_ = selectable(startItem) ? startItem : step(startItem, +1);

  for (;;) {
    const int row = rowOf(current_);
    paintPair(screen, {row, left_, row, right_}, colours_.bar);
    paintHotCell(current_, colours_.hotOnBar);
    showMessage(current_);

    const Input in = console_.waitInput();
    paintPair(screen, {row, left_, row, right_}, colours_.normal);
    paintHotCell(current_, colours_.hotOffBar);

    switch (in.mouse ? actOnMouse(*in.mouse) : act(in.key)) {
      case Outcome::Choose:
        return current_;
      case Outcome::Cancel:
        return 0;
      case Outcome::KeyBeside:
        return besideAnswer_;
      case Outcome::Continue:
        break;
    }
  }
}

void MenuRun::markInPlace() {
  showMessage(current_);
  const ColourPair enhanced = colour_.enhancedOrInverted();
  const int row = rowOf(current_);
  paintPair(console_.screen, {row, left_, row, frameRight_ - 1}, enhanced);
  paintHotCell(current_, colours_.hotOffBar.onBackgroundOf(enhanced));
}

}  // namespace

int runMenu(Console& console, Rect frame, const std::vector<MenuItem>& items,
            const MenuOptions& options) {
  ColourGuard colourGuard(console.screen);
  CursorStateGuard cursorGuard(console.screen);
  console.screen.setCursorVisible(false);

  MenuRun menu(console, frame, items, options.keysBeside);
  // With nothing to choose the menu could only wait for ever.
  if (!menu.anySelectable()) return 0;

  const ColourSetting colour = options.colour.empty() ? console.screen.colour() : options.colour;
  // A start beyond the items would index past them.
  const int start = options.startItem >= 1 && options.startItem <= static_cast<int>(items.size())
                        ? options.startItem
                        : 1;
  if (options.messages) menu.placeMessageLine(*options.messages, colour);

  console.screen.setColour(colour);
  WindowOptions look{colour,         options.frame, options.animation,
                     options.shadow, options.tone,  options.title};
  Window window(console, frame, look);
  const int choice = menu.choose(colour, options.hotColour, start);
  if (options.closeWhenDone) {
    menu.restoreMessageLine();
    window.close(options.animation, options.tone);
  } else {
    menu.markInPlace();
    window.keep();
  }
  return choice;
}

}  // namespace ql
