#include "toolkit/vmenu.h"

#include <algorithm>
#include <cctype>

#include "platform/keys.h"
#include "toolkit/center.h"
#include "toolkit/colour_strings.h"
#include "toolkit/default.h"
#include "toolkit/native/attrib.h"
#include "toolkit/popbox.h"
#include "toolkit/putbox.h"
#include "toolkit/restore_guards.h"
#include "toolkit/vmenu_colours.h"
#include "toolkit/whole_number.h"

namespace ql {

namespace {

// The attribute a colour setting writes text in: its standard pair.
uint8_t writeAttr(Runtime& rt, std::string_view setting) {
  return parseColourPair(STDCOLOR_(rt, setting), rt.screen.standardAttr());
}

struct MessageLine {
  bool on = false;
  const Array* texts = nullptr;
  int row = 23, left = 1, right = 1, width = 0;
  bool centre = false;
  std::string colour;
  std::string saved;
};

// One run of the menu: the menu's variables, shared by its steps.
class MenuRun {
 public:
  MenuRun(Runtime& rt, int tr, int lc, int rc, const std::vector<std::string>& items,
          const std::vector<bool>& selects, const std::vector<int>& hotkeys)
      : rt_(rt),
        items_(items),
        selects_(selects),
        hotkeys_(hotkeys),
        count_(static_cast<int>(items.size())),
        firstRow_(tr + 1),
        left_(lc + 1),
        right_(rc - 1),
        rc_(rc) {}

  bool anySelectable() const {
    for (int i = 1; i <= count_; ++i)
      if (selectable(i)) return true;
    return false;
  }

  // Drawing and the selection loop; returns the chosen item or 0.
  int vchoice(const std::string& kolor, const std::string& hotkolor, int startitem);
  // Ends the menu: closes the window or marks the item in place.
  void restorit(bool restore, const std::string& handle, const Value& exploding, const Value& tone);

  MessageLine message;

 private:
  enum class Outcome { Choose, Cancel, Continue };

  bool selectable(int i) const {
    return i >= 1 && static_cast<size_t>(i) <= selects_.size() &&
           selects_[static_cast<size_t>(i) - 1];
  }
  // The hot letter's position in item i's text, 0 when it has none.
  int hotPos(int i) const {
    if (static_cast<size_t>(i) > hotkeys_.size()) return 0;
    const int pos = hotkeys_[static_cast<size_t>(i) - 1];
    return pos >= 1 && static_cast<size_t>(pos) <= items_[static_cast<size_t>(i) - 1].size() ? pos
                                                                                             : 0;
  }
  char hotLetter(int i) const {
    return items_[static_cast<size_t>(i) - 1][static_cast<size_t>(hotPos(i)) - 1];
  }
  int rowOf(int i) const { return firstRow_ + i - 1; }

  void paintHotCell(int i, const std::string& colour) {
    if (hotPos(i))
      ATTRIB_(rt_, rowOf(i), left_ + hotPos(i), rowOf(i), left_ + hotPos(i), Value(colour));
  }
  void showMessage(int i);
  int vmenux();
  Outcome act(int key);
  int scanit(int key) const;
  int step(int from, int by) const;

