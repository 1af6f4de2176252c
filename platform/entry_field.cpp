#include "platform/entry_field.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/text.h"

namespace ql {
namespace {

constexpr int kCtrlU = 21;  // undo
constexpr int kCtrlY = 25;  // blank to the end

// The text being edited, its cursor and mode.
class FieldEditor {
 public:
  explicit FieldEditor(std::string text) : buf_(std::move(text)), original_(buf_) {}

  const std::string& text() const { return buf_; }
  int pos() const { return pos_; }
  int width() const { return static_cast<int>(buf_.size()); }

  // Types one character; true when it was put into the last position.
  bool type(char c) {
    if (buf_.empty()) return false;
    const size_t p = static_cast<size_t>(pos_);
    if (insert_) {
      buf_.insert(p, 1, c);
      buf_.pop_back();
    } else {
      buf_[p] = c;
    }
    if (pos_ < lastPos()) {
      ++pos_;
      return false;
    }
    return true;
  }

  // Applies an editing key; false when `k` is none.
  bool edit(int k) {
    switch (k) {
      case key::kLeft:
        pos_ = std::max(0, pos_ - 1);
        return true;
      case key::kRight:
        pos_ = std::min(lastPos(), pos_ + 1);
        return true;
      case key::kHome:
        pos_ = 0;
        return true;
      case key::kEnd:
        pos_ = std::min(lastPos(), afterLastNonBlank());
        return true;
      case key::kCtrlLeft:
        wordLeft();
        return true;
      case key::kCtrlRight:
        wordRight();
        return true;
      case key::kIns:
        insert_ = !insert_;
        return true;
      case key::kBackspace:
        if (pos_ > 0) {
          --pos_;
          deleteAt(pos_);
        }
        return true;
      case key::kDel:
        deleteAt(pos_);
        return true;
      case kCtrlY:
        for (size_t i = static_cast<size_t>(pos_); i < buf_.size(); ++i) buf_[i] = ' ';
        return true;
      case kCtrlU:
        buf_ = original_;
        pos_ = 0;
        return true;
      default:
        return false;
    }
  }

 private:
  int lastPos() const { return std::max(0, width() - 1); }
  int afterLastNonBlank() const {
    size_t last = buf_.find_last_not_of(' ');
    return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  }
  bool blankAt(int i) const { return buf_[static_cast<size_t>(i)] == ' '; }
  void deleteAt(int i) {
    if (i >= width()) return;
    buf_.erase(static_cast<size_t>(i), 1);
    buf_.push_back(' ');
  }
  void wordLeft() {
    int i = pos_;
    while (i > 0 && blankAt(i - 1)) --i;
    while (i > 0 && !blankAt(i - 1)) --i;
    pos_ = i;
  }
  void wordRight() {
    int i = pos_;
    while (i < width() && !blankAt(i)) ++i;
    while (i < width() && blankAt(i)) ++i;
    pos_ = std::min(lastPos(), i);
  }

  std::string buf_;
  const std::string original_;
  int pos_ = 0;
  bool insert_ = false;
};

bool endsAndKeeps(int k, const EntryFieldOptions& options) {
  switch (k) {
    case key::kEnter:
    case key::kPgUp:
    case key::kPgDn:
    case key::kCtrlEnd:  // also Ctrl-W
      return true;
    case key::kUp:
    case key::kDown:
      return options.arrowsEndEdit;
    default:
      return false;
  }
}

bool typable(int k) { return k >= 32 && k <= 255 && k != 127; }

}  // namespace

void showField(Screen& screen, int row, int col, std::string_view text) {
  screen.write(row, col, text, screen.enhancedAttr());
}

int readField(Console& console, int row, int col, std::string& var,
              const EntryFieldOptions& options) {
  Screen& screen = console.screen;
  const std::string name = upperCase(trimRight(options.name));
  const uint8_t attr = screen.enhancedAttr();
  const int length = static_cast<int>(var.size());
  const int shown =
      options.shownWidth > 0 && options.shownWidth < length ? options.shownWidth : length;
  // The first character in sight: moved only as far as keeps the cursor in sight.
  int first = 0;
  auto show = [&](const std::string& text, int pos) {
    if (shown == 0) return;
    if (pos < first) first = pos;
    if (pos >= first + shown) first = pos - shown + 1;
    screen.write(row, col, text.substr(static_cast<size_t>(first), static_cast<size_t>(shown)),
                 attr);
  };
  FieldEditor field(var);
  for (;;) {
    show(field.text(), field.pos());
    screen.moveCursor(row, col + field.pos() - first);
    const int k = console.waitKeyServingHelp(name);
    if (k == key::kEsc) {
      first = 0;
      show(var, 0);
      return k;
    }
    if (endsAndKeeps(k, options)) {
      var = field.text();
      return k;
    }
    if (field.edit(k)) continue;
    if (typable(k) && field.type(static_cast<char>(k)) && !options.stayAtEnd) {
      var = field.text();
      show(var, field.pos());
      return k;
    }
  }
}

}  // namespace ql