  Runtime& rt_;
  const std::vector<std::string>& items_;
  const std::vector<bool>& selects_;
  const std::vector<int>& hotkeys_;
  const int count_, firstRow_, left_, right_, rc_;
  std::string kolor_;
  MenuColours colours_;
  int top_ = 1, bottom_ = 1, current_ = 1;
};

void MenuRun::showMessage(int i) {
  if (!message.on) return;
  Screen& screen = rt_.screen;
  const uint8_t attr = writeAttr(rt_, message.colour);
  screen.write(message.row, message.left,
               std::string(static_cast<size_t>(std::max(message.right - message.left + 1, 0)), ' '),
               attr);
  std::string text;
  if (static_cast<size_t>(i) <= message.texts->size())
    text = (*message.texts)[static_cast<size_t>(i) - 1].str();
  if (message.centre) text = CENTER_(rt_, text, Value(message.width));
  // The line's screen was saved from mlc to mrc only: a longer text would stay behind.
  text.resize(
      std::min(text.size(), static_cast<size_t>(std::max(message.right - message.left + 1, 0))));
  screen.write(message.row, message.left, text, attr);
}

int MenuRun::vmenux() {
  // Every key is handled by the menu's own table, F1 included.
  return rt_.waitKey();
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

int MenuRun::scanit(int key) const {
  if (key < 32 || key > 255) return 0;
  const int wanted = std::toupper(key);
  for (int i = 1; i <= count_; ++i)
    if (selectable(i) && hotPos(i) &&
        std::toupper(static_cast<unsigned char>(hotLetter(i))) == wanted)
      return i;
  return 0;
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
      current_ = current_ == top_ ? bottom_ : top_;
      return Outcome::Continue;
    case key::kPgDn:
      current_ = current_ == bottom_ ? top_ : bottom_;
      return Outcome::Continue;
    case key::kF1:
      if (rt_.env.hasProc("HELP")) rt_.env.call(rt_, "HELP");
      return Outcome::Continue;
    default:
      if (int found = scanit(k)) {
        current_ = found;
        return Outcome::Choose;
      }
      return Outcome::Continue;
  }
}

int MenuRun::vchoice(const std::string& kolor, const std::string& hotkolor, int startitem) {
  Screen& screen = rt_.screen;
  kolor_ = kolor;
  colours_ = deriveMenuColours(kolor, hotkolor);
  const uint8_t normalAttr = screen.standardAttr();
  const uint8_t unselectableAttr = writeAttr(rt_, colours_.unselectable);
  const uint8_t hotAttr = parseColourPair(colours_.hotOffBar, normalAttr);
  for (int i = 1; i <= count_; ++i)
    screen.write(rowOf(i), left_ + 1, items_[static_cast<size_t>(i) - 1],
                 selectable(i) ? normalAttr : unselectableAttr);
  for (int i = 1; i <= count_; ++i)
    if (selectable(i) && hotPos(i))
      screen.write(rowOf(i), left_ + hotPos(i), std::string(1, hotLetter(i)), hotAttr);

  top_ = step(0, +1);
  bottom_ = step(count_ + 1, -1);
  current_ = selectable(startitem) ? startitem : step(startitem, +1);

  for (;;) {
    const int row = rowOf(current_);
    ATTRIB_(rt_, row, left_, row, right_, Value(colours_.bar));
    paintHotCell(current_, colours_.hotOnBar);
    showMessage(current_);

    const int k = vmenux();
    ATTRIB_(rt_, row, left_, row, right_, Value(colours_.normal));
    paintHotCell(current_, colours_.hotOffBar);

    switch (act(k)) {
      case Outcome::Choose:
        return current_;
      case Outcome::Cancel:
        return 0;
      case Outcome::Continue:
        break;
    }
  }
}

void MenuRun::restorit(bool restore, const std::string& handle, const Value& exploding,
                       const Value& tone) {
  if (restore) {
    if (message.on)
      rt_.screen.restore(message.row, message.left, message.row, message.right, message.saved);
    POPBOX_(rt_, handle, exploding, tone);
    return;
  }
  showMessage(current_);
  const std::string enhanced = ENHCOLOR_(rt_, kolor_);
  const int row = rowOf(current_);
  ATTRIB_(rt_, row, left_, row, rc_ - 1, Value(enhanced));
  paintHotCell(current_, FGCOLOR_(rt_, colours_.hotOffBar) + "/" + BGCOLOR_(rt_, enhanced));
}

}  // namespace

int VMENU_(Runtime& rt, int tr, int lc, int br, int rc, const std::vector<std::string>& items,
           const std::vector<bool>& selects, const std::vector<int>& hotkeys, const Value& kolor,
           const Value& hotkolor, const Value& border, const Value& exploding,
           const Value& shadowed, const Value& tone, const Value& title, const Value& restore,
           const Value& startitem, const Value& msg, const Value& mr, const Value& mlc,
           const Value& mrc, const Value& mcenter, const Value& msgkolor) {
  ColourGuard colourGuard(rt);
  CursorStateGuard cursorGuard(rt);
  rt.screen.setCursorVisible(false);

  MenuRun menu(rt, tr, lc, rc, items, selects, hotkeys);
  // With nothing to choose the menu could only wait for ever.
  if (!menu.anySelectable()) return 0;

  const std::string menuKolor = DEFAULT_(kolor, Value(rt.screen.colour())).str();
  const std::string hotKolor = DEFAULT_(hotkolor, Value("")).str();
  const Value frame = DEFAULT_(border, Value(1));
  const Value animation = DEFAULT_(exploding, Value(0));
  const Value shadow = DEFAULT_(shadowed, Value(false));
  const Value toneOption = DEFAULT_(tone, Value(0));
  const Value caption = DEFAULT_(title, Value(""));
  const bool closeBox = DEFAULT_(restore, Value(true)).log();
  int start = wholeNumber(DEFAULT_(startitem, Value(1)).num());
  // 0 means the first item; a number past the items would index past the arrays.
  if (start < 1 || start > static_cast<int>(items.size())) start = 1;

  MessageLine& line = menu.message;
  if (msg.isArray()) {
    line.on = true;
    line.texts = &msg.arr();
    line.row = wholeNumber(DEFAULT_(mr, Value(23)).num());
    line.left = wholeNumber(DEFAULT_(mlc, Value(1)).num());
    line.centre = DEFAULT_(mcenter, Value(false)).log();
    line.colour = DEFAULT_(msgkolor, Value(menuKolor)).str();
    if (mrc.isNum()) {
      line.right = wholeNumber(mrc.num());
      line.width = line.right - line.left + 1;
    } else {
      size_t longest = 0;
      for (const Value& m : *line.texts) longest = std::max(longest, m.str().size());
      line.width = static_cast<int>(std::min<size_t>(longest, 65535));
      line.right = std::min(kCols - 1, line.left + line.width - 1);
    }
    line.saved = rt.screen.save(line.row, line.left, line.row, line.right);
    rt.screen.write(line.row, line.left,
                    std::string(static_cast<size_t>(std::max(line.right - line.left + 1, 0)), ' '),
                    writeAttr(rt, line.colour));
  }

  rt.screen.setColour(menuKolor);
  const std::string handle =
      PUTBOX_(rt, tr, lc, br, rc, Value(menuKolor), frame, animation, shadow, toneOption, caption);
  const int choice = menu.vchoice(menuKolor, hotKolor, start);
  menu.restorit(closeBox, handle, animation, toneOption);
  return choice;
}

}  // namespace ql
